#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Lets a subscription remove itself from an event of any argument types.
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
} // namespace detail

// Removes its callback from the event when destroyed or reset. Safe to outlive the event.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _state = std::move(other._state);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto state = _state.lock()) {
            state->Remove(_id);
        }
        _state.reset();
        _id = 0;
    }
    bool Active() const { return !_state.expired() && _id != 0; }

private:
    std::weak_ptr<detail::EventStateBase> _state;
    std::uint64_t _id = 0;
};

// A typed callback list. Callbacks run in the order they were added. Adding or removing while the
// event is being raised is safe: a callback removed mid-raise is not called, one added mid-raise runs
// from the next raise on.
template <typename... Args> class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Add(Callback callback) {
        const std::uint64_t id = ++_state->nextId;
        _state->entries.push_back({id, std::move(callback)});
        return Subscription(_state, id);
    }

    void Raise(Args... args) const {
        // Keep the state alive even if a callback destroys the event's owner.
        std::shared_ptr<State> state = _state;
        ++state->raising;
        const std::size_t count = state->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (state->entries[i].id != 0) {
                // Copy: the callback may remove itself, which must not destroy the function it runs in.
                Callback callback = state->entries[i].callback;
                callback(args...);
            }
        }
        if (--state->raising == 0 && state->removedDuringRaise) {
            state->Compact();
        }
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& e : _state->entries) {
            n += e.id != 0 ? 1 : 0;
        }
        return n;
    }
    void Clear() {
        for (auto& e : _state->entries) {
            e.id = 0;
        }
        _state->removedDuringRaise = true;
        if (_state->raising == 0) {
            _state->Compact();
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
    };
    struct State : detail::EventStateBase {
        std::vector<Entry> entries;
        std::uint64_t nextId = 0;
        int raising = 0;
        bool removedDuringRaise = false;

        void Remove(std::uint64_t id) override {
            for (auto& e : entries) {
                if (e.id == id) {
                    e.id = 0;
                    removedDuringRaise = true;
                    break;
                }
            }
            if (raising == 0) {
                Compact();
            }
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
            removedDuringRaise = false;
        }
    };
    std::shared_ptr<State> _state;
};

} // namespace engine

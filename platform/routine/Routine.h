#pragma once

#include "platform/compat/Coroutine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for: game time, real time, the next frame, the next fixed step, a
// condition.
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForNextFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> condition;
};

// A timed routine: a C++20 coroutine that waits on game time, real time, the next frame or the next
// physics step. Start it with Component::StartRoutine; it may also await another Routine, which then
// runs to its end first.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Realtime, NextFrame, FixedUpdate, Until };
    struct Wait {
        WaitKind kind = WaitKind::None;
        double until = 0.0;          // clock value (game or real) at which the wait ends
        std::uint64_t since = 0;     // frame or fixed-step counter when the wait began
        std::function<bool()> condition;
    };

    struct promise_type {
        Wait wait;
        Handle parent;
        Handle child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ReturnToParent {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle self) noexcept {
                    if (Handle parent = self.promise().parent) {
                        parent.promise().child = {};
                        return parent;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ReturnToParent{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitForNextFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitUntil w);
        auto await_transform(Routine&& child) {
            struct AwaitChild {
                Routine child;
                bool await_ready() { return !child._handle || child._handle.done(); }
                std::coroutine_handle<> await_suspend(Handle self) {
                    child._handle.promise().parent = self;
                    self.promise().child = child._handle;
                    return child._handle;
                }
                void await_resume() {
                    if (child._handle && child._handle.promise().error) {
                        std::rethrow_exception(child._handle.promise().error);
                    }
                }
            };
            return AwaitChild{std::move(child)};
        }
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(_handle, {}); }

private:
    void Destroy() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

// Identifies a started routine so that it can be stopped; reads as not running once it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : _id(id) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    std::uint64_t Id() const { return _id; }

private:
    std::uint64_t _id = 0;
};

} // namespace engine

/*
 * Load queues a request with its outcome already drawn; Update advances the clock and delivers the
 * answers that have come due. Latency and fail rate are references to the caller's floats, which
 * must outlive the bidder, and a change to them applies from the next Load on. Requests refer back
 * to the bidder without owning it, so none may be loaded once it is gone.
 */
#include "platform/sdk/TestHeaderBidder.h"

#include "platform/core/Random.h"

#include <fmt/format.h>

#include <utility>

#include <algorithm>

namespace engine {

class TestHeaderBidder::TestRequest final : public HeaderBidder::Request,
                                           public std::enable_shared_from_this<TestRequest> {
public:
    TestRequest(TestHeaderBidder& bidder, std::string description) : _bidder(bidder), _description(std::move(description)) {}

    void Load(std::function<void(const std::string&)> onSuccess,
              std::function<void(const std::string&)> onFailure) override {
        _onSuccess = std::move(onSuccess);
        _onFailure = std::move(onFailure);
        _bidder.Schedule(shared_from_this());
    }
    void Release() override {
        // A queued request stays in the queue until due, but its answer then calls nobody.
        _onSuccess = nullptr;
        _onFailure = nullptr;
    }
    void Answer(bool success) {
        // Copies: the callback may release or drop this request.
        auto onSuccess = std::exchange(_onSuccess, nullptr);
        auto onFailure = std::exchange(_onFailure, nullptr);
        if (success && onSuccess) {
            onSuccess(fmt::format("bid:{}", _description));
        } else if (!success && onFailure) {
            onFailure(fmt::format("no bid for {}", _description));
        }
    }

private:
    TestHeaderBidder& _bidder;
    std::string _description;
    std::function<void(const std::string&)> _onSuccess;
    std::function<void(const std::string&)> _onFailure;
};

TestHeaderBidder::TestHeaderBidder(std::uint64_t seed, const float& latency, const float& failRate)
    : _random(seed), _latency(latency), _failRate(failRate) {}

std::shared_ptr<HeaderBidder::Request> TestHeaderBidder::CreateRequest(Kind kind, std::string_view slotId, int width,
                                                                       int height) {
    return std::make_shared<TestRequest>(
        *this, fmt::format("{}:{}:{}x{}", kind == Kind::Video ? "video" : "banner", slotId, width, height));
}

void TestHeaderBidder::Schedule(const std::shared_ptr<TestRequest>& request) {
    ++_requests;
    // No number is drawn before initialization or at rate 0, so such requests leave the seeded
    // sequence where it was.
    const bool fail = !_initialized || (_failRate > 0.f && Random::Unit(_random) < _failRate);
    // With latency 0.5, a load at clock 2.0 is due at 2.5; even at latency 0 the answer waits for
    // an Update.
    _answers.push_back({_clock + std::max(0.f, _latency), request, !fail});
}

void TestHeaderBidder::Update(float unscaledDeltaTime) {
    _clock += std::max(0.f, unscaledDeltaTime);
    std::vector<Answer> due;
    for (auto it = _answers.begin(); it != _answers.end();) {
        if (it->due <= _clock + 1e-9) {
            due.push_back(std::move(*it));
            it = _answers.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks run only after the scan, because one that calls Load appends to _answers and would
    // invalidate the iterator.
    for (Answer& answer : due) {
        answer.request->Answer(answer.success);
    }
}

} // namespace engine

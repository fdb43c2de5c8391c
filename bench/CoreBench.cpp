/*
 * Times two per-frame costs of the engine core: raising an event with 100 listeners, and resuming
 * 10000 waiting routines. Setup stays outside the timed loops, which hold just the raise or the
 * frame's routine pass.
 */
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_EventRaise100Listeners(benchmark::State& state) {
    engine::Event<int> event;
    std::vector<engine::Subscription> subscriptions;
    long sum = 0;
    for (int i = 0; i < 100; ++i) {
        subscriptions.push_back(event.Add([&sum](int v) { sum += v; }));
    }
    for (auto _ : state) {
        event.Raise(1);
    }
    // Uses the total so that the listeners' additions cannot be optimised away.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise100Listeners);

class Owner : public engine::Component {};

engine::Routine EveryFrame(long& ticks) {
    // Never finishes, so the number of waiting routines does not shrink from one iteration to the
    // next.
    for (;;) {
        co_await engine::WaitForNextFrame{};
        ++ticks;
    }
}

// One frame's routine pass with 10 000 routines due.
void BM_Resume10000Routines(benchmark::State& state) {
    engine::SceneManager::Reset();
    engine::Time::Reset();
    engine::Scene& scene = engine::SceneManager::CreateActiveScene("Bench");
    Owner& owner = scene.CreateObject("owner").AddComponent<Owner>();
    long ticks = 0;
    for (int i = 0; i < 10000; ++i) {
        owner.StartRoutine(EveryFrame(ticks));
    }
    for (auto _ : state) {
        engine::Time::BeginFrame(0.02f);
        engine::RoutineRunner::Instance().ResumeFrame();
    }
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * 10000);
    // The routines hold a reference to the local ticks, so they are cleared before it goes out of
    // scope.
    engine::RoutineRunner::Instance().Clear();
    engine::SceneManager::Reset();
}
BENCHMARK(BM_Resume10000Routines);

} // namespace

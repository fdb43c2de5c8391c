#include "platform/core/Event.h"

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
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise100Listeners);

} // namespace

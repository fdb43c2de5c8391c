// Cost of writes to the device store: one synced write at a time, and a frame's worth committed at once
// the way the game commits.
#include "platform/store/SqliteStore.h"
#include "tests/support/TempDirectory.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>

namespace {

using engine::test::TempDirectory;

// About the size of a saved game record; {} takes the money so that each write changes the row
// (SQLite skips the write, and the sync, when a row is overwritten with identical bytes).
constexpr const char* kRecord =
    R"({{"level":12,"stage":2,"money":{},"coins":[{{"type":"gold","count":40}},)"
    R"({{"type":"silver","count":112}}],"upgrades":{{"speed":3,"income":5,"coins":2}},)"
    R"("tutorial":{{"drop":true,"rope":false}},"ab":"B"}})";

void BM_StoreWrite(benchmark::State& state) {
    TempDirectory directory;
    engine::SqliteStore store(directory.Path());
    const std::string records[] = {fmt::format(kRecord, "1534.25"), fmt::format(kRecord, "1534.50")};
    std::size_t i = 0;
    for (auto _ : state) {
        store.SetString("record", records[++i % 2]);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * records[0].size()));
    state.SetLabel(std::to_string(records[0].size()) + " bytes");
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond);

void BM_StoreWriteInt(benchmark::State& state) {
    TempDirectory directory;
    engine::SqliteStore store(directory.Path());
    int money = 0;
    for (auto _ : state) {
        store.SetInt("money", ++money);
    }
}
BENCHMARK(BM_StoreWriteInt)->Unit(benchmark::kMicrosecond);

// A frame in which every paid coin saved its records: N writes of the money and the target gain, one
// commit at the frame's end. The /16 case is the busiest frame seen in stage two.
void FrameOfWrites(benchmark::State& state, engine::SqliteStore::Commits commits) {
    TempDirectory directory;
    engine::SqliteStore store(directory.Path(), commits);
    const auto writes = static_cast<int>(state.range(0));
    int money = 0;
    for (auto _ : state) {
        for (int i = 0; i < writes; ++i) {
            ++money;
            store.SetString("currency_data", fmt::format(R"({{"money":{}}})", money));
            store.SetInt("gain_target_money", money);
        }
        store.Commit();
    }
    state.SetItemsProcessed(state.iterations() * writes * 2);
}

void BM_FrameOfStoreWrites(benchmark::State& state) {
    FrameOfWrites(state, engine::SqliteStore::Commits::Batched);
}
BENCHMARK(BM_FrameOfStoreWrites)
    ->Arg(1)
    ->Arg(16)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The same frame with every write committed and synced on its own, as the store did before batching.
void BM_FrameOfStoreWritesEachSynced(benchmark::State& state) {
    FrameOfWrites(state, engine::SqliteStore::Commits::EachWrite);
}
BENCHMARK(BM_FrameOfStoreWritesEachSynced)
    ->Arg(16)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// For comparison: reads go through the same cached statement but never sync.
void BM_StoreReadInt(benchmark::State& state) {
    TempDirectory directory;
    engine::SqliteStore store(directory.Path());
    store.SetInt("money", 42);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("money"));
    }
}
BENCHMARK(BM_StoreReadInt)->Unit(benchmark::kMicrosecond);

} // namespace

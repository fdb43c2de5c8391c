// Cost of one committed write to the device store (each write is synced before it returns).
#include "platform/store/SqliteStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>
#include "tests/support/TempDirectory.h"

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

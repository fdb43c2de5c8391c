// What our own float sine, cosine and arc tangent cost against the C library's, call for call. The
// game links ours on every target (platform/compat/StrictMath.cpp) so that each computes the same
// results; the C library's come from libm itself here, past ours.
#include <benchmark/benchmark.h>

#include <cmath>
#include <dlfcn.h>
#include <random>
#include <vector>

namespace {

// Opens the library once for each function type F and keeps it loaded. Asking dlsym for the name
// through this handle finds the library's own function, even though the program links one of the
// same name. A missing library or symbol gives null, which the runners turn into a skipped
// benchmark.
template <typename F> F FromLibm(const char* name) {
    static void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
    return libm ? reinterpret_cast<F>(dlsym(libm, name)) : nullptr;
}

// Filled once from a fixed seed, so both sides work through the same 4096 inputs. The range
// reaches just past a full turn either way, 2 pi being about 6.283.
const std::vector<float>& Angles() {
    static const std::vector<float> angles = [] {
        std::mt19937 generator(7);
        std::uniform_real_distribution<float> angle(-6.3f, 6.3f);
        std::vector<float> values(4096);
        for (float& v : values) {
            v = angle(generator);
        }
        return values;
    }();
    return angles;
}

using SinCos = void (*)(float, float*, float*);
using Atan2 = float (*)(float, float);

void RunSinCos(benchmark::State& state, SinCos sincos) {
    if (!sincos) {
        state.SkipWithError("no libm.so.6 to compare with");
        return;
    }
    const std::vector<float>& angles = Angles();
    for (auto _ : state) {
        float sum = 0.f;
        for (const float a : angles) {
            float s, c;
            sincos(a, &s, &c);
            sum += s + c;
        }
        // Uses the sum, so that the compiler can't discard the work that led to it.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(angles.size()));
}

void RunAtan2(benchmark::State& state, Atan2 atan2) {
    if (!atan2) {
        state.SkipWithError("no libm.so.6 to compare with");
        return;
    }
    const std::vector<float>& angles = Angles();
    for (auto _ : state) {
        float sum = 0.f;
        // Each angle is paired with its neighbour, so 4096 values give 4095 calls, the number
        // counted as items below.
        for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
            sum += atan2(angles[i], angles[i + 1]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(angles.size() - 1));
}

void BM_SinCosOurs(benchmark::State& state) { RunSinCos(state, &sincosf); }
void BM_SinCosLibm(benchmark::State& state) { RunSinCos(state, FromLibm<SinCos>("sincosf")); }
void BM_Atan2Ours(benchmark::State& state) { RunAtan2(state, &atan2f); }
void BM_Atan2Libm(benchmark::State& state) { RunAtan2(state, FromLibm<Atan2>("atan2f")); }

} // namespace

BENCHMARK(BM_SinCosOurs);
BENCHMARK(BM_SinCosLibm);
BENCHMARK(BM_Atan2Ours);
BENCHMARK(BM_Atan2Libm);

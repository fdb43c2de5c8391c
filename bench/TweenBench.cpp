/*
 * Times one update of 10 000 running position tweens. The scene and the tweens are built before
 * the timed loop; each iteration advances the clock by a sixtieth of a second first, so the update
 * has a fresh time step to apply.
 */
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// One frame of 10 000 endless move tweens, one per object.
void BM_Update10000Tweens(benchmark::State& state) {
    constexpr int kCount = 10000;
    SceneManager::Reset();
    TweenService::Instance().Clear();
    Time::Reset();
    Scene& scene = SceneManager::CreateActiveScene("Bench");
    for (int i = 0; i < kCount; ++i) {
        Transform& transform = scene.CreateObject("Mover").transform();
        transform.SetPosition({static_cast<float>(i), 0.f, 0.f});
        // Endless loops keep all the tweens running however many iterations the benchmark chooses.
        Tweens::Move(transform, {static_cast<float>(i), 10.f, 5.f}, 1.f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        Time::BeginFrame(1.f / 60.f);
        TweenService::Instance().Update();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    benchmark::DoNotOptimize(scene.RootObjects().back()->transform().Position());
    // The tweens go before the scene that owns their transforms.
    TweenService::Instance().Clear();
    SceneManager::Reset();
    Time::Reset();
}
BENCHMARK(BM_Update10000Tweens)->Unit(benchmark::kMicrosecond);

} // namespace

/*
 * Measures whole engine frames under two physics loads: coins poured into a funnel, and 150 coins
 * resting on a hanging rope. Each run builds its scene through BenchScene, advances it untimed to
 * the state of interest, then times one frame per iteration. After each timed frame the world's
 * profile is added to a sum, because it describes just the last step, and the sum is reported as
 * averages per step.
 */
#include "bench/Lcg.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeAttachment.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr float kStep = 1.f / 50.f;

// A fresh engine with one scene, torn down with it.
class BenchScene {
public:
    // The engine's state is shared by the whole process, so it is reset before the scene is
    // created; otherwise one benchmark or repetition would start from what the previous one left.
    BenchScene() {
        SceneManager::Reset();
        Time::Reset();
        FrameLoop::Reset();
        Physics::Reset();
        _scene = &SceneManager::CreateActiveScene("Bench");
    }
    ~BenchScene() { SceneManager::Reset(); }
    Scene& scene() { return *_scene; }

private:
    // Borrowed from SceneManager, whose Reset in the destructor ends its use.
    Scene* _scene;
};

using bench::Lcg;

GameObject& AddCoin(Scene& scene, int index, float x, float y) {
    GameObject& coin = scene.CreateObject("Coin " + std::to_string(index));
    coin.transform().SetPosition({x, y, -1.36f});
    coin.AddComponent<Rigidbody>();
    coin.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.15f});
    return coin;
}

void ReportProfile(benchmark::State& state, const PhysicsProfile& sum, int steps) {
    // Dividing by at least 1 keeps the averages finite when no step was run.
    const double n = steps > 0 ? steps : 1;
    state.counters["collide_ms"] = sum.collide / n;
    state.counters["solve_ms"] = sum.solve / n;
    state.counters["toi_ms"] = sum.solveTOI / n;
    state.counters["broadphase_ms"] = sum.broadphase / n;
}

void Accumulate(PhysicsProfile& sum, const PhysicsProfile& p) {
    sum.collide += p.collide;
    sum.solve += p.solve;
    sum.solveTOI += p.solveTOI;
    sum.broadphase += p.broadphase;
}

// N coins poured into a funnel: a loose block shaped to the funnel drops 3 m onto its floor and settles.
// Each iteration is one full frame with one physics step, over the 3 s from just before the first coins
// land; the counters split the solver's share (b2Profile, ms per step).
void BM_CoinPile(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BenchScene bench;
    Scene& scene = bench.scene();
    GameObject& funnel = scene.CreateObject("Funnel");
    constexpr float kSlope = 17.f / 25.f; // the walls widen this much per unit of height
    funnel.AddComponent<EdgeCollider>(EdgeColliderDef{
        .points = {{-20.f, 25.f}, {-3.f, 0.f}, {3.f, 0.f}, {20.f, 25.f}}, .edgeRadius = 0.2f});
    Lcg random;
    int made = 0;
    for (int row = 0; made < count; ++row) {
        const float y = 3.f + 0.34f * static_cast<float>(row);
        // Half the row's usable width: the floor's half width plus the widening at this height,
        // less a margin that keeps coins off the walls. Row 0 has y = 3 and half = 3 + 0.68 * 3 -
        // 0.4 = 4.64, so 9.28 / 0.33 gives 28 columns; row 1 gets 29.
        const float half = 3.f + kSlope * y - 0.4f;
        const int columns = static_cast<int>(2.f * half / 0.33f);
        for (int c = 0; c < columns && made < count; ++c, ++made) {
            // Coins are 0.3 wide and set 0.33 apart, and the random shift stays below 0.03, so
            // neighbours start without overlapping while the rows are still uneven. Counting made
            // in both loops lets the last row stop partway.
            AddCoin(scene, made, -half + 0.165f + 0.33f * static_cast<float>(c) + 0.03f * random.Next(), y);
        }
    }
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    // Half a second of falling, left out of the timing.
    for (int i = 0; i < 25; ++i) {
        FrameLoop::Frame(kStep);
    }
    PhysicsProfile sum;
    int steps = 0;
    int swept = 0;
    int substeps = 0;
    for (auto _ : state) {
        FrameLoop::Frame(kStep);
        Accumulate(sum, world.LastProfile());
        // A total over the run, unlike the averaged counters: 0 means that no step swept.
        swept += world.LastStepSwept() ? 1 : 0;
        substeps += world.LastStepSubsteps();
        ++steps;
    }
    ReportProfile(state, sum, steps);
    state.counters["swept_steps"] = swept;
    // The cast keeps the fraction: 225 substeps over 150 steps is 1.5.
    state.counters["substeps"] = static_cast<double>(substeps) / steps;
    state.counters["touching"] = world.TouchingCount();
}
BENCHMARK(BM_CoinPile)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(150)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// 150 coins at rest in the rope's bag: the stage-one load, contact report included. Awake, the island
// is solved every step, as while the machine keeps throwing coins onto it; left alone it falls asleep.
void RopeWith150Coins(benchmark::State& state, bool keepAwake) {
    BenchScene bench;
    Scene& scene = bench.scene();
    std::vector<glm::vec3> path;
    for (int i = 0; i <= 12; ++i) {
        const float x = -3.f + 0.5f * static_cast<float>(i);
        // A parabola through 13 points: y is 0 at both ends (x = -3 and 3), -2.25 at x = 1.5 and
        // -3 in the middle.
        path.push_back({x, -3.f * (1.f - x * x / 9.f), 0.f});
    }
    GameObject& ropeObject = scene.CreateObject("Rope");
    scene.BeginBuild();
    Rope& rope = ropeObject.AddComponent<Rope>(RopeDef{.path = path});
    ropeObject.AddComponent<RopeAttachment>(RopeAttachmentDef{.particle = 0});
    ropeObject.AddComponent<RopeAttachment>(RopeAttachmentDef{.particle = -1});
    scene.EndBuild();
    std::size_t contacts = 0;
    // Each report overwrites the count, so the counter shows the latest report and not a sum over
    // the run.
    auto subscription = rope.OnCollision.Add([&](const std::vector<RopeContact>& c) { contacts = c.size(); });
    std::vector<Rigidbody*> coins;
    Lcg random;
    for (int i = 0; i < 150; ++i) {
        // Coins start above the middle half of the rope, x from -1.5 to 1.5. The two frames after
        // each one let it fall for 0.04 s before the next is added.
        coins.push_back(AddCoin(scene, i, -1.5f + 3.f * random.Next(), 0.5f).GetComponent<Rigidbody>());
        FrameLoop::Frame(kStep);
        FrameLoop::Frame(kStep);
    }
    // Six more seconds for the pile to settle before timing starts.
    for (int i = 0; i < 300; ++i) {
        FrameLoop::Frame(kStep);
    }
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    PhysicsProfile sum;
    int steps = 0;
    for (auto _ : state) {
        if (keepAwake) {
            coins.back()->WakeUp(); // wakes the whole pile with it
        }
        FrameLoop::Frame(kStep);
        Accumulate(sum, world.LastProfile());
        ++steps;
    }
    ReportProfile(state, sum, steps);
    state.counters["rope_contacts"] = static_cast<double>(contacts);
    // Counted once after the last frame, so it tells whether the pile really was in the state that
    // the benchmark means to time.
    state.counters["coins_asleep"] = static_cast<double>(
        std::count_if(coins.begin(), coins.end(), [](Rigidbody* c) { return c->IsSleeping(); }));
}

void BM_RopeWith150Coins(benchmark::State& state) { RopeWith150Coins(state, true); }
BENCHMARK(BM_RopeWith150Coins)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Nothing wakes the coins here, so once they sleep the frame's cost is that of a resting pile.
void BM_RopeWith150CoinsAsleep(benchmark::State& state) { RopeWith150Coins(state, false); }
BENCHMARK(BM_RopeWith150CoinsAsleep)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

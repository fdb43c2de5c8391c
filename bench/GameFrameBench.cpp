// Frames of the shipped game scene, headless (logic and physics, nothing drawn): stage one with coins
// resting on the rope, and stage two with a steady rain of coins falling from the funnel's exit through
// the doors to the end point. Each iteration is one whole frame of the frame loop.
#include "bench/Lcg.h"
#include "framework/data/DataManager.h"
#include "framework/launch/FirstRunController.h"
#include "framework/levels/LevelManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIStartCanvas.h"
#include "content/scenes/GameBuildList.h"
#include "content/gameplay/stage/StageData.h"
#include "gameplay/machine/Slot.h"
#include "gameplay/machine/SlotObject.h"
#include "gameplay/stage/FunnelController.h"
#include "gameplay/stage/RopeController.h"
#include "gameplay/stage/RopeSpawner.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Scheduler.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/Haptics.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

using Gameplay::MainSlotMachine::SlotObject;
using Keystone::Scripts::LevelManagement::LevelManager;

constexpr float kFrame = 1.f / 40.f; // the headless run's frame

void ResetEngine() {
    engine::SceneManager::Reset();
    engine::AdSdk::Reset();
    engine::TweenService::Instance().Clear();
    engine::RoutineRunner::Instance().Clear();
    engine::Scheduler::Instance().Clear();
    engine::Time::Reset();
    engine::FrameLoop::Reset();
    engine::Application::Reset();
    engine::Application::SetHeadless(true);
    engine::Input::Reset();
    engine::EventSystem::Instance().Reset();
    engine::AudioSystem::Reset();
    engine::Physics::Reset();
    engine::Haptics::Reset();
}

// The game as the app launches it, seeded, with the hints already seen so nothing pauses play, and a
// late level started: from level 62 on the rope holds the most coins, 150.
class ShippedGame {
public:
    ShippedGame() {
        ResetEngine();
        engine::Random::SetSeed(5);
        auto store = std::make_unique<engine::MemoryStore>();
        store->SetInt(std::string(Controllers::FirstRunController::FirstRunKey), 1); // a returning player
        store->SetString("level_number", "70");
        store->SetString("level_index", "9");
        engine::DeviceStore::Install(std::move(store));
        engine::SceneManager::SetBuildList(game::GameBuildList());
        engine::SceneManager::LoadScene(0);
        for (const char* key : {"SlotUnlock", "TapToSpeed", "SwerveFunnel", "TapDrop"}) {
            Keystone::Scripts::Data::Management::DataManager::Save(key, true);
        }
        for (int i = 0; i < 400 && engine::SceneManager::ActiveScene().BuildIndex() != 1; ++i) {
            Frame();
        }
        Frames(2);
        auto* start = dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(
            Keystone::Scripts::UI::UIManager::Instance().StartCanvas());
        if (!start) {
            throw std::runtime_error("the game scene has no start screen");
        }
        start->StartGame();
        for (int i = 0; i < 400 && !Spawner().CurrentRope(); ++i) {
            Frame();
        }
        if (!Spawner().CurrentRope()) {
            throw std::runtime_error("the level made no rope");
        }
        const auto* slot = Scene().FindObjectOfType<Gameplay::MainSlotMachine::Slot>();
        _coin = slot ? slot->mainSlotObject : nullptr;
        if (!_coin) {
            throw std::runtime_error("the machine has no coin template");
        }
    }
    ~ShippedGame() {
        ResetEngine();
        engine::DeviceStore::Uninstall();
    }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    static engine::Scene& Scene() { return engine::SceneManager::ActiveScene(); }
    static void Frame() { engine::FrameLoop::Frame(kFrame); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    static Controllers::RopeSpawner& Spawner() {
        auto* spawner = Scene().FindObjectOfType<Controllers::RopeSpawner>();
        if (!spawner) {
            throw std::runtime_error("the level has no rope spawner");
        }
        return *spawner;
    }
    static int LiveCoins() {
        const auto& coins = SlotObject::Active();
        return static_cast<int>(std::count_if(coins.begin(), coins.end(), [](const SlotObject* c) {
            return &c->scene() == &Scene() && !c->gameObject().IsDestroyQueued();
        }));
    }

    // A coin the way a slot throws one: under the level, dynamic, at a world point.
    void AddCoin(const glm::vec3& at) {
        auto* level = Spawner().GetComponentInParent<Keystone::Scripts::LevelManagement::Level>();
        engine::GameObject& coin = engine::Instantiate(*_coin, level ? &level->transform() : nullptr);
        coin.transform().SetPosition(at);
    }

private:
    const engine::Prefab* _coin = nullptr;
};

using bench::Lcg;

// Coins poured in rows over the rope until it holds count; the rope is kept from tearing at its target.
void FillRope(ShippedGame& game, int count) {
    Controllers::RopeController* rope = game.Spawner().CurrentRope();
    rope->SetCoinData(1000000, nullptr);
    const glm::vec3 middle = rope->transform().Position();
    const float width = game::StageData::Shipped().ropeWidth * 0.6f;
    const int perRow = 12;
    const float spacing = std::min(0.36f, width / perRow);
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i % perRow) - (perRow - 1) * 0.5f) * spacing;
        const float y = 0.4f + static_cast<float>(i / perRow % 4) * spacing;
        game.AddCoin({middle.x + x, middle.y + y, middle.z});
        if (i % (perRow * 4) == perRow * 4 - 1) {
            game.Frames(20); // a few rows land before the next are dropped on them
        }
    }
    game.Frames(160); // 4 s to settle
}

void BM_GameStageOneCoinsOnRope(benchmark::State& state) {
    ShippedGame game;
    // A few more than the rope counts: some roll off its ends, as thrown coins do.
    FillRope(game, static_cast<int>(state.range(0)) * 11 / 10);
    long long coins = 0;
    for (auto _ : state) {
        game.Frame();
        coins += game.LiveCoins();
    }
    state.counters["coins"] = static_cast<double>(coins) / static_cast<double>(std::max<long long>(1, state.iterations()));
    int asleep = 0;
    for (const SlotObject* coin : SlotObject::Active()) {
        const engine::Rigidbody* body = coin->GetRigidbody();
        asleep += body && body->IsSleeping() ? 1 : 0;
    }
    state.counters["asleep"] = asleep;
    state.counters["counted"] = game.Spawner().CurrentRope()->GetCoinCount().first;
}
BENCHMARK(BM_GameStageOneCoinsOnRope)
    ->Arg(150)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The rope torn with 150 coins, gathered in the funnel, one dropped, and count coins kept falling from
// the funnel's exit across the doors: the doors add, multiply and take coins as in play, and whatever
// leaves (paid at the end point, swallowed, strayed) is made up with new coins at the exit.
void BM_GameStageTwoCoinsFalling(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ShippedGame game;
    FillRope(game, 150);
    LevelManager::Instance()->LevelStageComplete();
    game.Frames(40 * 8); // the tear, the camera's move, the funnel taking the coins and holding them
    auto* funnel = ShippedGame::Scene().FindObjectOfType<Controllers::FunnelController>();
    if (!funnel || funnel->SlotObjects().empty()) {
        state.SkipWithError("the funnel holds no coins");
        return;
    }
    funnel->DropObject(); // from now on the doors' copies join the coins in play, up to the funnel's cap
    const glm::vec3 exit = funnel->exitPoint ? funnel->exitPoint->Position() : funnel->transform().Position();
    const float halfWidth = 2.f;
    Lcg random;
    const auto topUp = [&](int most) {
        const int missing = std::min(most, count - game.LiveCoins());
        for (int i = 0; i < missing; ++i) {
            game.AddCoin({exit.x + (random.Next() * 2.f - 1.f) * halfWidth, exit.y - 0.4f - random.Next() * 1.2f, exit.z});
        }
    };
    for (int i = 0; i < 400 && game.LiveCoins() < count; ++i) {
        topUp(40);
        game.Frame();
    }
    game.Frames(40); // a steady stream
    long long coins = 0;
    long long substeps = 0;
    const engine::PhysicsWorld& world = ShippedGame::Scene().System<engine::PhysicsWorld>();
    for (auto _ : state) {
        state.PauseTiming();
        topUp(40);
        coins += game.LiveCoins();
        state.ResumeTiming();
        game.Frame();
        substeps += world.LastStepSubsteps();
    }
    state.counters["substeps"] = static_cast<double>(substeps) / static_cast<double>(std::max<long long>(1, state.iterations()));
    state.counters["coins"] = static_cast<double>(coins) / static_cast<double>(std::max<long long>(1, state.iterations()));
    state.counters["completed"] = funnel->IsLevelComplete() ? 1 : 0;
}
BENCHMARK(BM_GameStageTwoCoinsFalling)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

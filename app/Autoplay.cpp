#include "app/Autoplay.h"

#include "economy/PlayerUpgradeController.h"
#include "framework/currency/CurrencyController.h"
#include "framework/currency/MoneyText.h"
#include "framework/levels/LevelManager.h"
#include "framework/ui/UIStartCanvas.h"
#include "gameplay/stage/DoorActionController.h"
#include "gameplay/stage/FunnelController.h"
#include "framework/input/SwerveController.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cstdio>
#include <fmt/format.h>

namespace app {
namespace {

using Keystone::Scripts::Currency::CurrencyController;
using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;
namespace Door = Controllers::Door;

// What the bot keeps across scene reloads.
struct Progress {
    int levels = 0;
    int completed = 0;
    int paidCoins = 0;
    float lastMoney = 0.f;
};
Progress progress;

class AutoplayBot : public engine::Component {
public:
    void Awake() override {
        _subscriptions.push_back(LevelManager::OnLevelStart.Add([this](Level&) {
            _started = true;
            _stageTwo = false;
            progress.paidCoins = 0;
        }));
        _subscriptions.push_back(LevelManager::OnLevelStageComplete.Add([this](Level&) {
            _stageTwo = true;
            _doorsListed = false;
        }));
        _subscriptions.push_back(LevelManager::OnLevelComplete.Add([this](Level& level) { Completed(level); }));
        _subscriptions.push_back(CurrencyController::OnMoneyChanged.Add([](float money) {
            if (money > progress.lastMoney) {
                ++progress.paidCoins;
            }
            progress.lastMoney = money;
        }));
        if (CurrencyController::InstanceExists()) {
            progress.lastMoney = CurrencyController::Instance().Money();
        }
    }

    void Update() override {
        _sinceLoad += engine::Time::unscaledDeltaTime();
        if (!_started) {
            PressPlay();
        } else if (!_stageTwo) {
            TapMachine();
        } else {
            Steer();
        }
    }

private:
    void PressPlay() {
        if (_sinceLoad < 1.f || _pressedPlay) {
            return;
        }
        if (auto* start = scene().FindObjectOfType<Keystone::Scripts::UI::UIStartCanvas>(true)) {
            _pressedPlay = true;
            start->StartGame();
        }
    }

    glm::vec2 ScreenPoint(const glm::vec3& world) const {
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera) {
            return {0.f, 0.f};
        }
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    void Release() {
        if (_down) {
            engine::Input::PushUp(_pointer);
            _down = false;
        }
    }

    // A player spends between taps; one purchase a second keeps the buttons' animation readable.
    void BuyUpgrade() {
        _sinceBuy += engine::Time::unscaledDeltaTime();
        if (_sinceBuy < 1.f) {
            return;
        }
        _sinceBuy = 0.f;
        if (auto* upgrades = scene().FindObjectOfType<Controllers::PlayerUpgradeController>()) {
            upgrades->BuyCheapestAffordable();
        }
    }

    void TapMachine() {
        BuyUpgrade();
        _pointer = ScreenPoint({0.f, 3.f, 0.f});
        if (++_frame % 3 == 0) {
            if (_down) {
                Release();
            } else {
                engine::Input::PushDown(_pointer);
                _down = true;
            }
        }
    }

    // The positive door worth most in the highest row still ahead of the coins.
    float TargetX(float fallback) {
        float bestY = -1e9f;
        float bestX = fallback;
        int bestValue = -1;
        for (const Door::DoorActionController* door : Doors()) {
            const auto type = door->arithmeticActionType;
            if (type != Door::ArithmeticActionType::Plus && type != Door::ArithmeticActionType::Times) {
                continue;
            }
            const glm::vec3 p = door->transform().Position();
            if (p.y > bestY + 0.5f || (std::abs(p.y - bestY) <= 0.5f && door->value > bestValue)) {
                bestY = p.y;
                bestX = p.x;
                bestValue = door->value;
            }
        }
        return bestX;
    }

    // The stage's doors are built with the level, so they are listed once per stage; a door whose row
    // was switched off drops out the way a scene search would leave it out.
    std::vector<const Door::DoorActionController*> Doors() {
        if (!_doorsListed) {
            _doorsListed = true;
            _doors.clear();
            for (auto* door : scene().FindObjectsOfType<Door::DoorActionController>(true)) {
                _doors.emplace_back(door);
            }
        }
        std::vector<const Door::DoorActionController*> active;
        for (const auto& ref : _doors) {
            const Door::DoorActionController* door = ref.Get();
            if (door && door->gameObject().ActiveInHierarchy()) {
                active.push_back(door);
            }
        }
        return active;
    }

    Controllers::FunnelController* Funnel() {
        Controllers::FunnelController* funnel = _funnel.Get();
        if (!funnel || !funnel->gameObject().ActiveInHierarchy()) {
            funnel = scene().FindObjectOfType<Controllers::FunnelController>();
            _funnel = funnel;
        }
        return funnel;
    }

    void Steer() {
        auto* funnel = Funnel();
        auto* swerve = funnel ? funnel->swerveController.Get() : nullptr;
        if (!funnel || !swerve || !swerve->isActive || funnel->IsLevelComplete()) {
            Release();
            return;
        }
        if (!_down) {
            _pointer = ScreenPoint(funnel->transform().Position());
            engine::Input::PushDown(_pointer);
            _down = true;
            return;
        }
        const float dt = std::max(engine::Time::deltaTime(), 1e-4f);
        const float x = funnel->transform().LocalPosition().x;
        const float target = std::clamp(TargetX(x), -swerve->maxPositionX, swerve->maxPositionX);
        _pointer.x += (target - x) / dt;
        engine::Input::PushMove(_pointer);
    }

    void Completed(Level& level) {
        _started = false;
        _stageTwo = false;
        Release();
        ++progress.completed;
        float earned = 0.f;
        float money = 0.f;
        if (CurrencyController::InstanceExists()) {
            earned = CurrencyController::Instance().CurrentLevelEarnedMoney();
            money = CurrencyController::Instance().Money();
        }
        namespace Text = Keystone::Scripts::Currency::MoneyText;
        std::fputs(fmt::format("level {} complete: coins={} earned=${} money=${} sim={:.1f}s\n", level.LevelNumber(),
                               progress.paidCoins, Text::General(earned), Text::General(money), engine::Time::time())
                       .c_str(),
                   stdout);
        std::fflush(stdout);
        if (progress.levels > 0 && progress.completed >= progress.levels) {
            engine::Application::Quit(0);
        }
    }

    bool _started = false;
    bool _stageTwo = false;
    bool _pressedPlay = false;
    bool _down = false;
    int _frame = 0;
    float _sinceLoad = 0.f;
    float _sinceBuy = 0.f;
    glm::vec2 _pointer{0.f};
    bool _doorsListed = false;
    std::vector<engine::Ref<Door::DoorActionController>> _doors;
    engine::Ref<Controllers::FunnelController> _funnel;
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace

void Autoplay::Install(int levels) {
    progress.levels = levels;
    static engine::Subscription loaded = engine::SceneManager::sceneLoaded.Add([](engine::Scene& scene) {
        if (scene.BuildIndex() == 1) {
            scene.CreateObject("Autoplay").AddComponent<AutoplayBot>();
        }
    });
}

} // namespace app

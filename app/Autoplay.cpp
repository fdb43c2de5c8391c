#include "app/Autoplay.h"

#include "ad_features/AutoClickAdController.h"
#include "ad_features/FlyerAdController.h"
#include "economy/PlayerUpgradeController.h"
#include "economy/UpgradeButton.h"
#include "framework/currency/CurrencyController.h"
#include "framework/currency/MoneyText.h"
#include "framework/levels/LevelManager.h"
#include "framework/tools/RatePopup.h"
#include "framework/ui/UIStartCanvas.h"
#include "gameplay/stage/DoorActionController.h"
#include "gameplay/stage/FunnelController.h"
#include "framework/input/SwerveController.h"
#include "content/tutorial/TutorialHints.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/sdk/TestAdScreen.h"
#include "platform/ui/RectTransform.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/VTManager.h"
#include "publisher/template/DataManager.h"
#include "publisher/template/Game.h"
#include "publisher/template/Map.h"
#include "publisher/template/MapOutcome.h"
#include "publisher/template/MenuHome.h"
#include "publisher/template/MenuLose.h"
#include "publisher/template/MenuWin.h"
#include "platform/ui/Button.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cstdio>
#include <fmt/format.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {
namespace {

using Keystone::Scripts::Currency::CurrencyController;
using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;
namespace Door = Controllers::Door;

// What the bot keeps across scene reloads.
struct Progress {
    int levels = 0;
    bool heapStats = false;
    int completed = 0;
    // Counts rises of the balance since the level started, one per event whatever the amount.
    int paidCoins = 0;
    float lastMoney = 0.f;
};
Progress progress;

void PrintHeapInUse(int level) {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    std::fprintf(stderr, "heap: level %d in-use=%zu\n", level, info.uordblks + info.hblkhd);
#else
    std::fprintf(stderr, "heap: level %d in-use=unknown\n", level);
#endif
}

engine::TestAdScreen* AdScreen() {
    const engine::TestAdNetwork* network = engine::AdSdk::TestNetwork();
    return network ? network->Screen() : nullptr;
}

const Vantor::AdsManager* Ads() {
    const Vantor::VTManager* hub = Vantor::VTManager::instance.Get();
    return hub ? hub->adsManager.Get() : nullptr;
}

// While a full-screen advertisement is up a bot only waits for it.
bool AdOnScreen() {
    const Vantor::AdsManager* ads = Ads();
    return AdScreen() || (ads && ads->IsInterstitialOrRewardedVisible());
}

// In a window the bot taps the ad screen's close button, at once for an interstitial and at the end for
// a rewarded ad. Headless ads close themselves.
void CloseAdScreen(int& closeTapFrame) {
    engine::TestAdScreen* screen = AdScreen();
    const Vantor::AdsManager* ads = Ads();
    if (screen && !engine::Application::IsHeadless() && screen->CanClose()) {
        const bool rewarded = ads && ads->rewardedVisible();
        if ((!rewarded || screen->HasFinished()) && screen->CloseButton()) {
            const auto corners = engine::RectTransform::Of(screen->CloseButton()->gameObject()).GetWorldCorners();
            const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
            if ((closeTapFrame++ % 20) == 0) {
                engine::Input::PushDown(centre);
                engine::Input::PushUp(centre);
            }
        }
    }
}

// After each completed level: the line, the heap figure when asked, and the end of the run once enough
// levels are done.
void LevelDone(const std::string& line, int number) {
    ++progress.completed;
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    if (progress.heapStats) {
        PrintHeapInUse(number);
    }
    if (progress.levels > 0 && progress.completed >= progress.levels) {
        engine::Application::Quit(0);
    }
}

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
            // Makes Doors search afresh for the stage that now begins.
            _doorsListed = false;
        }));
        _subscriptions.push_back(LevelManager::OnLevelComplete.Add([this](Level& level) { Completed(level); }));
        _subscriptions.push_back(CurrencyController::OnMoneyChanged.Add([](float money) {
            // lastMoney follows purchases down as well, so the next rise is still seen: a balance
            // going 10, 12, 5, 6 counts two rises.
            if (money > progress.lastMoney) {
                ++progress.paidCoins;
            }
            progress.lastMoney = money;
        }));
        if (CurrencyController::InstanceExists()) {
            // Without this, the first event in a new scene would be compared with an outdated
            // balance.
            progress.lastMoney = CurrencyController::Instance().Money();
        }
    }

    void Update() override {
        // Unscaled time keeps these clocks running while the game's own time stands still, as
        // under the rate popup.
        _sinceLoad += engine::Time::unscaledDeltaTime();
        _sinceAd += engine::Time::unscaledDeltaTime();
        // The rate popup draws over a hint, so it is answered first, as a finger would.
        if (WatchingAd() || AnswerRatePopup() || PressHint()) {
            return;
        }
        if (!_started) {
            PressPlay();
        } else if (!_stageTwo) {
            TapMachine();
        } else {
            Steer();
        }
    }

private:
    // As a finger would: only on the start screen while it is shown and takes presses. A level started
    // some other way (a scripted tap) leaves the screen hidden, and the next level starts by itself.
    void PressPlay() {
        if (_sinceLoad < 1.f || _pressedPlay) {
            return;
        }
        auto* start = scene().FindObjectOfType<Keystone::Scripts::UI::UIStartCanvas>();
        engine::Button* play = start ? start->playButton.Get() : nullptr;
        if (play && play->gameObject().ActiveInHierarchy() && play->IsInteractable()) {
            _pressedPlay = true;
            play->onClick.Raise();
        }
    }

    // A hint that waits for a button is read for a moment, then the button is pressed and released, as a
    // finger would.
    bool PressHint() {
        if (!_hints) {
            _hints = scene().FindObjectOfType<game::TutorialHints>();
        }
        const engine::Button* button = _hints ? _hints->ButtonToPress() : nullptr;
        if (!button) {
            _readingHint = 0.f;
            return false;
        }
        _readingHint += engine::Time::unscaledDeltaTime();
        // While the hint is being read the frame still counts as used, and a touch held from
        // tapping or steering is let go.
        if (_readingHint < 1.2f) {
            Release();
            return true;
        }
        const auto corners = engine::RectTransform::Of(button->gameObject()).GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 40) and
        // (300, 120) give (200, 80).
        const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        // Press and release fall on separate frames: the second frame finds the touch held at the
        // same point and lifts it. If the button has moved, the old touch is released and a new
        // one starts. This alternates for as long as the hint waits.
        if (_down && _pointer == centre) {
            Release();
        } else {
            Release();
            _pointer = centre;
            engine::Input::PushDown(_pointer);
            _down = true;
        }
        return true;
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
        // An up is sent only for a touch that is down, and at the current _pointer; PressHint
        // therefore releases before it moves the pointer.
        if (_down) {
            engine::Input::PushUp(_pointer);
            _down = false;
        }
    }

    // A player spends between taps; one purchase a second keeps the buttons' animation readable.
    void BuyUpgrade() {
        // Only TapMachine calls this, so the clock stands still during ads, hints and steering.
        _sinceBuy += engine::Time::unscaledDeltaTime();
        if (_sinceBuy < 1.f) {
            return;
        }
        // Reset before the attempt, so that a failed purchase also waits a full second before the
        // next search.
        _sinceBuy = 0.f;
        if (auto* upgrades = scene().FindObjectOfType<Controllers::PlayerUpgradeController>()) {
            if (!upgrades->BuyCheapestAffordable()) {
                AcceptRewardedOffer();
            }
        }
    }

    // With nothing affordable, the income upgrade is taken for an advertisement where only an
    // advertisement buys it (its even levels), a few seconds apart. Slot and speed wait for money: taking
    // an advertisement for every card short of money fills every slot within a dozen levels whatever the
    // slots cost, which is no player's pace the prices could shape.
    void AcceptRewardedOffer() {
        if (_sinceAd < 5.f) {
            return;
        }
        auto* upgrades = scene().FindObjectOfType<Controllers::PlayerUpgradeController>();
        engine::Button* income = upgrades ? upgrades->incomeUpgradeButton.Get() : nullptr;
        const UI::UpgradeButton* offer = income ? income->GetComponent<UI::UpgradeButton>() : nullptr;
        if (offer && offer->IsAdActive() && income->IsInteractable() && income->gameObject().ActiveInHierarchy()) {
            _sinceAd = 0.f;
            income->onClick.Raise();
        }
    }

    bool WatchingAd() {
        if (!AdOnScreen()) {
            return false;
        }
        Release();
        _sinceAd = 0.f;
        CloseAdScreen(_closeTapFrame);
        return true;
    }

    // The rate popup freezes the game; a player reads it a moment and asks to be reminded later.
    bool AnswerRatePopup() {
        // Looked for at most once a second while there is none, not every frame.
        auto* popup = _ratePopup.Get();
        if (!popup && --_ratePopupSearchIn <= 0) {
            _ratePopupSearchIn = 40;
            popup = scene().FindObjectOfType<Keystone::Scripts::Tools::RatePopup>();
            _ratePopup = popup ? engine::Ref<Keystone::Scripts::Tools::RatePopup>(*popup)
                               : engine::Ref<Keystone::Scripts::Tools::RatePopup>();
        }
        if (!popup || !popup->IsPopupVisible()) {
            _sincePopup = 0.f;
            return false;
        }
        Release();
        _sincePopup += engine::Time::unscaledDeltaTime();
        if (_sincePopup >= 1.5f && popup->laterButton) {
            popup->laterButton->onClick.Raise();
        }
        return true;
    }

    // The auto-click and flyer offers are taken once a player would have seen them a moment.
    void AcceptAdOffers() {
        // The offers are part of the scene: looked for once a second, not every frame.
        if (--_offersSearchIn <= 0) {
            _offersSearchIn = 40;
            _autoClicks.clear();
            for (auto* offer : scene().FindObjectsOfType<Controllers::AutoClickAdController>(true)) {
                _autoClicks.emplace_back(*offer);
            }
            _flyers.clear();
            for (auto* flyer : scene().FindObjectsOfType<Controllers::FlyerAdController>(true)) {
                _flyers.emplace_back(*flyer);
            }
        }
        bool offered = false;
        for (Controllers::AutoClickAdController* offer : Live(_autoClicks)) {
            offered = offered || (offer->actionButton && offer->actionButton->IsInteractable() &&
                                  offer->actionButton->gameObject().ActiveInHierarchy());
        }
        for (Controllers::FlyerAdController* flyer : Live(_flyers)) {
            offered = offered || flyer->IsFlying();
        }
        _offerSeen = offered ? _offerSeen + engine::Time::unscaledDeltaTime() : 0.f;
        if (_sinceAd < 1.f || _offerSeen < 2.f) {
            return;
        }
        const auto take = [this](engine::Button* button) {
            if (button && button->gameObject().ActiveInHierarchy() && button->IsInteractable()) {
                _sinceAd = 0.f;
                button->onClick.Raise();
                return true;
            }
            return false;
        };
        for (Controllers::AutoClickAdController* offer : Live(_autoClicks)) {
            if (!offer->IsRunning() && take(offer->actionButton.Get())) {
                return;
            }
        }
        for (Controllers::FlyerAdController* flyer : Live(_flyers)) {
            if (flyer->IsFlying() && take(flyer->adShowButton.Get())) {
                return;
            }
        }
    }

    // What is still there and active of what the last search found.
    template <typename T> static std::vector<T*> Live(const std::vector<engine::Ref<T>>& refs) {
        std::vector<T*> found;
        for (const engine::Ref<T>& ref : refs) {
            if (T* component = ref.Get(); component && component->gameObject().ActiveInHierarchy()) {
                found.push_back(component);
            }
        }
        return found;
    }

    void TapMachine() {
        AcceptAdOffers();
        BuyUpgrade();
        _pointer = ScreenPoint({0.f, 3.f, 0.f});
        // The touch changes every third frame: down at 3, up at 6, down at 9, which makes ten taps
        // a second at 60 frames a second.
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
        // The start value lies far below the doors, so the first suitable one is taken; with none,
        // the fallback is returned.
        float bestY = -1e9f;
        float bestX = fallback;
        int bestValue = -1;
        for (const Door::DoorActionController* door : Doors()) {
            const auto type = door->arithmeticActionType;
            if (type != Door::ArithmeticActionType::Plus && type != Door::ArithmeticActionType::Times) {
                continue;
            }
            const glm::vec3 p = door->transform().Position();
            // Doors within 0.5 in height count as one row. With value 5 at y 8.0 and 10 at y 8.3
            // the second wins; a door at y 9 then wins whatever its value. Plus and Times are
            // compared by the bare number, so plus 10 beats times 3.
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
            // Inactive doors are listed too, so one that is switched on later in the stage is
            // found without a new search.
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
        // The search is repeated only when the remembered funnel is gone or inactive.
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
        // The first frame only puts the touch down on the funnel; dragging needs a held touch and
        // begins with the next frame.
        if (!_down) {
            _pointer = ScreenPoint(funnel->transform().Position());
            engine::Input::PushDown(_pointer);
            _down = true;
            return;
        }
        // The lower bound keeps the division below defined when deltaTime is 0.
        const float dt = std::max(engine::Time::deltaTime(), 1e-4f);
        const float x = funnel->transform().LocalPosition().x;
        // x serves as its own fallback: with no door left, and x within the limits, the target
        // equals x and the pointer stays still.
        const float target = std::clamp(TargetX(x), -swerve->maxPositionX, swerve->maxPositionX);
        // The distance still to go is divided by the frame time: from x 0.5 to 1.0 in a frame of
        // 0.02 s the pointer moves by 25. The step shrinks to nothing as the funnel reaches the
        // target.
        _pointer.x += (target - x) / dt;
        engine::Input::PushMove(_pointer);
    }

    void Completed(Level& level) {
        _started = false;
        _stageTwo = false;
        Release();
        float earned = 0.f;
        float money = 0.f;
        if (CurrencyController::InstanceExists()) {
            earned = CurrencyController::Instance().CurrentLevelEarnedMoney();
            money = CurrencyController::Instance().Money();
        }
        namespace Text = Keystone::Scripts::Currency::MoneyText;
        LevelDone(fmt::format("level {} complete: coins={} earned=${} money=${} sim={:.1f}s\n", level.LevelNumber(),
                              progress.paidCoins, Text::General(earned), Text::General(money), engine::Time::time()),
                  level.LevelNumber());
    }

    bool _started = false;
    bool _stageTwo = false;
    bool _pressedPlay = false;
    bool _down = false;
    int _frame = 0;
    float _sinceLoad = 0.f;
    float _sinceBuy = 0.f;
    float _sinceAd = 5.f;
    float _sincePopup = 0.f;
    float _offerSeen = 0.f;
    int _closeTapFrame = 0;
    glm::vec2 _pointer{0.f};
    engine::Ref<game::TutorialHints> _hints;
    engine::Ref<Keystone::Scripts::Tools::RatePopup> _ratePopup;
    int _ratePopupSearchIn = 0; // frames
    std::vector<engine::Ref<Controllers::AutoClickAdController>> _autoClicks;
    std::vector<engine::Ref<Controllers::FlyerAdController>> _flyers;
    int _offersSearchIn = 0; // frames
    float _readingHint = 0.f;
    bool _doorsListed = false;
    std::vector<engine::Ref<Door::DoorActionController>> _doors;
    engine::Ref<Controllers::FunnelController> _funnel;
    std::vector<engine::Subscription> _subscriptions;
};

// The publisher's template, played as a player would: PLAY on the home menu, WIN on the map, NEXT on the
// win menu (RETRY on the lose one), a second apart; every won map is a completed level.
class TemplateBot : public engine::Component {
public:
    void Start() override {
        if (Vantor::Game* game = Vantor::Game::instance.Get()) {
            _game = game;
            _states = game->onStateChange.Add([this](Vantor::Game::States state) {
                if (state == Vantor::Game::States::Win) {
                    Won();
                }
            });
        }
    }

    void Update() override {
        _sincePress += engine::Time::unscaledDeltaTime();
        Vantor::Game* game = _game.Get();
        if (!game) {
            return;
        }
        if (AdOnScreen()) {
            CloseAdScreen(_closeTapFrame);
            return;
        }
        if (_sincePress < 1.f) {
            return;
        }
        engine::Button* button = ButtonFor(*game);
        if (button && button->gameObject().ActiveInHierarchy() && button->IsInteractable()) {
            _sincePress = 0.f;
            button->onClick.Raise();
        }
    }

private:
    static engine::Button* ButtonFor(Vantor::Game& game) {
        switch (game.state()) {
        case Vantor::Game::States::Home:
            return game.menuHome ? game.menuHome->bPlay.Get() : nullptr;
        case Vantor::Game::States::Playing:
            if (game.map) {
                for (Vantor::MapOutcome* outcome : game.map->GetComponentsInChildren<Vantor::MapOutcome>()) {
                    if (outcome->win) {
                        return outcome->button.Get();
                    }
                }
            }
            return nullptr;
        case Vantor::Game::States::Win:
            return game.menuWin ? game.menuWin->bNext.Get() : nullptr;
        case Vantor::Game::States::Lose:
            return game.menuLose ? game.menuLose->bRetry.Get() : nullptr;
        case Vantor::Game::States::None:
            break;
        }
        return nullptr;
    }

    // Raised before the template stores its next level, so the stored one is the level just won.
    void Won() {
        const Vantor::DataManager* data = Vantor::VTBehaviour::DATAMANAGER.Get();
        const int level = data ? data->GetLevel() : Vantor::DataManager::DEFAULT_LEVEL;
        LevelDone(fmt::format("level {} complete: template sim={:.1f}s\n", level, engine::Time::time()), level);
    }

    engine::Ref<Vantor::Game> _game;
    engine::Subscription _states;
    float _sincePress = 0.f;
    int _closeTapFrame = 0;
};

} // namespace

void Autoplay::Install(int levels, bool heapStats) {
    // A fresh count: a second run in the same process (a replay in the suites) starts from nothing.
    progress = Progress{};
    progress.levels = levels;
    progress.heapStats = heapStats;
    static engine::Subscription loaded = engine::SceneManager::sceneLoaded.Add([](engine::Scene& scene) {
        if (scene.FindObjectOfType<Vantor::Game>()) {
            scene.CreateObject("Autoplay").AddComponent<TemplateBot>();
        } else if (scene.BuildIndex() == 1) {
            scene.CreateObject("Autoplay").AddComponent<AutoplayBot>();
        }
    });
}

} // namespace app

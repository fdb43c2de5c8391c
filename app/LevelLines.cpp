/*
 * Collects one text line for each level completed during a run. Install resets a file-wide tally
 * and hooks scene loading; each load of the scene with build index 1 then gets a component that
 * listens to level and money events. The component goes with its scene, while the counts and lines
 * stay in the tally, where Lines() finds them.
 */
#include "app/LevelLines.h"

#include "framework/currency/CurrencyController.h"
#include "framework/currency/MoneyText.h"
#include "framework/levels/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"

#include <cstdio>
#include <fmt/format.h>

namespace app {
namespace {

using Keystone::Scripts::Currency::CurrencyController;
using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

// Survives scene reloads, as a level may.
struct Tally {
    std::uint64_t origin = 0;
    bool print = false;
    int paidCoins = 0;
    float lastMoney = 0.f;
    std::vector<RecordedLine> lines;
    engine::Subscription sceneLoaded;
} tally;

class LevelLineWriter : public engine::Component {
public:
    void Awake() override {
        _subscriptions.push_back(LevelManager::OnLevelStart.Add([](Level&) { tally.paidCoins = 0; }));
        _subscriptions.push_back(LevelManager::OnLevelComplete.Add([](Level& level) { Completed(level); }));
        // Payments are inferred from the balance: each rise counts as one coin, whatever its size,
        // and a fall only moves the mark. From 10, the balances 12, 5 and 6 count two coins.
        _subscriptions.push_back(CurrencyController::OnMoneyChanged.Add([](float money) {
            if (money > tally.lastMoney) {
                ++tally.paidCoins;
            }
            tally.lastMoney = money;
        }));
        // Starts from the balance already held, or the first change in this scene would be
        // compared with a stale mark.
        if (CurrencyController::InstanceExists()) {
            tally.lastMoney = CurrencyController::Instance().Money();
        }
    }

private:
    static void Completed(const Level& level) {
        float earned = 0.f;
        float money = 0.f;
        if (CurrencyController::InstanceExists()) {
            earned = CurrencyController::Instance().CurrentLevelEarnedMoney();
            money = CurrencyController::Instance().Money();
        }
        namespace Text = Keystone::Scripts::Currency::MoneyText;
        std::string line = fmt::format("level {} complete: coins={} earned=${} money=${} sim={:.1f}s",
                                       level.LevelNumber(), tally.paidCoins, Text::General(earned),
                                       Text::General(money), engine::Time::time());
        if (tally.print) {
            std::fputs((line + "\n").c_str(), stdout);
            std::fflush(stdout);
        }
        // The text is moved away here, so printing has to come first. The frame is stored relative
        // to the run's start.
        tally.lines.push_back({engine::Time::frameCount() - tally.origin, std::move(line)});
    }

    std::vector<engine::Subscription> _subscriptions;
};

} // namespace

// Clears the lines of any earlier run, so whoever wants those must read them before this call.
void LevelLines::Install(std::uint64_t origin, bool print) {
    tally = {};
    tally.origin = origin;
    tally.print = print;
    tally.sceneLoaded = engine::SceneManager::sceneLoaded.Add([](engine::Scene& scene) {
        if (scene.BuildIndex() == 1) {
            scene.CreateObject("Level lines").AddComponent<LevelLineWriter>();
        }
    });
}

// Only the scene hook goes; the collected lines remain readable until the next Install.
void LevelLines::Uninstall() { tally.sceneLoaded.Reset(); }

const std::vector<RecordedLine>& LevelLines::Lines() { return tally.lines; }

} // namespace app

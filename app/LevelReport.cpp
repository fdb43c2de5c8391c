/*
 * Times each level and counts its coins from game events, then writes one JSON line when the level
 * completes. Install opens the file and adds a LevelReporter to each loaded scene with build index
 * 1. That component fills the shared measure record from level and money events and samples the
 * live coins in Update. Write turns the record into a line and ends the measurement, so nothing is
 * counted until the next level starts.
 */
#include "app/LevelReport.h"

#include "economy/PlayerUpgradeController.h"
#include "framework/currency/CurrencyController.h"
#include "framework/levels/LevelManager.h"
#include "gameplay/machine/SlotObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace app {
namespace {

using Keystone::Scripts::Currency::CurrencyController;
using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

// unique_ptr skips its deleter when it holds null, so fclose is not handed a null file.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
std::unique_ptr<std::FILE, FileCloser> file;
engine::Subscription sceneLoaded;

// Survives scene reloads; the level in play when a scene reloads is measured from its new start.
struct Measure {
    // Negative while no level is being measured; Update, the coin count and Write all test for it.
    double startTime = -1.0;
    double stageTime = -1.0;
    int paidCoins = 0;
    int peakCoins = 0;
    float lastMoney = 0.f;
} measure;

class LevelReporter : public engine::Component {
public:
    void Awake() override {
        _subscriptions.push_back(LevelManager::OnLevelStart.Add([](Level&) {
            measure.startTime = engine::Time::timeAsDouble();
            measure.stageTime = -1.0;
            measure.paidCoins = 0;
            measure.peakCoins = 0;
        }));
        _subscriptions.push_back(LevelManager::OnLevelStageComplete.Add([](Level& level) {
            if (level.levelStageNumber == 1) {
                measure.stageTime = engine::Time::timeAsDouble();
            }
        }));
        _subscriptions.push_back(LevelManager::OnLevelComplete.Add([this](Level& level) { Write(level); }));
        _subscriptions.push_back(CurrencyController::OnMoneyChanged.Add([](float money) {
            // Each rise of the balance counts as one coin, whatever its size: 10 to 15 to 40 gives
            // two. A drop only moves lastMoney.
            if (money > measure.lastMoney && measure.startTime >= 0.0) {
                ++measure.paidCoins;
            }
            measure.lastMoney = money;
        }));
        // Starts from the balance already held. From 0 instead, a first change from 500 down to
        // 450 would look like a rise and count as a coin.
        if (CurrencyController::InstanceExists()) {
            measure.lastMoney = CurrencyController::Instance().Money();
        }
    }

    // Every fourth frame is enough to catch the peak of a pour that lasts seconds.
    void Update() override {
        if (measure.startTime < 0.0 || ++_frame % 4 != 0) {
            return;
        }
        const int live =
            static_cast<int>(scene().FindObjectsOfType<Gameplay::MainSlotMachine::SlotObject>().size());
        measure.peakCoins = std::max(measure.peakCoins, live);
    }

private:
    void Write(Level& level) {
        if (!file || measure.startTime < 0.0) {
            return;
        }
        const double now = engine::Time::timeAsDouble();
        // If stage one was not seen to complete, it gets the whole time and stage two gets 0. With
        // a start at 10, stage one done at 25 and now at 40, both get 15.
        const double stage = measure.stageTime >= 0.0 ? measure.stageTime : now;
        nlohmann::json line{{"level", level.levelNumber},
                            {"template", level.levelIndex},
                            {"stage1_seconds", stage - measure.startTime},
                            {"stage2_seconds", now - stage},
                            {"coins", measure.paidCoins},
                            {"peak_coins", measure.peakCoins}};
        if (CurrencyController::InstanceExists()) {
            const CurrencyController& currency = CurrencyController::Instance();
            line["earned"] = currency.CurrentLevelEarnedMoney();
            line["money"] = currency.Money();
        }
        // Without a controller in the scene the three upgrade keys are left out, so readers must
        // accept lines that lack them.
        if (auto* upgrades = scene().FindObjectOfType<Controllers::PlayerUpgradeController>(true)) {
            line["slot_level"] = upgrades->Record(upgrades->slotDataId).level;
            line["speed_level"] = upgrades->Record(upgrades->speedDataId).level;
            line["income_level"] = upgrades->Record(upgrades->incomeDataId).level;
        }
        const std::string text = line.dump() + "\n";
        std::fputs(text.c_str(), file.get());
        // Flushed line by line, so finished levels can be read while the run goes on.
        std::fflush(file.get());
        measure.startTime = -1.0;
    }

    int _frame = 0;
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace

void LevelReport::Install(const std::string& path) {
    file.reset(std::fopen(path.c_str(), "w"));
    if (!file) {
        throw std::runtime_error("cannot write the report file " + path);
    }
    sceneLoaded = engine::SceneManager::sceneLoaded.Add([](engine::Scene& scene) {
        if (scene.BuildIndex() == 1) {
            scene.CreateObject("LevelReport").AddComponent<LevelReporter>();
        }
    });
}

void LevelReport::Uninstall() {
    sceneLoaded.Reset();
    file.reset();
}

} // namespace app

/*
 * Builds the game's configuration from five JSON resources, with one reader function for each.
 * Ranges are checked where the values are read, and a failure leaves as an exception, so Load
 * returns a whole config or none. The readers share no state, so the order of the calls only
 * decides which error is reported first.
 */
#include "content/framework/GameConfig.h"

#include "content/screens/StudioSounds.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <fmt/format.h>
#include <string_view>
#include <utility>

namespace game {
namespace {

// Any wait, fade or animation of the screens; a minute is already far beyond what a player sits through.
constexpr float kMaxSeconds = 60.f;
// Start money is capped where the stage caps it.
constexpr float kMaxMoney = 1e12f;
// Gravity in metres per second squared: a hundred times the earth's still simulates; far more breaks the
// physics step.
constexpr float kMaxGravity = 1000.f;

using engine::DataReader;

// A missing field gives nullopt, which lets the user of the config tell "not set" from a chosen
// ease. The cast relies on kEaseNames and engine::Ease keeping the same order: a name added to
// just one of them would shift those after it.
std::optional<engine::Ease> ReadEase(const DataReader& reader, std::string_view field) {
    if (!reader.Has(field)) {
        return std::nullopt;
    }
    return static_cast<engine::Ease>(reader.OneOf(field, engine::kEaseNames));
}

GameConfig::Launch ReadLaunch() {
    const DataReader file = engine::Resources::ReadJson("framework/launch");
    GameConfig::Launch launch;
    // The struct's own initial value is passed as the fallback, so the default is written in one
    // place, the header.
    launch.redirectSceneIndex = file.Int("redirectSceneIndex", launch.redirectSceneIndex);
    launch.fadeInTime = file.Float("fadeInTime", 0.f, engine::NonNegative(kMaxSeconds));
    launch.fadeOutTime = file.Float("fadeOutTime", 0.f, engine::NonNegative(kMaxSeconds));
    launch.delayTime = file.Float("delayTime", 0.f, engine::NonNegative(kMaxSeconds));
    launch.ease = ReadEase(file, "ease");
    return launch;
}

GameConfig::Money ReadMoney() {
    const DataReader file = engine::Resources::ReadJson("framework/money");
    GameConfig::Money money;
    money.initialValue = file.Float("initialValue", 0.f, engine::NonNegative(kMaxMoney));
    // The distance may be negative, in which case the earn label sinks instead of rising.
    money.earnTextUpDistance =
        file.Float("earnTextUpDistance", money.earnTextUpDistance, engine::InRange(-10000.f, 10000.f));
    money.earnTextTime = file.Float("earnTextTime", money.earnTextTime, engine::NonNegative(kMaxSeconds));
    return money;
}

// Reads what the six screens have in common. The four show flags are read with no fallback, unlike
// the delay fields, so a screen is expected to state when it appears.
GameConfig::Screen ReadScreen(const DataReader& screen) {
    GameConfig::Screen flags;
    flags.showOnLoad = screen.Bool("showOnLoad");
    flags.showOnStart = screen.Bool("showOnStart");
    flags.showOnSuccess = screen.Bool("showOnSuccess");
    flags.showOnFail = screen.Bool("showOnFail");
    flags.hasDelay = screen.Bool("hasDelay", false);
    flags.delayDuration = screen.Float("delayDuration", 0.f, engine::NonNegative(kMaxSeconds));
    return flags;
}

GameConfig::Screens ReadScreens() {
    const DataReader file = engine::Resources::ReadJson("framework/screens");
    GameConfig::Screens screens;
    // These three readers are kept because their objects hold further fields beside the common
    // flags; the other screens are read in passing.
    const DataReader start = file.Object("start");
    const DataReader win = file.Object("win");
    const DataReader tutorial = file.Object("tutorial");
    screens.start = ReadScreen(start);
    screens.level = ReadScreen(file.Object("level"));
    screens.currency = ReadScreen(file.Object("currency"));
    screens.win = ReadScreen(win);
    screens.fail = ReadScreen(file.Object("fail"));
    screens.tutorial = ReadScreen(tutorial);
    screens.playButtonScaleMultiplier =
        start.Float("playButtonScaleMultiplier", 1.3f, engine::NonNegative(10.f));
    screens.playButtonAnimSec = start.Float("playButtonAnimSec", 0.5f, engine::NonNegative(kMaxSeconds));
    screens.nextButtonDelay = win.Float("nextButtonDelay", 2.f, engine::NonNegative(kMaxSeconds));
    screens.currencyIncreaseDuration =
        win.Float("currencyIncreaseDuration", 0.f, engine::NonNegative(kMaxSeconds));
    // Screens is flat, so values from the "win" object gain a win prefix here that their JSON
    // names do not have.
    screens.winPictureGrowDuration =
        win.Float("pictureGrowDuration", 0.75f, engine::NonNegative(kMaxSeconds));
    screens.winStarGrowDuration = win.Float("starGrowDuration", 0.5f, engine::NonNegative(kMaxSeconds));
    screens.winStarDelay = win.Float("starDelay", 0.1f, engine::NonNegative(kMaxSeconds));
    screens.showTutorialUntilThisLevel = tutorial.Int("showTutorialUntilThisLevel");
    return screens;
}

GameConfig::Levels ReadLevels() {
    const DataReader file = engine::Resources::ReadJson("framework/levels");
    GameConfig::Levels levels;
    for (const DataReader& name : file.Array("levels", 10000)) {
        levels.names.push_back(name.AsString());
    }
    // Has to come before the index range is worked out: with no names, last would be -1 and the
    // range 0 to -1 would hold nothing.
    if (levels.names.empty()) {
        throw file.Error("levels", "expected at least one level, found an empty list");
    }
    // The loop start must be an index into names: with 5 levels, last is 4 and 0 to 4 is accepted.
    const int last = static_cast<int>(levels.names.size()) - 1;
    levels.loopLevelsStartIndex =
        file.Int("loopLevelsStartIndex", levels.loopLevelsStartIndex, engine::InRange(0, last));
    levels.loopLevelGetRandom = file.Bool("loopLevelGetRandom", levels.loopLevelGetRandom);
    // The range is symmetric because gravity may point either way along an axis.
    levels.customGravity = file.Vec3("customGravity", engine::InRange(-kMaxGravity, kMaxGravity));
    return levels;
}

std::map<std::string, float> ReadSoundVolumes() {
    const DataReader file = engine::Resources::ReadJson("screens/sounds");
    const DataReader table = file.Object("volumes");
    std::map<std::string, float> volumes;
    // Together the two loops make the table match the studio's keys exactly. This one finds keys
    // that are missing, which a walk over the table's own members could not show.
    for (const std::string_view key : StudioSounds::Keys) {
        if (!table.Has(key)) {
            throw file.Error("volumes", fmt::format("expected a volume for \"{}\"", key));
        }
    }
    // Finds names the first loop never asks for, such as an extra entry. A key gets past this
    // check only if it is known, so the map ends with one volume from 0 to 1 for each studio key.
    for (const auto& [key, sound] : table.Members()) {
        if (std::find(StudioSounds::Keys.begin(), StudioSounds::Keys.end(), key) ==
            StudioSounds::Keys.end()) {
            throw sound.Error("", "expected one of the studio's sound keys");
        }
        volumes[key] = sound.AsFloat(engine::InRange(0.f, 1.f));
    }
    return volumes;
}

} // namespace

GameConfig GameConfig::Load() {
    GameConfig config;
    config.launch = ReadLaunch();
    config.money = ReadMoney();
    config.screens = ReadScreens();
    config.levels = ReadLevels();
    config.soundVolumes = ReadSoundVolumes();
    return config;
}

} // namespace game

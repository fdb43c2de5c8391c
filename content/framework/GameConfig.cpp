#include "content/framework/GameConfig.h"

#include "content/screens/StudioSounds.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <string_view>
#include <utility>

namespace game {
namespace {

using engine::DataReader;

float NonNegative(const DataReader& reader, std::string_view field, float fallback) {
    const float value = reader.Float(field, fallback);
    if (!(value >= 0.f)) {
        throw reader.Error(field, fmt::format("expected a number of at least 0, found {}", value));
    }
    return value;
}

std::optional<engine::Ease> ReadEase(const DataReader& reader, std::string_view field) {
    if (!reader.Has(field)) {
        return std::nullopt;
    }
    static constexpr std::array<std::pair<std::string_view, engine::Ease>, 6> names = {{
        {"Linear", engine::Ease::Linear},
        {"InQuad", engine::Ease::InQuad},
        {"OutQuad", engine::Ease::OutQuad},
        {"InBounce", engine::Ease::InBounce},
        {"OutBounce", engine::Ease::OutBounce},
        {"Flash", engine::Ease::Flash},
    }};
    const std::string name = reader.String(field);
    for (const auto& [text, ease] : names) {
        if (text == name) {
            return ease;
        }
    }
    throw reader.Error(field,
                       fmt::format("expected one of Linear, InQuad, OutQuad, InBounce, OutBounce, Flash, "
                                   "found \"{}\"",
                                   name));
}

GameConfig::Launch ReadLaunch() {
    const DataReader file = engine::Resources::ReadJson("framework/launch");
    GameConfig::Launch launch;
    launch.redirectSceneIndex = file.Int("redirectSceneIndex", launch.redirectSceneIndex);
    launch.fadeInTime = NonNegative(file, "fadeInTime", 0.f);
    launch.fadeOutTime = NonNegative(file, "fadeOutTime", 0.f);
    launch.delayTime = NonNegative(file, "delayTime", 0.f);
    launch.ease = ReadEase(file, "ease");
    return launch;
}

GameConfig::Money ReadMoney() {
    const DataReader file = engine::Resources::ReadJson("framework/money");
    GameConfig::Money money;
    money.initialValue = NonNegative(file, "initialValue", 0.f);
    money.earnTextUpDistance = file.Float("earnTextUpDistance", money.earnTextUpDistance);
    money.earnTextTime = NonNegative(file, "earnTextTime", money.earnTextTime);
    return money;
}

GameConfig::Screen ReadScreen(const DataReader& screen) {
    GameConfig::Screen flags;
    flags.showOnLoad = screen.Bool("showOnLoad");
    flags.showOnStart = screen.Bool("showOnStart");
    flags.showOnSuccess = screen.Bool("showOnSuccess");
    flags.showOnFail = screen.Bool("showOnFail");
    flags.hasDelay = screen.Bool("hasDelay", false);
    flags.delayDuration = NonNegative(screen, "delayDuration", 0.f);
    return flags;
}

GameConfig::Screens ReadScreens() {
    const DataReader file = engine::Resources::ReadJson("framework/screens");
    GameConfig::Screens screens;
    const DataReader start = file.Object("start");
    const DataReader win = file.Object("win");
    const DataReader tutorial = file.Object("tutorial");
    screens.start = ReadScreen(start);
    screens.level = ReadScreen(file.Object("level"));
    screens.currency = ReadScreen(file.Object("currency"));
    screens.win = ReadScreen(win);
    screens.fail = ReadScreen(file.Object("fail"));
    screens.tutorial = ReadScreen(tutorial);
    screens.playButtonScaleMultiplier = NonNegative(start, "playButtonScaleMultiplier", 1.3f);
    screens.playButtonAnimSec = NonNegative(start, "playButtonAnimSec", 0.5f);
    screens.nextButtonDelay = NonNegative(win, "nextButtonDelay", 2.f);
    screens.currencyIncreaseDuration = NonNegative(win, "currencyIncreaseDuration", 0.f);
    screens.winPictureGrowDuration = NonNegative(win, "pictureGrowDuration", 0.75f);
    screens.winStarGrowDuration = NonNegative(win, "starGrowDuration", 0.5f);
    screens.winStarDelay = NonNegative(win, "starDelay", 0.1f);
    screens.showTutorialUntilThisLevel = tutorial.Int("showTutorialUntilThisLevel");
    return screens;
}

GameConfig::Levels ReadLevels() {
    const DataReader file = engine::Resources::ReadJson("framework/levels");
    GameConfig::Levels levels;
    for (const DataReader& name : file.Array("levels", 10000)) {
        levels.names.push_back(name.AsString());
    }
    if (levels.names.empty()) {
        throw file.Error("levels", "expected at least one level, found an empty list");
    }
    levels.loopLevelsStartIndex = file.Int("loopLevelsStartIndex", levels.loopLevelsStartIndex);
    if (levels.loopLevelsStartIndex < 0) {
        throw file.Error("loopLevelsStartIndex", fmt::format("expected an index of at least 0, found {}",
                                                             levels.loopLevelsStartIndex));
    }
    levels.loopLevelGetRandom = file.Bool("loopLevelGetRandom", levels.loopLevelGetRandom);
    const std::vector<DataReader> gravity = file.Array("customGravity");
    if (gravity.size() != 3) {
        throw file.Error("customGravity",
                         fmt::format("expected 3 numbers (x, y, z), found {}", gravity.size()));
    }
    levels.customGravity = {gravity[0].AsFloat(), gravity[1].AsFloat(), gravity[2].AsFloat()};
    return levels;
}

std::map<std::string, float> ReadSoundVolumes() {
    const DataReader file = engine::Resources::ReadJson("screens/sounds");
    const DataReader table = file.Object("volumes");
    std::map<std::string, float> volumes;
    for (const std::string_view key : StudioSounds::Keys) {
        if (!table.Has(key)) {
            throw file.Error("volumes", fmt::format("expected a volume for \"{}\"", key));
        }
    }
    for (const auto& [key, sound] : table.Members()) {
        if (std::find(StudioSounds::Keys.begin(), StudioSounds::Keys.end(), key) ==
            StudioSounds::Keys.end()) {
            throw sound.Error("", "expected one of the studio's sound keys");
        }
        const float volume = sound.AsFloat();
        if (!(volume >= 0.f && volume <= 1.f)) {
            throw sound.Error("", fmt::format("expected a volume from 0 to 1, found {}", volume));
        }
        volumes[key] = volume;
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

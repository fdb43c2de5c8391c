/*
 * Parses scripted taps and replays them as finger input. Install puts the taps in pending, which
 * every ScriptedFinger draws from, so a tap played in one scene is not repeated after the next one
 * loads. Each Update first lifts a finger that is down, then presses at most one due tap.
 */
#include "app/ScriptedTaps.h"

#include "platform/compat/FloatChars.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <stdexcept>

namespace app {
namespace {

std::vector<ScriptedTap> pending;

template <typename T>
T Number(std::string_view text, std::string_view what) {
    T value{};
    const auto [end, error] = engine::compat::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "0.5x" and an empty text are both refused.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("expected " + std::string(what) + " as a number, found '" + std::string(text) +
                                    "'");
    }
    return value;
}

class ScriptedFinger : public engine::Component {
public:
    void Update() override {
        const auto frame = engine::Time::frameCount();
        if (_down) {
            engine::Input::PushUp(_position);
            _down = false;
        }
        // Picks the first due tap in list order, and late ones still play: two taps for frame 120
        // go down on 120 and 121.
        const auto due = std::find_if(pending.begin(), pending.end(), [&](const ScriptedTap& tap) {
            return tap.frame <= frame;
        });
        if (due == pending.end()) {
            return;
        }
        // Input counts y from the bottom, hence the flip: y 0.06 on a screen 1000 pixels high
        // becomes 940. The position is stored before erase invalidates due.
        _position = {due->x * static_cast<float>(engine::Application::ScreenWidth()),
                     (1.f - due->y) * static_cast<float>(engine::Application::ScreenHeight())};
        pending.erase(due);
        engine::Input::PushDown(_position);
        _down = true;
    }

private:
    bool _down = false;
    glm::vec2 _position{0.f};
};

} // namespace

ScriptedTap ScriptedTaps::Parse(std::string_view text) {
    const auto comma = text.find(',');
    const auto at = text.find('@');
    if (comma == std::string_view::npos || at == std::string_view::npos || at < comma) {
        throw std::invalid_argument("expected X,Y@FRAME, found '" + std::string(text) + "'");
    }
    ScriptedTap tap;
    tap.x = Number<float>(text.substr(0, comma), "X");
    tap.y = Number<float>(text.substr(comma + 1, at - comma - 1), "Y");
    tap.frame = Number<unsigned long long>(text.substr(at + 1), "FRAME");
    if (tap.x < 0.f || tap.x > 1.f || tap.y < 0.f || tap.y > 1.f) {
        throw std::invalid_argument("expected X and Y between 0 and 1, found '" + std::string(text) + "'");
    }
    return tap;
}

void ScriptedTaps::Install(std::vector<ScriptedTap> taps) {
    pending = std::move(taps);
    // The static makes one subscription for the process, so a second Install replaces the taps
    // without adding another finger per scene.
    static engine::Subscription loaded = engine::SceneManager::sceneLoaded.Add([](engine::Scene& scene) {
        scene.CreateObject("Scripted taps").AddComponent<ScriptedFinger>();
    });
}

} // namespace app

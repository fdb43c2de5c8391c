#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace engine {

// The full-screen advertisement of the test ad network: a creative card, a countdown and a close button
// (top right) that appears once the ad may be skipped. Its clock is real time, so it runs while the
// game's time scale is 0. A rewarded ad reports finished when it has played to its end; closing it
// earlier earns nothing. Headless runs have no player, so there the ad closes itself at its end.
class TestAdScreen final : public Component {
public:
    struct Content {
        bool rewarded = false;
        float duration = 5.f;
        float skipAfter = 3.f;
        std::string network;
        std::string creative;
    };

    // Builds the screen under parent (a canvas of its own, drawn over everything).
    static TestAdScreen& Build(GameObject& parent, const Content& content);

    Event<> finished; // played to its end
    Event<> clicked;
    Event<> closed;

    float Elapsed() const { return _elapsed; }
    bool CanClose() const;
    bool HasFinished() const { return _finished; }
    // The close button (for a player's tap); hidden until the ad may be closed.
    Button* CloseButton() const { return _close.Get(); }
    // Closes the ad as its close button does, when it may be closed.
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    Content _content;
    float _elapsed = 0.f;
    bool _finished = false;
    bool _closed = false;
    Ref<Button> _close;
    Ref<Text> _countdown;
    Ref<Image> _progress;
    std::vector<Subscription> _subscriptions;
};

} // namespace engine

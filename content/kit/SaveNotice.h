#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace engine {
class Text;
} // namespace engine

namespace game {

// Tells the player, once each time it starts, that progress cannot be saved ("Can't save: the disk is
// full"): a small banner at the top for a few seconds. Play goes on; the store saves once there is room.
class SaveNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> text;
    // Real time, so that a paused game does not keep the banner up.
    float showSeconds = 4.f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Subscription _held;
    float _left = 0.f;
};

namespace ui {
// The banner on its own canvas above the screens, letting pointers through.
SaveNotice& BuildSaveNotice(engine::GameObject& uiRoot);
} // namespace ui

} // namespace game

#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <string>

namespace engine {

// The test ad network's banner: a 320 x 50 strip at the bottom centre of the screen, over the game.
class TestAdBanner final : public Component {
public:
    static TestAdBanner& Build(GameObject& parent);

    // A new creative after each load or refresh.
    void SetCreative(const std::string& network, const std::string& creative);
    Event<> clicked;

    // Banner height in screen pixels, for a screen of the given width.
    static float HeightFor(float screenWidth);

private:
    Ref<Text> _caption;
    Subscription _click;
};

} // namespace engine

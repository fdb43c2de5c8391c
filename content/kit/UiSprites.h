#pragma once

#include "platform/ui/Sprite.h"

namespace game::ui {

// The game's pictures, drawn once in code and shared (the repository carries no bitmap art). White
// pictures take the colour of the image that shows them.
class UiSprites {
public:
    static engine::SpritePtr RoundedPanel();
    static engine::SpritePtr Circle();
    static engine::SpritePtr Ring();
    static engine::SpritePtr Star();
    // A sunburst of twelve sharp rays.
    static engine::SpritePtr Burst();
    static engine::SpritePtr Gear();
    static engine::SpritePtr PlayTriangle();
    static engine::SpritePtr Ribbon();
    // Three coins tumbling down to the right: the studio's launch logo.
    static engine::SpritePtr Logo();
    // The game's gold coin in full colour (not tinted): rim, face and embossed star.
    static engine::SpritePtr GoldCoin();
    // The launch picture in full colour: a big gold coin with two more tumbling past it.
    static engine::SpritePtr LaunchCoins();
    // What shines behind it, white (it takes its image's colour): a glow, rays and twinkles.
    static engine::SpritePtr LaunchShine();
    // The switch backgrounds, coloured: green when on, grey when off.
    static engine::SpritePtr SwitchOn();
    static engine::SpritePtr SwitchOff();
};

} // namespace game::ui

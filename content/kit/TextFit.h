#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace game::ui {

// The width of a one-line label in reference pixels, outline included, from the advances of the game's
// font (DejaVu Sans, bold unless told). A little generous, so a label fitted by it is never cut.
float EstimateTextWidth(std::string_view text, float fontSize, float outlineWidth, bool bold = true);

// Shrinks a label's font, never below minimumScale of its size, until its text fits the width of its
// rectangle (or maxWidth when set); grows it back to its size when the text gets shorter.
class FitTextWidth : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    float fontSize = 0.f; // the size it has when the text fits; taken from the label when 0
    float maxWidth = 0.f; // reference pixels; the rectangle's width when 0
    float minimumScale = 0.4f;

    // Applies the fit now (it is also applied after every frame's updates).
    void Fit();

    void LateUpdate() override { Fit(); }

private:
    std::string _fitted;
    float _fittedWidth = -1.f;
};

// Adds a FitTextWidth for the label to the label's own object.
FitTextWidth& FitToWidth(engine::Text& text, float maxWidth = 0.f);

} // namespace game::ui

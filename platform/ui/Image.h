#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiVertex.h"

#include <vector>

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 all four.
enum class FillOrigin { Bottom, Right, Top, Left };

// A sprite (or plain colour) in a rectangle: stretched, sliced (borders kept) or filled to an amount.
class Image final : public Graphic {
public:
    const SpritePtr& Sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod Method() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    // 0..1; only a Filled image shows it.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    FillOrigin Origin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    // Keeps the sprite's aspect inside the rectangle (Simple and Filled).
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    // Sprite pixels per reference pixel for sliced borders.
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnit; }
    void SetPixelsPerUnitMultiplier(float ppu) { _pixelsPerUnit = ppu > 0.f ? ppu : 1.f; }

    // Triangles (three vertices each) for the current settings, mapped by toScreen.
    void BuildGeometry(std::vector<UiVertex>& out, const glm::mat4& toScreen, glm::vec4 color) const;
    void Populate(UiDrawList& list, const glm::mat4& toScreen, float alpha) const override;

private:
    SpritePtr _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.f;
    FillOrigin _fillOrigin = FillOrigin::Bottom;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _pixelsPerUnit = 1.f;
};

} // namespace engine

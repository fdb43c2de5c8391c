/*
 * Assembles screens in two kinds of step: some helpers create a child object and lay it out,
 * others add a graphic to an object that is already there. CaptionButton joins both kinds. The
 * helpers hand back a reference to what they made, so a caller can nest children or override a
 * setting, while PassPointersThrough works on a finished subtree.
 */
#include "content/kit/UiKit.h"

#include "content/kit/UiSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game::ui {

using engine::Color;
using engine::GameObject;

GameObject& ScreenCanvas(GameObject& parent, std::string name, int sortingOrder) {
    GameObject& canvasObject = parent.AddChild(std::move(name));
    canvasObject.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    // Matching by 0 follows the width alone: the screen is 1080 units wide on any device, and the
    // height in units varies with its aspect.
    scaler.SetMatchWidthOrHeight(0.f);
    return canvasObject;
}

GameObject& Element(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
    GameObject& go = parent.AddChild(std::move(name));
    // With anchor {0, 1} and position {110, -230}, the centre lands 110 right of and 230 below the
    // parent's top-left corner.
    engine::RectTransform::Of(go).Place(anchor, anchor, {0.5f, 0.5f}, position, size);
    return go;
}

GameObject& Stretched(GameObject& parent, std::string name) {
    GameObject& go = parent.AddChild(std::move(name));
    engine::RectTransform::Of(go).Stretch();
    return go;
}

engine::Text& Label(GameObject& object, std::string text, float size, Color color, bool bold) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(color);
    // Text gives up pointers so that a tap on a caption reaches the button under it. A label that
    // must be tapped itself has to turn this back on.
    label.SetRaycastTarget(false);
    return label;
}

engine::Text& OutlinedLabel(GameObject& object, std::string text, float size, Color color) {
    engine::Text& label = Label(object, std::move(text), size, color, true);
    // The outline widens from size 60 up: an 80 title gets 5, a 40 caption gets 3.
    label.SetOutline(Color::Rgb(Palette::kDarkText), size >= 60.f ? 5.f : 3.f);
    return label;
}

engine::Image& Picture(GameObject& object, engine::SpritePtr sprite, Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    return image;
}

engine::Image& Panel(GameObject& object, Color color) {
    engine::Image& image = Picture(object, UiSprites::RoundedPanel(), color);
    image.SetType(engine::ImageType::Sliced);
    return image;
}

engine::Button& CaptionButton(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size, Color color, std::string caption, float captionSize) {
    GameObject& go = Element(parent, std::move(name), anchor, position, size);
    Panel(go, color);
    auto& button = go.AddComponent<engine::Button>();
    GameObject& text = Stretched(go, "Caption");
    OutlinedLabel(text, std::move(caption), captionSize, Color::White());
    return button;
}

void PassPointersThrough(GameObject& object) {
    // The argument true takes in inactive children as well. Graphics added after this call keep
    // their own setting.
    for (engine::Graphic* graphic : object.GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->SetRaycastTarget(false);
    }
}

} // namespace game::ui

/*
 * Builds the banner as a small UI tree on its own canvas and turns button presses into the clicked
 * event. Sizes are in units of a 1080-wide reference screen, which the scaler fits to the real
 * width. Build wires everything up; SetCreative then only changes the caption.
 */
#include "platform/sdk/TestAdBanner.h"

#include "platform/graphics/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine {
namespace {
// A phone is about 360 density-independent pixels wide; a banner is 320 x 50 of them.
constexpr float kReferenceWidth = 1080.f;
// 1080 * 320 / 360 gives 960 units, and the height below comes to 150.
constexpr float kBannerWidth = kReferenceWidth * 320.f / 360.f;
constexpr float kBannerHeight = kReferenceWidth * 50.f / 360.f;
} // namespace

float TestAdBanner::HeightFor(float screenWidth) {
    // Scales by width alone, as the canvas does: 150 pixels on a 1080-wide screen, 100 on a
    // 720-wide one.
    return screenWidth * kBannerHeight / kReferenceWidth;
}

TestAdBanner& TestAdBanner::Build(GameObject& parent) {
    GameObject& root = parent.AddChild("TestBanner");
    root.AddComponent<Canvas>().SetSortingOrder(29000);
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({kReferenceWidth, 1920.f});
    // Zero matches the width only, which HeightFor relies on; the screen's height must not affect
    // the scale.
    scaler.SetMatchWidthOrHeight(0.f);
    TestAdBanner& banner = root.AddComponent<TestAdBanner>();

    GameObject& strip = root.AddChild("Strip");
    RectTransform::Of(strip).Place({0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {kBannerWidth, kBannerHeight});
    strip.AddComponent<Image>().SetColor(Color::Rgb(0x0A84FF));
    Button& button = strip.AddComponent<Button>();

    GameObject& tag = strip.AddChild("Tag");
    RectTransform::Of(tag).Place({0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {16.f, 0.f}, {90.f, 60.f});
    Image& tagImage = tag.AddComponent<Image>();
    tagImage.SetColor(Color::Rgb(0xFFD60A));
    // The tag and the texts ignore raycasts, so a tap on them reaches the strip's button.
    tagImage.SetRaycastTarget(false);
    GameObject& tagText = tag.AddChild("Caption");
    RectTransform::Of(tagText).Stretch();
    Text& tagLabel = tagText.AddComponent<Text>();
    tagLabel.SetText("AD");
    tagLabel.SetFontSize(36.f);
    tagLabel.SetBold(true);
    tagLabel.SetColor(Color::Rgb(0x111827));
    tagLabel.SetRaycastTarget(false);

    GameObject& caption = strip.AddChild("Caption");
    RectTransform::Of(caption).Place({0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {50.f, 0.f}, {-130.f, 0.f});
    Text& label = caption.AddComponent<Text>();
    label.SetFontSize(38.f);
    label.SetBold(true);
    label.SetColor(Color::White());
    label.SetRaycastTarget(false);
    banner._caption = &label;

    // The handler tests this reference before raising the event, in case the banner is gone by
    // then.
    const Ref<TestAdBanner> self = &banner;
    banner._click = button.onClick.Add([self] {
        if (self) {
            self->clicked.Raise();
        }
    });
    return banner;
}

void TestAdBanner::SetCreative(const std::string& network, const std::string& creative) {
    // The caption is set only by Build, so a banner made another way ignores the call.
    if (_caption) {
        _caption->SetText(fmt::format("Test banner \u00B7 {} \u00B7 {}", network, creative));
    }
}

} // namespace engine

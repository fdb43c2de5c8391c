/*
 * Awake subscribes to the store's event, whose callback fills in the text, shows the banner and
 * starts a countdown. Update runs the countdown down and hides the banner when it ends.
 */
#include "content/kit/SaveNotice.h"

#include "content/kit/UiKit.h"
#include "platform/store/DeviceStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace game {

void SaveNotice::Awake() {
    if (banner) {
        banner->SetActive(false);
    }
    _held = engine::DeviceStore::savingHeld.Add([this](const std::string& cause) {
        if (text) {
            text->SetText("Can't save: " + cause);
        }
        if (banner) {
            banner->SetActive(true);
        }
        // Another event while the banner is up replaces the cause and restarts the full time.
        _left = showSeconds;
    });
}

void SaveNotice::Update() {
    // No countdown is running, so the banner is left alone.
    if (_left <= 0.f) {
        return;
    }
    _left -= engine::Time::unscaledDeltaTime();
    if (_left <= 0.f && banner) {
        banner->SetActive(false);
    }
}

// The callback captures this, so the subscription must not outlive the component.
void SaveNotice::OnDestroy() { _held.Reset(); }

namespace ui {

SaveNotice& BuildSaveNotice(engine::GameObject& uiRoot) {
    engine::GameObject& canvas = ScreenCanvas(uiRoot, "SaveNoticeCanvas", 90);
    auto& notice = canvas.AddComponent<SaveNotice>();
    engine::GameObject& banner = Element(canvas, "SaveNotice", {0.5f, 1.f}, {0.f, -260.f}, {860.f, 96.f});
    Panel(banner, engine::Color{0.07f, 0.09f, 0.15f, 0.88f});
    engine::GameObject& label = Stretched(banner, "SaveNoticeText");
    notice.text = Label(label, "", 40.f, engine::Color::Rgb(Palette::kOrange));
    notice.banner = banner;
    PassPointersThrough(canvas);
    return notice;
}

} // namespace ui
} // namespace game

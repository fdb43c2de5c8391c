/*
 * Decides from counts in the device store whether the rating panel may open. LogCustomEvent raises
 * the event count, ShowRatePopup opens the panel if CanShow agrees, and Rate, Later and Close all
 * end in Finish, which hides it and runs the close action.
 */
#include "framework/tools/RatePopup.h"

#include "framework/tools/SaturatingAdd.h"
#include "platform/core/Application.h"
#include "platform/store/DeviceStore.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <cstdint>

namespace Keystone::Scripts::Tools {
namespace {

int Read(const char* key) {
    // With no store installed every value reads as 0, so under the default settings CanShow stays
    // false.
    return engine::DeviceStore::IsInstalled() ? engine::DeviceStore::Get().GetInt(key).value_or(0) : 0;
}

void Write(const char* key, int value) {
    if (engine::DeviceStore::IsInstalled()) {
        engine::DeviceStore::Get().SetInt(key, value);
    }
}

} // namespace

void RatePopup::Awake() {
    for (std::size_t i = 0; i < starButtons.size(); ++i) {
        if (engine::Button* star = starButtons[i].Get()) {
            // An empty slot still counts, so the buttons after it keep their star numbers.
            const int stars = static_cast<int>(i) + 1;
            _clicks.push_back(star->onClick.Add([this, stars] { Rate(stars); }));
        }
    }
    if (laterButton) {
        _clicks.push_back(laterButton->onClick.Add([this] { Later(); }));
    }
    if (closeButton) {
        _clicks.push_back(closeButton->onClick.Add([this] { Close(); }));
    }
    if (panel) {
        panel->SetActive(false);
    }
}

void RatePopup::LogCustomEvent() {
    Write(EventsKey, SaturatingAdd(CustomEventCount(), 1));
}

int RatePopup::CustomEventCount() const {
    return Read(EventsKey);
}

int RatePopup::Rating() const {
    return Read(RatingKey);
}

bool RatePopup::CanShow() const {
    if (_visible || Rating() > 0) {
        return false;
    }
    const int events = CustomEventCount();
    if (events < settings.minCustomEventsBeforeFirstDisplay) {
        return false;
    }
    const int displays = Read(DisplaysKey);
    if (displays >= settings.maxDisplays) {
        return false;
    }
    // Wide enough for any two stored counts.
    const std::int64_t since = std::int64_t{events} - Read(LastDisplayKey);
    // The first display skips the spacing test. With the defaults and a request after each event,
    // displays come at 3, 8 (8 - 3 = 5) and 13 events, then maxDisplays ends them.
    return displays == 0 || since >= settings.customEventsBetweenDisplays;
}

void RatePopup::ShowRatePopup(std::function<void()> onClose) {
    if (!CanShow()) {
        return;
    }
    Write(DisplaysKey, SaturatingAdd(Read(DisplaysKey), 1));
    Write(LastDisplayKey, CustomEventCount());
    _onClose = std::move(onClose);
    _visible = true;
    if (panel) {
        panel->SetActive(true);
    }
}

void RatePopup::Rate(int stars) {
    if (!_visible) {
        return;
    }
    // At least 1 is stored, because CanShow takes 0 as not rated.
    Write(RatingKey, std::clamp(stars, 1, 5));
    if (stars >= settings.minStarsForStore && !settings.storeUrl.empty()) {
        engine::Application::OpenURL(settings.storeUrl);
    }
    Finish();
}

void RatePopup::Later() {
    Finish();
}

void RatePopup::Close() {
    Finish();
}

void RatePopup::Finish() {
    if (!_visible) {
        return;
    }
    if (panel) {
        panel->SetActive(false);
    }
    // The close action clears the visible flag itself; it is cleared here too for a popup shown without one.
    std::function<void()> onClose = std::move(_onClose);
    // Emptied before the call, so a Finish reached from inside the action cannot run it a second
    // time.
    _onClose = nullptr;
    if (onClose) {
        onClose();
    }
    _visible = false;
}

} // namespace Keystone::Scripts::Tools

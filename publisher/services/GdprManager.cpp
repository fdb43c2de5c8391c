/*
 * Runs the consent dialogue. ShowConsentScreen keeps the callback and loads the stored choices,
 * the two switches flip local copies, and Accept writes them to the store and calls back. A
 * non-null _onClosed is the mark that an answer is awaited.
 */
#include "publisher/services/GdprManager.h"

#include "platform/core/Application.h"
#include "platform/ui/Image.h"
#include "publisher/services/SettingManager.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"

namespace Vantor {
namespace {


void Draw(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Text>& text, bool on) {
    if (button) {
        if (engine::Image* image = button->GetComponent<engine::Image>()) {
            image->SetColor(on ? SettingManager::COLOR_ON : SettingManager::COLOR_OFF);
        }
    }
    if (text) {
        text->SetText(on ? "ON" : "OFF");
    }
}

} // namespace

void GdprManager::Awake() {
    if (VTManager* hub = OwnHub()) {
        hub->gdprManager = this;
    }
    if (screen) {
        screen->SetActive(false);
    }
    if (bAds) {
        _handlers.push_back(bAds->onClick.Add([this] {
            _ads = !_ads;
            Redraw();
        }));
    }
    if (bAnalytics) {
        _handlers.push_back(bAnalytics->onClick.Add([this] {
            _analytics = !_analytics;
            Redraw();
        }));
    }
    if (bAccept) {
        _handlers.push_back(bAccept->onClick.Add([this] { Accept(_ads, _analytics); }));
    }
}

// The click handlers capture this, so they must not outlive the component.
void GdprManager::OnDestroy() { _handlers.clear(); }

// A null callback is replaced by an empty function, because Accept does nothing while _onClosed is
// null.
void GdprManager::ShowConsentScreen(std::function<void()> onClosed) {
    // One answer closes the screen; a second request while it is up replaces the callback.
    _onClosed = onClosed ? std::move(onClosed) : [] {};
    VTDataManager* data = VTManager::Data();
    _ads = data ? data->GetGdprAds() : true;
    _analytics = data ? data->GetGdprAnalytics() : true;
    if (!screen || engine::Application::IsHeadless()) {
        Accept(_ads, _analytics);
        return;
    }
    Redraw();
    screen->SetActive(true);
}

void GdprManager::Accept(bool ads, bool analytics) {
    // With no question open, a late or repeated press changes nothing in the store.
    if (!_onClosed) {
        return;
    }
    if (VTDataManager* data = VTManager::Data()) {
        data->SetGdprAds(ads);
        data->SetGdprAnalytics(analytics);
    }
    if (screen) {
        screen->SetActive(false);
    }
    // The member is emptied before the call, so the callback may open the screen again without its
    // new callback being lost.
    std::exchange(_onClosed, nullptr)();
}

void GdprManager::Redraw() {
    Draw(bAds, tAds, _ads);
    Draw(bAnalytics, tAnalytics, _analytics);
}

} // namespace Vantor

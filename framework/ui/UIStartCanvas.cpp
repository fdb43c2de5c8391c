/*
 * Pulses the play button without end from Awake on, and turns a click into a level start that goes
 * through the advertising manager when there is one. The start itself is a callback, so the direct
 * route and the interstitial route run the same code.
 */
#include "framework/ui/UIStartCanvas.h"

#include "framework/levels/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/VTManager.h"

namespace Keystone::Scripts::UI {

void UIStartCanvas::Awake() {
    UIView::Awake();
    if (!playButton) {
        return;
    }
    _playClick = playButton->onClick.Add([this] { StartGame(); });
    engine::Transform& button = playButton->transform();
    // Yoyo with -1 loops swings between the two scales forever. With the defaults, a button at
    // scale 1 swells to 1.3 in 0.5 s and shrinks back in the next 0.5 s.
    _pulse = engine::Tweens::Scale(button, button.LocalScale() * playButtonScaleMultiplier, playButtonAnimSec)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIStartCanvas::OnDestroy() {
    UIView::OnDestroy();
    _playClick.Reset();
    if (playButton) {
        playButton->onClick.Clear();
    }
}

void UIStartCanvas::StartGame() {
    // Captures nothing and looks the manager up when it runs, so it does not depend on this screen
    // still existing when the interstitial calls it.
    const auto levelStart = [] {
        if (LevelManagement::LevelManager* manager = LevelManagement::LevelManager::Instance()) {
            manager->LevelStart();
        }
    };
    Vantor::VTManager* hub = Vantor::VTManager::instance.Get();
    Vantor::AdsManager* ads = hub ? hub->adsManager.Get() : nullptr;
    if (!ads) {
        // Without the publisher's services there is no interstitial to wait for.
        engine::Log::Warning("UIStartCanvas: no advertising manager; starting the level");
        levelStart();
        return;
    }
    ads->ShowInterstitial(levelStart, -1.f, false);
}

} // namespace Keystone::Scripts::UI

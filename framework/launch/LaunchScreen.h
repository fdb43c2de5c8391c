#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"

#include <memory>
#include <optional>

namespace Keystone::Scripts::Launch {

// The first scene's logo: it fades in, stays, fades out, while the scene redirectSceneIndex loads in
// the background; the loaded scene is let in 0.3 s after the fade-out has ended (or when its load ends,
// if that is later).
class LaunchScreen : public engine::Component {
public:
    // Settings
    int redirectSceneIndex = 1;
    engine::Ref<engine::Image> logo;
    // Animation Settings
    float fadeInTime = 0.f;
    float fadeOutTime = 0.f;
    float delayTime = 0.f;
    std::optional<engine::Ease> ease; // unset: the tween service's default ease

    // The pending background load (null before the first frame).
    const std::shared_ptr<engine::AsyncOperation>& SceneLoader() const { return _sceneLoader; }

    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadSceneRoutine();
    engine::TweenHandle FadeLogo(float alpha, float duration);

    std::shared_ptr<engine::AsyncOperation> _sceneLoader;
};

} // namespace Keystone::Scripts::Launch

#include "publisher/services/VTManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "publisher/services/AdsManager.h"

namespace Vantor {

void VTManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    engine::Log::Info("[GameUtils] VTManager : Initialize !");
}

} // namespace Vantor

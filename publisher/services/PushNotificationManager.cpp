/*
 * Puts this service on its hub at Awake, if OwnHub finds one.
 */
#include "publisher/services/PushNotificationManager.h"

#include "publisher/services/VTManager.h"

namespace Vantor {

void PushNotificationManager::Awake() {
    if (VTManager* hub = OwnHub()) {
        hub->pushNotificationManager = this;
    }
}

} // namespace Vantor

/*
 * Puts this service on its hub at Awake, if there is one.
 */
#include "publisher/services/FbManager.h"

#include "publisher/services/VTManager.h"

namespace Vantor {

void FbManager::Awake() {
    if (VTManager* hub = OwnHub()) {
        hub->fbManager = this;
    }
}

} // namespace Vantor

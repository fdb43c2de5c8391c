#include "publisher/services/VTBehaviour.h"

#include "publisher/services/VTManager.h"

namespace Vantor {

void VTBehaviour::Awake() {
    if (!vtManager) {
        vtManager = VTManager::instance;
    }
}

} // namespace Vantor

/*
 * Takes the hub reference on waking, and shows or hides a component by switching its whole game
 * object.
 */
#include "publisher/services/VTBehaviour.h"

#include "publisher/services/VTManager.h"

namespace Vantor {

void VTBehaviour::Awake() {
    if (!VTMANAGER) {
        VTMANAGER = VTManager::instance;
    }
}

void VTBehaviour::Display() { gameObject().SetActive(true); }

void VTBehaviour::Hide() { gameObject().SetActive(false); }

} // namespace Vantor

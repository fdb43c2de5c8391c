/*
 * Publishes itself as the shared camera component once the base has woken.
 */
#include "publisher/template/Cam.h"

#include "platform/render/Camera.h"

namespace Vantor {

void Cam::Awake() {
    VTBehaviour::Awake();
    CAM = this;
}

} // namespace Vantor

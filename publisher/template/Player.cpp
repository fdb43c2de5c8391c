/*
 * Publishes the latest player to wake as the shared PLAYER reference.
 */
#include "publisher/template/Player.h"

namespace Vantor {

void Player::Awake() {
    VTBehaviour::Awake();
    PLAYER = this;
}

} // namespace Vantor

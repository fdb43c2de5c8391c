/*
 * Chains two tweens into a loop: the glide to direction starts the way back when it completes, and
 * that leg's completion calls Move again.
 */
#include "gameplay/stage/DoorMoveController.h"

#include "platform/tween/Tweens.h"

namespace Controllers::Door {

void DoorMoveController::Awake() {
    _startPosition = transform().LocalPosition();
}

void DoorMoveController::Move() {
    engine::Tweens::LocalMove(transform(), direction, speed).SetDelay(delayTime).OnComplete([this] {
        engine::Tweens::LocalMove(transform(), _startPosition, speed).SetDelay(delayTime).OnComplete([this] {
            Move();
        });
    });
}

} // namespace Controllers::Door

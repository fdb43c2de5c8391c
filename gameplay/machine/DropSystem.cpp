/*
 * Contact callbacks keep noting the latest touching object that carries a SlotObject, and Drop()
 * hands that one over to physics.
 */
#include "gameplay/machine/DropSystem.h"

#include "gameplay/machine/SlotObject.h"
#include "platform/physics/Collision.h"

namespace Gameplay::MainSlotMachine {

void DropSystem::OnCollisionStay(const engine::Collision& collision) {
    if (collision.collider && collision.gameObject().GetComponent<SlotObject>()) {
        _nextItem = &collision.gameObject();
    }
}

void DropSystem::Drop() {
    engine::GameObject* item = _nextItem.Get();
    if (!item) {
        return;
    }
    if (auto* slotObject = item->GetComponent<SlotObject>()) {
        if (engine::Rigidbody* body = slotObject->GetRigidbody()) {
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
        }
        // A trigger has no solid contact, so the coin sinks through the ledge instead of resting
        // on it.
        if (engine::Collider* collider = slotObject->GetCollider()) {
            collider->SetIsTrigger(true);
        }
    }
}

} // namespace Gameplay::MainSlotMachine

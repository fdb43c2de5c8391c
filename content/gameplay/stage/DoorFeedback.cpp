/*
 * Answers coins passing a door with particle chips and a haptic pulse. Start subscribes Hit to the
 * door's coin event, and Hit then decides on chips and pulse separately. Chips are spaced out per
 * door, pulses across all doors through a shared static time.
 */
#include "content/gameplay/stage/DoorFeedback.h"

#include "framework/data/DataManager.h"
#include "content/kit/ParticleBurst.h"
#include "gameplay/stage/DoorActionController.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/Haptics.h"
#include "platform/time/Time.h"

namespace game {

namespace {
constexpr engine::Color kGold = engine::Color::Rgb(0xFFC83D);
}

void DoorFeedback::Start() {
    if (door) {
        _hit = door->OnCoinHit.Add([this](int copies) { Hit(copies); });
    }
}

void DoorFeedback::Hit(int copies) {
    Controllers::Door::DoorActionController* d = door.Get();
    if (!d) {
        return;
    }
    const double now = engine::Time::timeAsDouble();
    // The hit that uses up a minus door skips the interval, so its big burst shows even right
    // after another.
    const bool usedUp = copies < 0 && d->value <= 0;
    if (chipParent && (usedUp || _lastBurst < 0.0 || now - _lastBurst >= burstInterval)) {
        _lastBurst = now;
        engine::Color color = kGold;
        // Takes the colour from the door's material at each burst; gold stands in when there is
        // none.
        if (d->targetObject && d->targetObject->SharedMaterial()) {
            color = d->targetObject->SharedMaterial()->Color();
        }
        const glm::vec3 at = d->transform().Position();
        // Three copies give 8 coloured chips and 3 gold ones.
        if (copies > 0) {
            // Copies spray upward in the door's colour with a few gold flecks.
            ParticleBurst::Emit(*chipParent, at,
                                {.color = color, .count = 5 + copies, .distance = 1.f, .size = 0.15f,
                                 .seconds = 0.4f, .upward = 0.5f});
            ParticleBurst::Emit(*chipParent, at,
                                {.color = kGold, .count = 3, .distance = 0.7f, .size = 0.11f, .seconds = 0.4f});
        } else {
            ParticleBurst::Emit(*chipParent, at,
                                {.color = color, .count = usedUp ? 16 : 5, .distance = usedUp ? 1.2f : 0.6f,
                                 .size = usedUp ? 0.14f : 0.1f, .seconds = usedUp ? 0.5f : 0.35f,
                                 .upward = usedUp ? 0.f : -0.4f});
        }
    }
    // The static time outlives a single door, so a clock reading earlier than it lets the pulse
    // through instead of blocking it. The setting is checked last, and a pulse it holds back does
    // not restart the interval.
    if (copies >= largeCopies && (_lastHaptic < 0.0 || now - _lastHaptic >= hapticInterval || now < _lastHaptic) &&
        Keystone::Scripts::Data::Management::DataManager::Get<bool>("haptic-settings")) {
        _lastHaptic = now;
        engine::Haptics::Play(engine::HapticPreset::RigidImpact);
    }
}

} // namespace game

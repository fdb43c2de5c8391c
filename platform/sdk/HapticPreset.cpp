#include "platform/sdk/HapticPreset.h"

namespace engine {

RumblePulse PulseOf(HapticPreset preset) {
    // Heavier presets lean on the low-frequency motor, crisp ones on the high-frequency one; the
    // notification presets are longer so they read as a message rather than a hit.
    switch (preset) {
    case HapticPreset::Selection:
        return {0.f, 0.25f, 12};
    case HapticPreset::Success:
        return {0.35f, 0.6f, 90};
    case HapticPreset::Warning:
        return {0.7f, 0.5f, 140};
    case HapticPreset::Failure:
        return {0.9f, 0.4f, 200};
    case HapticPreset::LightImpact:
        return {0.2f, 0.35f, 20};
    case HapticPreset::MediumImpact:
        return {0.5f, 0.5f, 35};
    case HapticPreset::HeavyImpact:
        return {1.f, 0.6f, 55};
    case HapticPreset::RigidImpact:
        return {0.15f, 0.9f, 20};
    case HapticPreset::SoftImpact:
        return {0.45f, 0.1f, 45};
    }
    return {};
}

const char* ToString(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return "Selection";
    case HapticPreset::Success:
        return "Success";
    case HapticPreset::Warning:
        return "Warning";
    case HapticPreset::Failure:
        return "Failure";
    case HapticPreset::LightImpact:
        return "LightImpact";
    case HapticPreset::MediumImpact:
        return "MediumImpact";
    case HapticPreset::HeavyImpact:
        return "HeavyImpact";
    case HapticPreset::RigidImpact:
        return "RigidImpact";
    case HapticPreset::SoftImpact:
        return "SoftImpact";
    }
    return "Unknown";
}

} // namespace engine

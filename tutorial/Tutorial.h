#pragma once

#include "framework/data/TutorialData.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Tutorial {

// One hint of the tutorial manager, as the scene gives it.
struct Tutorial {
    // Hints that must have been shown before this one may show.
    std::vector<int> requiredTutorialIds;
    // In the scene: a record naming this hint's tutorialId; after loading: the live saved record.
    std::shared_ptr<Storage::TutorialData> tutorialData;
    std::string tutorialText;
    engine::Ref<engine::Transform> handPosition;
    float delay = 0.f; // seconds between the trigger and the appearance
};

} // namespace Tutorial

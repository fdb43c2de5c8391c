/*
 * Answers what alpha and pointer flags apply to an object by walking its ancestors on each call,
 * so group changes show at the next query. Alphas are multiplied and flags combined with a logical
 * and; with no groups the results are 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {
namespace {

// Visits the enabled groups from the object up, stopping after one that ignores its parents.
template <typename Visit> void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            // A disabled group is skipped entirely, so its ignore flag does not stop the walk
            // either.
            if (!group->Enabled()) {
                continue;
            }
            // Visited before the stop check, so a group that ignores its parents still contributes
            // its own values.
            visit(*group);
            if (group->IgnoreParentGroups()) {
                return;
            }
        }
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.f, 1.f);
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.f;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { interactable = interactable && g.Interactable(); });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.BlocksRaycasts(); });
    return blocks;
}

} // namespace engine

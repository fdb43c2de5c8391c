/*
 * Gathers the root canvases of all loaded scenes into one list in drawing order.
 */
#include "platform/ui/CanvasRegistry.h"

#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace engine {

std::vector<Canvas*> CanvasRegistry::AllLoaded() {
    std::vector<Canvas*> all;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (const auto* registry = scene->FindSystem<CanvasRegistry>()) {
            for (Canvas* canvas : registry->Canvases()) {
                // Canvases register themselves when enabled whether nested or not, so nested ones
                // are filtered out here.
                if (canvas->IsRootCanvas()) {
                    all.push_back(canvas);
                }
            }
        }
    }
    // Stable, so equal sorting orders keep the scene and activation order gathered above.
    std::stable_sort(all.begin(), all.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return all;
}

} // namespace engine

/*
 * Adds and removes mesh renderers in constant time by storing each one's list position in the
 * renderer itself.
 */
#include "platform/render/RenderWorld.h"

#include "platform/render/MeshRenderer.h"

namespace engine {

void RenderWorld::Add(MeshRenderer& renderer) {
    renderer._listIndex = _meshRenderers.size();
    _meshRenderers.push_back(&renderer);
}

void RenderWorld::Remove(MeshRenderer& renderer) {
    const std::size_t i = renderer._listIndex;
    if (i >= _meshRenderers.size() || _meshRenderers[i] != &renderer) {
        return;
    }
    _meshRenderers[i] = _meshRenderers.back();
    _meshRenderers[i]->_listIndex = i;
    _meshRenderers.pop_back();
    // This comes last because removing the final entry swaps it with itself and has just rewritten
    // its index.
    renderer._listIndex = static_cast<std::size_t>(-1);
}

} // namespace engine

/*
 * Makes the basic pieces of stage two: a plain material, a box that is both drawn and collidable,
 * and a text that follows a world point.
 */
#include "content/gameplay/stage/StageShapes.h"

#include "content/kit/UiKit.h"
#include "content/kit/WorldLabel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/ui/Text.h"

namespace game::stage {

using engine::Color;
using engine::GameObject;

std::shared_ptr<engine::Material> Matte(Color color) {
    return std::make_shared<engine::Material>(color);
}

GameObject& Block(GameObject& parent, std::string name, glm::vec3 position, glm::vec2 size, float angle,
                  Color color, bool trigger) {
    GameObject& block = parent.AddChild(std::move(name));
    block.transform().SetLocalPosition(position);
    block.transform().SetLocalEulerAngles({0.f, 0.f, angle});
    // The mesh and the collider are both left at unit size, so this scale alone sets the size of
    // each and they cannot drift apart. Children of the block inherit the scale too.
    block.transform().SetLocalScale({size.x, size.y, 0.3f});
    block.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box(), Matte(color));
    block.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1.f, 1.f, 1.f}, .isTrigger = trigger});
    return block;
}

// Nests three objects: an anchor with the WorldLabel, its Content, and the text inside that.
// StageTwoLook::ShowRopeCount climbs two parents from a text to reach its anchor, so a change of
// depth here must be matched there.
engine::Text& StageLabel(GameObject& canvas, std::string name, engine::Transform& target, glm::vec3 offset,
                         std::string text, float size, Color color, GameObject** contentOut) {
    GameObject& anchor = ui::Element(canvas, name, {0.f, 0.f}, {0.f, 0.f}, {360.f, 110.f});
    GameObject& content = ui::Stretched(anchor, "Content");
    auto& label = anchor.AddComponent<WorldLabel>();
    label.target = target;
    label.offset = offset;
    label.content = content;
    GameObject& textObject = ui::Stretched(content, name + " Text");
    if (contentOut) {
        *contentOut = &content;
    }
    return ui::OutlinedLabel(textObject, std::move(text), size, color);
}

} // namespace game::stage

/*
 * Flattens the canvas trees into one vertex array and a list of commands in paint order. Build
 * walks each tree depth first, and enabled graphics call back into the list from Populate, so an
 * object is drawn before its children. Label commands keep a plain pointer, so the Text must live
 * until the commands have been used.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteFactory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

void UiDrawList::Clear() {
    _vertices.clear();
    _commands.clear();
}

void UiDrawList::Build(const std::vector<Canvas*>& canvases) {
    Clear();
    for (const Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled()) {
            continue;
        }
        const Transform* parent = canvas->transform().Parent();
        // Walk applies the canvas's own local transform, so only its parent's matrix is passed.
        Walk(canvas->gameObject(), parent ? parent->LocalToWorldMatrix() : glm::mat4(1.f), 1.f);
    }
}

void UiDrawList::Walk(const GameObject& object, const glm::mat4& parentToScreen, float alpha) {
    if (!object.ActiveSelf()) {
        return;
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->Enabled()) {
            // Under an inherited 0.5, a group of 0.4 gives 0.2, or 0.4 if it ignores its parents.
            alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
        }
    }
    if (alpha <= 0.f) {
        return;
    }
    const Transform& t = object.transform();
    // Read from the right: scale, rotate, move, then the parent's space.
    const glm::mat4 toScreen = glm::translate(parentToScreen, t.LocalPosition()) *
                               glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.f), t.LocalScale());
    for (const auto& component : object.Components()) {
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            graphic && graphic->Enabled()) {
            graphic->Populate(*this, toScreen, alpha);
        }
    }
    for (const Transform* child : t.Children()) {
        Walk(child->gameObject(), toScreen, alpha);
    }
}

std::vector<UiVertex>& UiDrawList::BeginTriangles(const SpritePtr& sprite) {
    _openSprite = sprite ? sprite : SpriteFactory::White();
    // EndTriangles derives the run's length from this, so callers may only append.
    _openStart = _vertices.size();
    return _vertices;
}

void UiDrawList::EndTriangles() {
    const auto count = static_cast<std::uint32_t>(_vertices.size() - _openStart);
    if (count > 0) {
        Command* last = _commands.empty() ? nullptr : &_commands.back();
        // Runs merge only when adjacent; a label in between starts a new command and so keeps the
        // paint order.
        if (last && !last->text && last->sprite->Id() == _openSprite->Id()) {
            last->count += count;
        } else {
            _commands.push_back({_openSprite, nullptr, glm::mat4(1.f), glm::vec4(1.f),
                                 static_cast<std::uint32_t>(_openStart), count});
        }
    }
    _openSprite.reset();
}

void UiDrawList::AddText(const Text& text, const glm::mat4& toScreen, glm::vec4 color) {
    _commands.push_back({nullptr, &text, toScreen, color, 0, 0});
}

} // namespace engine

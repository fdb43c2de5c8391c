#pragma once

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

namespace engine::test {

// A 540 x 960 screen with one canvas laid out at 1080 x 1920 (scale 0.5) and helpers to place images.
class UiFixture : public SceneFixture {
protected:
    UiFixture() {
        Application::SetScreenSize(540, 960);
        GameObject& go = scene().CreateObject("Canvas");
        canvas = &go.AddComponent<Canvas>();
        scaler = &go.AddComponent<CanvasScaler>();
    }
    ~UiFixture() override { Application::SetScreenSize(540, 960); }

    // An image centred at a reference-pixel position of its parent (the canvas by default).
    Image& AddImage(const char* name, glm::vec2 center, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject& go = (parent ? *parent : canvas->gameObject()).AddChild(name);
        RectTransform::Of(go).Place({0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, center, size);
        return go.AddComponent<Image>();
    }
    // Screen pixels of a reference-pixel position on the canvas.
    static glm::vec2 Screen(glm::vec2 reference) { return reference * 0.5f; }

    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

} // namespace engine::test

#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/TubeRenderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Frame cost of the GL backend at 540 x 960. Here GL is Mesa's software rasteriser (llvmpipe), so the
// figures only compare scene sizes and renderer changes with each other; a phone GPU is far faster.
namespace {

struct Gl {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::string error;
};

// One window at a time: with the game's 4x multisampling, or without.
Gl& Context(int samples) {
    static Gl gl;
    static int current = -1;
    if (current != samples) {
        gl.renderer.reset();
        gl.window.reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 0); // no X server needed
        engine::Window::Desc desc;
        desc.hidden = true;
        desc.samples = samples;
        gl.window = engine::Window::Open(desc, gl.error);
        if (gl.window) {
            gl.renderer = std::make_unique<engine::GlRenderer>(*gl.window);
        }
        current = samples;
    }
    return gl;
}

// A stage-one picture: the camera, a rope, n coins spread over the screen facing the camera (a few
// tilted), and a small UI.
void BuildScene(int coins) {
    engine::SceneManager::Reset();
    engine::Scene& scene = engine::SceneManager::CreateActiveScene("RenderBench");
    engine::GameObject& cam = scene.CreateObject("Camera");
    cam.SetTag(engine::Camera::kMainCameraTag);
    cam.transform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(7.f);
    camera.SetBackgroundGradient(engine::Color::Rgb(0x2B1B5A), engine::Color::Rgb(0x5B3FA8));

    const engine::MeshPtr coin = engine::PrimitiveMesh::Coin();
    auto gold = std::make_shared<engine::Material>(engine::Color::Rgb(0xFFC83D));
    gold->SetMetallic(0.85f);
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < coins; ++i) {
        engine::GameObject& go = scene.CreateObject("Coin");
        go.transform().SetPosition({-3.6f + 7.2f * next(), -6.5f + 13.f * next(), -1.36f});
        go.transform().SetEulerAngles({-90.f + (i % 7 == 0 ? 40.f : 0.f), 0.f, 0.f});
        go.transform().SetLocalScale(glm::vec3(0.36f));
        go.AddComponent<engine::MeshRenderer>(coin, gold);
    }
    std::vector<glm::vec3> rope;
    for (int i = 0; i <= 48; ++i) {
        const float x = -3.f + 6.f * static_cast<float>(i) / 48.f;
        rope.push_back({x, -0.5f - (1.f - x * x / 9.f), -1.36f});
    }
    scene.CreateObject("Rope").AddComponent<engine::TubeRenderer>().SetPoints(rope);

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    engine::GameObject& label = canvas.AddChild("Money");
    engine::RectTransform::Of(label).Place({1, 1}, {1, 1}, {1, 1}, {-20, -40}, {360, 90});
    label.AddComponent<engine::Text>().SetText("$1250");
    engine::GameObject& panel = canvas.AddChild("Panel");
    engine::RectTransform::Of(panel).Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {1000, 240});
    panel.AddComponent<engine::Image>().SetColor(engine::Color::White().WithAlpha(0.92f));
    engine::FrameLoop::Frame(1.f / 60.f);
}

void BM_RenderInstancedCoins(benchmark::State& state) {
    Gl& gl = Context(static_cast<int>(state.range(1)));
    if (!gl.renderer) {
        state.SkipWithError(("no GL context: " + gl.error).c_str());
        return;
    }
    BuildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        gl.renderer->Render();
        gl.renderer->Finish();
    }
    state.counters["draw_calls"] = gl.renderer->DrawCalls();
    engine::SceneManager::Reset();
}
// Arguments: coins, multisampling.
BENCHMARK(BM_RenderInstancedCoins)
    ->ArgsProduct({{0, 500, 2000}, {4, 0}})
    ->ArgNames({"coins", "samples"})
    ->Unit(benchmark::kMillisecond);

// The same scenes without drawing: what the frame loop costs the headless runner.
void BM_FrameWithoutRendering(benchmark::State& state) {
    BuildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::FrameLoop::Frame(1.f / 60.f);
    }
    engine::SceneManager::Reset();
}
BENCHMARK(BM_FrameWithoutRendering)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

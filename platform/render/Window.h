#pragma once

#include "platform/graphics/Letterbox.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace engine {

// The game's window with its GL context: OpenGL ES 3.0 where the driver offers it, else desktop GL 3.3
// core; 4x multisampling when available. The game's screen is a letterbox of a fixed aspect on its back
// buffer, or the whole of it. Its events are read by SdlEventReader.
class Window {
public:
    struct Desc {
        std::string title = "Coin Cascade";
        int width = 540;
        int height = 960;
        bool hidden = false;
        bool resizable = true;
        int samples = 4;
        // The screen's width over height: a window of another shape shows it centred between bars.
        // 0 fills the window.
        float aspect = 0.f;
    };

    // Null when no window or context can be made (no display, no GL); error says why. SDL's offscreen
    // driver, a window nobody sees, is taken for a hidden window or when SDL_VIDEODRIVER asks for it,
    // never in place of a missing display.
    static std::unique_ptr<Window> Open(const Desc& desc, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 DrawableSize() const;
    glm::ivec2 Size() const;
    // Where the game's screen sits on the back buffer.
    Letterbox Screen() const;
    bool IsGles() const;
    int Samples() const;
    // "OpenGL ES 3.2 Mesa ..." and the renderer's name.
    const std::string& GlVersion() const;
    const std::string& GlRenderer() const;
    // Entry-point lookup for the GL backend.
    static void* ProcAddress(const char* name);

    void Swap();

private:
    Window();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine

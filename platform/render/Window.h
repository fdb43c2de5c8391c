#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace engine {

// The game's window with its GL context: OpenGL ES 3.0 where the driver offers it, else desktop GL 3.3
// core; 4x multisampling when available. It feeds pointer events to Input and tells Application about
// resizes, going to the background and quit requests.
class Window {
public:
    struct Desc {
        std::string title = "Coin Cascade";
        int width = 540;
        int height = 960;
        bool hidden = false;
        bool resizable = true;
        int samples = 4;
    };

    // Null when no window or context can be made (no display, no GL); error says why.
    static std::unique_ptr<Window> Open(const Desc& desc, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 DrawableSize() const;
    glm::ivec2 Size() const;
    bool IsGles() const;
    int Samples() const;
    // "OpenGL ES 3.2 Mesa ..." and the renderer's name.
    const std::string& GlVersion() const;
    const std::string& GlRenderer() const;
    // Entry-point lookup for the GL backend.
    static void* ProcAddress(const char* name);

    // Reads pending window events (pointers into Input's queue).
    void PollEvents();
    void Swap();

private:
    Window();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine

/*
 * Opens an SDL window with a GL context and answers questions about its size, screen area and
 * driver. Open starts SDL's video and event subsystems, rejects an unrequested offscreen driver,
 * then runs TryCreate over a list of configurations until one succeeds. The handles and the
 * driver's answers stay in Impl, which the member functions read, so they rely on an object that
 * Open has returned. Teardown runs in Impl's destructor, in the reverse order of creation.
 */
#include "platform/render/Window.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <fmt/format.h>

namespace engine {
namespace {

constexpr unsigned kGlString = 0x1F02;   // GL_VERSION
constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

struct Attempt {
    bool es;
    int samples;
};

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool es = false;
    int samples = 0;
    std::string version;
    std::string renderer;
    float aspect = 0.f;
    bool videoStarted = false;

    // Copes with a partly opened window: when Open gives up early, both handles are still null and
    // just the subsystems are released. The context goes before its window, and video shuts down
    // last because both depend on it.
    ~Impl() {
        if (context) {
            SDL_GL_DeleteContext(context);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        if (videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
    }

    // On success both handles are set; on failure both are null and error is filled, so the next
    // attempt starts clean and leaks nothing.
    bool TryCreate(const Desc& desc, Attempt attempt, std::string& error) {
        // GL attributes are global to SDL and are read when the window and context are created, so
        // they are reset and set again before each attempt.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            attempt.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attempt.samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attempt.samples);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        flags |= desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
        flags |= desc.resizable ? SDL_WINDOW_RESIZABLE : 0;
        window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  desc.width, desc.height, flags);
        if (!window) {
            error = SDL_GetError();
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            // The message is copied before the window is destroyed, since later SDL calls may
            // overwrite it.
            error = SDL_GetError();
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        es = attempt.es;
        // Replaces the requested sample count with the one SDL reports for the context, which may
        // differ.
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
        using GetString = const unsigned char* (*)(unsigned);
        // glGetString needs a current context, which SDL_GL_CreateContext has just provided. It
        // may return null, and a std::string must not be built from null.
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            const unsigned char* v = getString(kGlString);
            const unsigned char* r = getString(kGlRenderer);
            version = v ? reinterpret_cast<const char*>(v) : "";
            renderer = r ? reinterpret_cast<const char*>(r) : "";
        }
        return true;
    }
};

Window::Window() : _impl(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const Desc& desc, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = fmt::format("cannot start video: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->_impl->videoStarted = true;
    w->_impl->aspect = desc.aspect;
    // With no display to reach, SDL falls back to drawing offscreen: a run nobody could see or play.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen =
        driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    // SDL_GetHint also sees the SDL_VIDEODRIVER environment variable; null or empty means no
    // driver was requested.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (offscreen && !desc.hidden && (asked == nullptr || *asked == '\0')) {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are unset or cannot be reached); --headless runs "
                "without one, SDL_VIDEODRIVER=offscreen draws to no screen";
        return nullptr;
    }
    std::string lastError;
    // Order is preference: with 4 samples requested, ES with 4, ES with 0, desktop GL with 4, then
    // desktop GL with 0. ES without multisampling thus beats desktop GL with it.
    const Attempt attempts[] = {{true, desc.samples}, {true, 0}, {false, desc.samples}, {false, 0}};
    for (const Attempt& attempt : attempts) {
        if ((attempt.samples == 0 || desc.samples > 0) && w->_impl->TryCreate(desc, attempt, lastError)) {
            SDL_GL_SetSwapInterval(0); // the runner paces frames itself
            const glm::ivec2 drawable = w->DrawableSize();
            const Letterbox screen = w->Screen();
            Application::SetScreenSize(screen.size.x, screen.size.y);
            Log::Info("window: {} x {} px, {} ({}), {} samples", drawable.x, drawable.y, w->_impl->version,
                      w->_impl->renderer, w->_impl->samples);
            return w;
        }
    }
    error = fmt::format("cannot create a GL ES 3.0 or GL 3.3 context ({}; video driver {})", lastError,
                        SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
    return nullptr;
}

// Size in pixels, which on a high-DPI display can exceed Size(): a 540 x 960 window at 2x scale
// has 1080 x 1920.
glm::ivec2 Window::DrawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(_impl->window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::Size() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_impl->window, &w, &h);
    return {w, h};
}

bool Window::IsGles() const {
    return _impl->es;
}
int Window::Samples() const {
    return _impl->samples;
}
const std::string& Window::GlVersion() const {
    return _impl->version;
}
const std::string& Window::GlRenderer() const {
    return _impl->renderer;
}
// Computed afresh from the current drawable size, so it follows a resize.
Letterbox Window::Screen() const {
    return Letterbox::Fit(DrawableSize(), _impl->aspect);
}
void* Window::ProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// The back buffer's contents are undefined after the swap, so read the frame's pixels before
// calling this.
void Window::Swap() {
    SDL_GL_SwapWindow(_impl->window);
}

} // namespace engine

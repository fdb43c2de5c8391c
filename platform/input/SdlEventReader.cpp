/*
 * Drains SDL's event queue once per Poll and routes it: quit and pause go to Application, pointer
 * events to Input in screen pixels. Refresh supplies the surface geometry used for that
 * conversion, so it runs before the first event is read.
 */
#include "platform/input/SdlEventReader.h"

#include "platform/core/Application.h"
#include "platform/input/Input.h"

#include <SDL.h>

namespace engine {

SdlEventReader::SdlEventReader(std::function<PointerSurface()> surface) : _surface(std::move(surface)) {
    // Stops SDL from reporting a mouse press a second time as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1"); // synthesised mice are marked and dropped
}

void SdlEventReader::Refresh() {
    _current = _surface();
    // A minimised window may report no pixels; the screen keeps its last size then.
    if (_current.screen.size.x > 0 && _current.screen.size.y > 0) {
        Application::SetScreenSize(_current.screen.size.x, _current.screen.size.y);
    }
}

void SdlEventReader::Poll() {
    Refresh();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            Application::Quit(0);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Application::pausing.Raise(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::pausing.Raise(false);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Done in the middle of the queue so that pointer events after the resize are
                // converted with the new sizes.
                Refresh();
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                Application::pausing.Raise(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                Application::pausing.Raise(false);
            }
            break;
        default:
            if (auto pointer = _pointers.Translate(e, _current.windowSize, _current.drawableSize)) {
                pointer->position = _current.screen.ToScreen(pointer->position);
                // A press on a bar is dropped, but moves and releases pass wherever they land, so
                // a drag that leaves the screen still gets its release.
                if (pointer->type != PointerEventType::Down || _current.screen.Contains(pointer->position)) {
                    Input::PushEvent(*pointer);
                }
            }
            break;
        }
    }
}

} // namespace engine

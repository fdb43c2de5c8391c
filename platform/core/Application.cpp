/*
 * Keeps process-wide settings in static members and passes requests on to the system. A new screen
 * size or a request to quit is stored before its event is raised, so listeners read the new
 * values.
 */
#include "platform/core/Application.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {

std::string Application::Version() { return COIN_VERSION; }

bool Application::IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// Computed once, on the first call, so the data directory has to be set before that; a later
// change has no effect. If the file can't be read, machine stays empty.
const std::string& Application::DeviceUniqueIdentifier() {
    static const std::string id = [] {
        std::string machine;
        std::ifstream("/etc/machine-id") >> machine;
        // Hash so that the raw machine identifier never leaves the process.
        const std::size_t h = std::hash<std::string>{}("coin-cascade:" + machine + ":" + _dataDirectory);
        return fmt::format("{:016x}", h);
    }();
    return id;
}

void Application::SetScreenSize(int width, int height) {
    if (width == _screenWidth && height == _screenHeight) {
        return;
    }
    _screenWidth = width;
    _screenHeight = height;
    screenResized.Raise(width, height);
}

bool Application::OpenURL(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web || url.find_first_of(" \t\r\n\"'`") != std::string_view::npos) {
        Log::Warning("OpenURL refused an address that is not a plain web address");
        return false;
    }
    // Comes after the check, so a headless run refuses the same addresses.
    if (_headless) {
        Log::Info("OpenURL (headless): {}", url);
        return true;
    }
    // The view need not end in a null character, and argv needs writable, terminated text.
    std::string address(url);
#if defined(__EMSCRIPTEN__)
    // In a page: a new tab, without a handle back to the game.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
    return true;
#else
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    // Success means only that the program was started; its exit status is not looked at.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("OpenURL: no browser could be started");
        return false;
    }
    // xdg-open hands the address over and exits; reap it so no zombie stays behind.
    std::thread([pid] {
        // waitpid blocks until the child exits, hence the separate thread.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

// The latest exit code wins, but quitting is raised once until Reset. Setting the flag first keeps
// a listener that calls Quit from raising it again.
void Application::Quit(int exitCode) {
    _exitCode = exitCode;
    if (!_quitRequested) {
        _quitRequested = true;
        quitting.Raise();
    }
}

// The data directory, headless flag and event listeners are kept, and screenResized is not raised.
void Application::Reset() {
    _targetFrameRate = 60;
    _screenWidth = 540;
    _screenHeight = 960;
    _quitRequested = false;
    _exitCode = 0;
    _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
}

} // namespace engine

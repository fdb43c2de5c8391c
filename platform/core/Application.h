#pragma once

#include "platform/core/Event.h"

#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the app and the device, and the app's own switches.
class Application {
public:
    static RuntimePlatform Platform() { return RuntimePlatform::LinuxPlayer; }
    static bool IsMobilePlatform() { return false; }
    static std::string Version();
    static bool IsDevelopmentBuild();
    // Stable per device and data directory; never the raw machine identifier.
    static const std::string& DeviceUniqueIdentifier();
    static NetworkReachability InternetReachability() { return _reachability; }
    static void SetInternetReachability(NetworkReachability r) { _reachability = r; }

    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    static int ScreenWidth() { return _screenWidth; }
    static int ScreenHeight() { return _screenHeight; }
    static void SetScreenSize(int width, int height);

    static const std::string& DataDirectory() { return _dataDirectory; }
    static void SetDataDirectory(std::string dir) { _dataDirectory = std::move(dir); }
    static bool IsHeadless() { return _headless; }
    static void SetHeadless(bool headless) { _headless = headless; }

    // Opens an http(s) address in the system's browser, without a shell; anything else is refused.
    // Returns whether it was handed over.
    static bool OpenURL(std::string_view url);
    static void Quit(int exitCode = 0);
    static bool QuitRequested() { return _quitRequested; }
    static int ExitCode() { return _exitCode; }

    static inline Event<> quitting;
    static inline Event<bool> pausing; // true when the app goes to the background
    static inline Event<int, int> screenResized;

    static void Reset();

private:
    static inline NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline int _targetFrameRate = 60;
    static inline int _screenWidth = 540;
    static inline int _screenHeight = 960;
    static inline std::string _dataDirectory;
    static inline bool _headless = false;
    static inline bool _quitRequested = false;
    static inline int _exitCode = 0;
};

} // namespace engine

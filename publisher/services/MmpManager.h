#pragma once

#include "publisher/services/BaseManager.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

// The attribution manager: sends named events to every attribution service registered with it (here
// the local attribution log). Events sent before the services are initialised wait for it.
class MmpManager : public BaseManager {
public:
    static constexpr std::string_view Service = "attribution";

    void Initialize();
    bool IsInitialized() const { return _initialized; }
    void SendEvent(std::string_view name);
    // Runs at once when initialised already, else when the services report it.
    void WhenInitialized(std::function<void()> callback);

    void Awake() override;
    void Start() override;

private:
    void Deliver(std::string_view name) const;

    bool _initialized = false;
    std::vector<std::string> _pendingEvents;
    std::vector<std::function<void()>> _onInitialized;
};

} // namespace Vantor

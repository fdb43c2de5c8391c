#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace Vantor {

// Creates the publisher's service hub once per launch, before the first scene loads, from the app
// resource "VTManager", and keeps it for the whole run.
class VTBootstrapper {
public:
    static constexpr std::string_view ResourceName = "VTManager";

    // Registers the hub's template (unless one is registered already) and the start-up hook.
    static void Install();
    // The start-up hook: builds the hub in the scene kept across loads.
    static void ExecuteVTManager();
    // The hub's template: the hub and its services.
    static void BuildHub(engine::GameObject& root);
};

} // namespace Vantor

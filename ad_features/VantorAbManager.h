#pragma once

#include "ad_features/VantorAbData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace Vantor {

class VTManager;

// Shows the player's A/B test group and its values on a developer label.
class VantorAbManager : public engine::Component {
public:
    static constexpr const char* Delay90 = "Delay90";
    static constexpr const char* Delay120 = "Delay120";
    static constexpr const char* Control = "Control";

    std::vector<VantorAbData> abDataSource; // one entry per group name
    engine::Ref<engine::Text> devLogText;

    // The entry of the player's group: "Delay90", else "Delay120", else "Control".
    VantorAbData ActiveTestData(VTManager* hub) const;
    void DevLog();
    // The label text for one entry.
    static std::string DevLogText(const VantorAbData& data);

    void Start() override;
};

} // namespace Vantor

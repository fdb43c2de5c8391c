#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Vantor {

// One cross-promotion video advert as the publisher's server describes it.
struct AdJson {
    std::string game_key;
    int game_id = 0;
    int video_id = 0;
    int device_id = 0;
    std::string link;
    std::string video;
    std::string name;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdJson, game_key, game_id, video_id, device_id, link, video, name)

} // namespace Vantor

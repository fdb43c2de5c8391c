#pragma once

#include <string>

namespace Vantor {

// One paid impression as the analytics session keeps it.
struct AdRevenueRecord {
    float revenue = 0.f;
    std::string country_code;
    std::string network_name;
    std::string ad_unit_id;
    std::string network_placement;
    std::string placement;
    std::string creative_id;
};

} // namespace Vantor

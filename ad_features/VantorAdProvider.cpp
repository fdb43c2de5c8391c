#include "ad_features/VantorAdProvider.h"

namespace Vantor {

void VantorAdProvider::Awake() {
    if (!instance) {
        instance = this;
    }
}

void VantorAdProvider::ShowReward(const std::function<void(bool)>& callback) {
    if (callback) {
        callback(false);
    }
}

} // namespace Vantor

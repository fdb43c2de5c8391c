#pragma once

#include "platform/core/Ref.h"
#include "publisher/services/BaseManager.h"

namespace Vantor {

// The full-screen no-internet screen: shown exactly while the device reports no network.
class NoInternetManager : public BaseManager {
public:
    engine::Ref<engine::GameObject> canvas;

    void CheckInternet();

    void Awake() override;
};

} // namespace Vantor

#pragma once

#include "publisher/services/BaseManager.h"

#include <string>

namespace Vantor {

// The request service: obtains the advertising identifier and stores it in the publisher store.
class RequestManager : public BaseManager {
public:
    std::string AdvertisingId();

    void Awake() override;
    void Start() override;
};

} // namespace Vantor

#include "platform/store/DeviceStore.h"

#include <stdexcept>

namespace engine {

std::unique_ptr<KeyValueStore>& DeviceStore::Slot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

KeyValueStore& DeviceStore::Get() {
    if (!Slot()) {
        throw std::logic_error("The device store is not installed");
    }
    return *Slot();
}

} // namespace engine

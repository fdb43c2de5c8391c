#pragma once

#include "platform/core/Random.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <string>
#include <utility>

namespace framework_test {

// A scene fixture with an empty memory store and a fixed random seed.
class FrameworkFixture : public engine::test::SceneFixture {
protected:
    FrameworkFixture() {
        engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>());
        engine::Random::SetSeed(20240611);
    }
    ~FrameworkFixture() override {
        // Objects go first: their OnDestroy may still reach the store.
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }

    engine::KeyValueStore& store() { return engine::DeviceStore::Get(); }

    // Creates an object and lets fill add and configure its components before any of them wakes, the
    // way a scene builder sets editor fields.
    template <typename Fill> engine::GameObject& Build(std::string name, Fill&& fill) {
        scene().BeginBuild();
        engine::GameObject& object = scene().CreateObject(std::move(name));
        try {
            fill(object);
        } catch (...) {
            scene().EndBuild();
            throw;
        }
        scene().EndBuild();
        return object;
    }
};

} // namespace framework_test

#pragma once

#include "platform/core/SceneManager.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/ProgressionAnalytics.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "publisher/services/VTBootstrapper.h"
#include "publisher/services/VTConfig.h"
#include "publisher/services/VTManager.h"
#include "tests/support/SceneFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace publisher_test {

// A scene fixture with an empty memory store, an empty analytics log and the publisher's hub template
// at hand.
class PublisherFixture : public engine::test::SceneFixture {
protected:
    PublisherFixture() {
        engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>());
        engine::AnalyticsLog::Clear();
        engine::ProgressionAnalytics::Reset();
        Vantor::VTManager::testBuildOverride.reset();
        Vantor::BaseManager::isQuitting = false;
    }
    ~PublisherFixture() override {
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
        engine::AnalyticsLog::Clear();
        Vantor::VTManager::testBuildOverride.reset();
    }

    engine::KeyValueStore& store() { return engine::DeviceStore::Get(); }

    // Builds the hub template into the active scene; configure may change the configuration or add to
    // the tree before anything wakes.
    Vantor::VTManager& BuildHub(const std::function<void(engine::GameObject&, Vantor::VTConfig&)>& configure = {}) {
        scene().BeginBuild();
        engine::GameObject& root = scene().CreateObject("VTManager");
        Vantor::VTBootstrapper::BuildHub(root);
        auto* hub = root.GetComponent<Vantor::VTManager>();
        if (configure) {
            configure(root, hub->vtConfig());
        }
        scene().EndBuild();
        return *hub;
    }

    // A launch of the app: the previous hub goes, a new one is built and runs its first frame.
    Vantor::VTManager& Launch() {
        if (Vantor::VTManager* old = Vantor::VTManager::instance.Get()) {
            engine::Destroy(old->gameObject());
            Step();
        }
        Vantor::VTManager& hub = BuildHub();
        Step();
        return hub;
    }

    // Names of the events one service wrote, in order.
    static std::vector<std::string> Events(std::string_view service) {
        std::vector<std::string> names;
        for (const auto& line : engine::AnalyticsLog::Lines()) {
            if (line.at("service") == service) {
                names.push_back(line.at("name").get<std::string>());
            }
        }
        return names;
    }
    static int Count(std::string_view service, std::string_view name) {
        int n = 0;
        for (const std::string& event : Events(service)) {
            n += event == name ? 1 : 0;
        }
        return n;
    }
};

} // namespace publisher_test

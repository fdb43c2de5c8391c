#include "framework/launch/FirstRunController.h"

#include "tests/framework/FrameworkFixture.h"

#include <optional>

namespace Controllers {
namespace {

class FirstRunControllerTest : public framework_test::FrameworkFixture {};

TEST_F(FirstRunControllerTest, WipesTheStoreOnlyWhileTheMarkerIsMissing) {
    const struct {
        const char* what;
        bool marked;
        bool wiped;
    } cases[] = {{"fresh install of this save format", false, true}, {"later start", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store().DeleteAll();
        // Values of the studio, the publisher and a package, as an older build leaves them.
        store().SetString("level_number", "5");
        store().SetInt("VT_PLAYER_LAUNCH_COUNT1", 3);
        store().SetFloat("package.volume", 0.5f);
        if (c.marked) {
            store().SetInt(FirstRunController::FirstRunKey, 1);
        }
        Build("FirstRun", [](engine::GameObject& object) { object.AddComponent<FirstRunController>(); });

        EXPECT_EQ(store().HasKey("level_number"), !c.wiped);
        EXPECT_EQ(store().HasKey("VT_PLAYER_LAUNCH_COUNT1"), !c.wiped);
        EXPECT_EQ(store().HasKey("package.volume"), !c.wiped);
        EXPECT_EQ(store().GetInt(FirstRunController::FirstRunKey), std::optional<int>(1))
            << "the marker sits in the store's own integer slot";
        EXPECT_EQ(FirstRunController::FirstRunKey, "first-run-v1.1.2");
    }
}

TEST_F(FirstRunControllerTest, WorksWhenCreatedSoThatItPrecedesEveryStartOfTheRun) {
    store().SetString("level_number", "5");
    bool sawOldData = true;
    struct Reader : engine::Component {
        bool* saw = nullptr;
        void Start() override { *saw = engine::DeviceStore::Get().HasKey("level_number"); }
    };
    Build("Scene", [&](engine::GameObject& object) {
        object.AddChild("Reader").AddComponent<Reader>().saw = &sawOldData;
        object.AddChild("FirstRun").AddComponent<FirstRunController>();
    });
    Step();
    EXPECT_FALSE(sawOldData);
}

} // namespace
} // namespace Controllers

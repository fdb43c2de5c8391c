/*
 * Checks that FirstRunController clears the whole device store when its marker key is missing,
 * sets the marker, and leaves the store alone on later starts. The wipe happens while the
 * component is being created, ahead of the first frame. Because the publisher's hub keeps its
 * launch counter and first-start time in the same store, the last test runs both together, through
 * a first launch and the one after it.
 */
#include "framework/launch/FirstRunController.h"

#include "publisher/services/VTBootstrapper.h"
#include "publisher/services/VTManager.h"
#include "tests/framework/FrameworkFixture.h"

#include "platform/core/SceneManager.h"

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

        // The three values sit in a text, an integer and a float slot, so the wipe is seen to
        // reach all three kinds.
        EXPECT_EQ(store().HasKey("level_number"), !c.wiped);
        EXPECT_EQ(store().HasKey("VT_PLAYER_LAUNCH_COUNT1"), !c.wiped);
        EXPECT_EQ(store().HasKey("package.volume"), !c.wiped);
        EXPECT_EQ(store().GetInt(FirstRunController::FirstRunKey), std::optional<int>(1))
            << "the marker sits in the store's own integer slot";
        // Pins the marker's text. After a change of key, existing installs would count as unmarked
        // and lose their data at the next start.
        EXPECT_EQ(FirstRunController::FirstRunKey, "first-run-v1.1.2");
    }
}

TEST_F(FirstRunControllerTest, WorksWhenCreatedSoThatItPrecedesEveryStartOfTheRun) {
    store().SetString("level_number", "5");
    // Starts as true, so the test also fails if the reader's Start does not run.
    bool sawOldData = true;
    struct Reader : engine::Component {
        bool* saw = nullptr;
        void Start() override { *saw = engine::DeviceStore::Get().HasKey("level_number"); }
    };
    Build("Scene", [&](engine::GameObject& object) {
        // The reader is created first, which would let it see the old value if the wipe waited for
        // Start. The saw pointer is set after AddComponent returns, which is early enough because
        // Start runs in the later Step.
        object.AddChild("Reader").AddComponent<Reader>().saw = &sawOldData;
        object.AddChild("FirstRun").AddComponent<FirstRunController>();
    });
    Step();
    EXPECT_FALSE(sawOldData);
}

TEST_F(FirstRunControllerTest, TheFirstLaunchOfAnInstallIsCountedAsOneWhateverTheWipeFollows) {
    const struct {
        const char* what;
        bool hubStartedBeforeTheWipe;
        int staleLaunchCount; // left by an older save format; 0: none
    } cases[] = {{"fresh install", false, 0},
                 {"the hub's first frame ran before the launch scene", true, 0},
                 {"an older save format's counters", false, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ResetEngine plays the part of a process restart. Stored values outlive it, as the second
        // launch below relies on, so a fresh install needs the DeleteAll as well.
        engine::test::ResetEngine();
        store().DeleteAll();
        if (c.staleLaunchCount > 0) {
            store().SetInt("VT_PLAYER_LAUNCH_COUNT1", c.staleLaunchCount);
            // A recognisably old time: the later check for more than 1000 proves that the first
            // start was written anew and not carried over.
            store().SetInt("TIMESTAMP1", 1000);
        }
        // Start-up order: the hub before the first scene, then the launch scene with the wipe.
        Vantor::VTBootstrapper::Install();
        Vantor::VTBootstrapper::ExecuteVTManager();
        engine::SceneManager::CreateActiveScene("Launch", 0);
        if (c.hubStartedBeforeTheWipe) {
            // One frame lets the hub start before the wipe. The launch must still end up counted
            // as one afterwards.
            Step();
        }
        Build("FirstRun", [](engine::GameObject& object) { object.AddComponent<FirstRunController>(); });
        Step();
        // With the stale counter of 7 left in place, this launch would go on to 8.
        EXPECT_EQ(store().GetInt("VT_PLAYER_LAUNCH_COUNT1"), std::optional<int>(1));
        EXPECT_TRUE(Vantor::VTManager::instance->IsFirstTimeAppLaunched());
        const std::optional<int> firstStart = store().GetInt("TIMESTAMP1");
        // Stops the test here if the value is missing, since the next line dereferences the
        // optional.
        ASSERT_TRUE(firstStart) << "the first start survives the wipe";
        EXPECT_GT(*firstStart, 1000);

        // The next launch: the marker is there, nothing is wiped, the count goes on.
        engine::test::ResetEngine();
        Vantor::VTBootstrapper::Install();
        Vantor::VTBootstrapper::ExecuteVTManager();
        engine::SceneManager::CreateActiveScene("Launch", 0);
        Build("FirstRun", [](engine::GameObject& object) { object.AddComponent<FirstRunController>(); });
        Step();
        EXPECT_EQ(store().GetInt("VT_PLAYER_LAUNCH_COUNT1"), std::optional<int>(2));
        // The first-start time belongs to the install, so a second launch raises the counter and
        // leaves the time as it was.
        EXPECT_EQ(store().GetInt("TIMESTAMP1"), firstStart);
    }
}

} // namespace
} // namespace Controllers

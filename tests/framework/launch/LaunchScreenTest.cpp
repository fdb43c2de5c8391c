/*
 * Runs LaunchScreen in a build list of two scenes and measures on the engine clock how it fades
 * the logo in, holds it, fades it out and then lets the game scene take over. A probe notes when
 * the launch scene's first frame starts, a sceneLoaded handler notes when scene 1 arrives, and the
 * difference is the time under test. Launch has to run first, because the logo and screen pointers
 * are filled in while the scene is being built.
 */
#include "framework/launch/LaunchScreen.h"

#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "tests/framework/FrameworkFixture.h"

#include <optional>
#include <vector>

namespace Keystone::Scripts::Launch {
namespace {

// Notes when the launch scene's first frame began.
class FirstFrameProbe : public engine::Component {
public:
    // Static, so that the test can read it without a pointer to a component that the scene builder
    // creates. Launch sets it back to -1 for each run.
    static inline double startedAt = -1.0;
    void Start() override { startedAt = engine::Time::timeAsDouble(); }
};

// Durations are in seconds. With no ease given, the fades follow the out-quad curve.
struct Timing {
    float fadeIn, hold, fadeOut;
    std::optional<engine::Ease> ease;
};

class LaunchScreenTest : public framework_test::FrameworkFixture {
protected:
    // Builds the launch scene (0) and an empty scene 1, and loads the launch scene; its first frame is
    // the next one.
    void Launch(const Timing& timing) {
        engine::SceneManager::SetBuildList({
            {"Launch",
             [this, timing](engine::Scene& s) {
                 s.CreateObject("Probe").AddComponent<FirstFrameProbe>();
                 logo = &s.CreateObject("Logo").AddComponent<engine::Image>();
                 screen = &s.CreateObject("LaunchScreen").AddComponent<LaunchScreen>();
                 screen->logo = logo;
                 screen->fadeInTime = timing.fadeIn;
                 screen->delayTime = timing.hold;
                 screen->fadeOutTime = timing.fadeOut;
                 screen->ease = timing.ease;
             }},
            {"Game", [](engine::Scene&) {}},
        });
        FirstFrameProbe::startedAt = -1.0;
        // switchedAt is not reset here, so a test that launches more than once must set it back to
        // -1 itself, or RunUntilSwitch returns at once.
        _loaded = engine::SceneManager::sceneLoaded.Add([this](engine::Scene& s) {
            if (s.BuildIndex() == 1) {
                switchedAt = engine::Time::timeAsDouble();
            }
        });
        engine::SceneManager::LoadScene(0);
        Step();
        // A failed ASSERT leaves just this helper and not the calling test.
        ASSERT_EQ(engine::SceneManager::ActiveScene().Name(), "Launch");
    }

    // Frames until the game scene is active (at most 10 s).
    void RunUntilSwitch() {
        // A negative switchedAt means that the switch has not happened. After a timeout it stays
        // at -1, which the caller can check.
        for (int i = 0; i < 400 && switchedAt < 0.0; ++i) {
            Step();
        }
    }

    engine::Image* logo = nullptr;
    LaunchScreen* screen = nullptr;
    double switchedAt = -1.0;

private:
    engine::Subscription _loaded;
};

TEST_F(LaunchScreenTest, TheGameSceneComesInThreeTenthsOfASecondAfterTheLogoAnimation) {
    // The expected time is the sum of the three durations plus 0.3 s, for example 0.2 + 0.4 + 0.1
    // + 0.3 = 1.0.
    const struct {
        Timing timing;
        double expected;
    } cases[] = {{{0.5f, 1.f, 0.5f, {}}, 2.3},
                 {{0.f, 0.f, 0.f, {}}, 0.3},
                 {{0.2f, 0.4f, 0.1f, engine::Ease::Linear}, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        switchedAt = -1.0;
        Launch(c.timing);
        RunUntilSwitch();
        ASSERT_GT(switchedAt, 0.0);
        const double elapsed = switchedAt - FirstFrameProbe::startedAt;
        // The small tolerance absorbs float rounding in the durations. Together with the upper
        // bound of one frame, it pins the switch to the first frame at or after the expected time.
        EXPECT_GE(elapsed, c.expected - 1e-4) << "never before the animation and its 0.3 s";
        EXPECT_LT(elapsed, c.expected + FrameDelta()) << "in the first frame allowed";
        EXPECT_EQ(engine::SceneManager::ActiveScene().BuildIndex(), 1);
        engine::test::ResetEngine();
        engine::SceneManager::CreateActiveScene("Test");
    }
}

TEST_F(LaunchScreenTest, TheLogoFadesInStaysAndFadesOutWhileTheLoadWaits) {
    Launch({0.5f, 1.f, 0.5f, {}});
    EXPECT_EQ(logo->Color(), engine::Color(255.f, 255.f, 255.f, 0.f)) << "white-tinted and invisible";
    Step();
    ASSERT_NE(screen->SceneLoader(), nullptr);
    // Kept in a local, as it is asked again after the switch to scene 1.
    const auto loader = screen->SceneLoader();
    EXPECT_FALSE(loader->allowSceneActivation);

    StepSeconds(0.25f);
    // Out-quad at half time gives 1 - (1 - 0.5)² = 0.75, where a linear fade would give 0.5.
    EXPECT_NEAR(logo->Color().a, 0.75f, 1e-3f) << "the default ease (out-quad) halfway";
    StepSeconds(0.25f);
    EXPECT_EQ(logo->Color(), engine::Color(255.f, 255.f, 255.f, 1.f));
    // Now 1.4 s in, and the hold lasts until 0.5 + 1.0 = 1.5 s.
    StepSeconds(0.9f);
    EXPECT_EQ(logo->Color().a, 1.f) << "held for delayTime";
    EXPECT_FALSE(loader->IsDone());
    EXPECT_FLOAT_EQ(loader->Progress(), 0.9f) << "loaded, waiting for activation";
    // Now 2.05 s in: the fade-out ended at 2.0 s, and the switch is not due before 2.3 s.
    StepSeconds(0.65f);
    EXPECT_EQ(logo->Color(), engine::Color(255.f, 255.f, 255.f, 0.f));
    EXPECT_EQ(engine::SceneManager::ActiveScene().BuildIndex(), 0) << "the 0.3 s after the animation";

    RunUntilSwitch();
    EXPECT_TRUE(loader->IsDone());
}

TEST_F(LaunchScreenTest, BothFadesUseTheChosenEase) {
    Launch({0.5f, 0.f, 0.5f, engine::Ease::Linear});
    Step();
    StepSeconds(0.25f);
    EXPECT_NEAR(logo->Color().a, 0.5f, 1e-3f);
    // With no hold the fade-out starts at 0.5 s, so 0.75 s is its midpoint. Out-quad would show
    // 0.75 and 0.25 at these two points.
    StepSeconds(0.5f);
    EXPECT_NEAR(logo->Color().a, 0.5f, 1e-3f);
}

} // namespace
} // namespace Keystone::Scripts::Launch

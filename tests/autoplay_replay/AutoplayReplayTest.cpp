#include "app/Recording.h"
#include "app/Replayer.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace app_test {
namespace {

// `coin-cascade --headless --autoplay --levels 3 --seed 7 --record` on a fresh store: the bot plays the
// same three levels on every build, to the same state hashes and level lines. A suite of its own, since
// the bot then joins every game scene of the process.
TEST(AutoplayReplay, TheSeededBotPlaysTheSameThreeLevels) {
    const app::Recording recording = app::ReadRecording(COIN_AUTOPLAY_GOLDEN);
    ASSERT_TRUE(recording.autoplay);
    ASSERT_EQ(recording.lines.size(), 3u);
    engine::test::ResetEngine();
    app::ReplaySettings settings;
    settings.printLines = false;
    const app::ReplayResult result = app::PlayRecording(recording, settings);
    engine::test::ResetEngine();
    EXPECT_TRUE(result.matched) << result.message;
    EXPECT_EQ(result.lines, recording.lines);
}

} // namespace
} // namespace app_test

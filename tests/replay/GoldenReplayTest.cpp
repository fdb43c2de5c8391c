#include "app/Recording.h"
#include "app/Replayer.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

namespace app_test {
namespace {

// A window run of a player: a rewarded and two interstitial ads, a hint, taps on the machine, holds and
// drags over the doors through level one, an upgrade bought in level two. scripts/record-golden writes
// it anew after a deliberate change to the game.
app::Recording Golden() { return app::ReadRecording(COIN_REPLAY_GOLDEN); }

// The recording up to `frames`, as if the run had stopped there.
app::Recording Prefix(app::Recording recording, std::uint64_t frames) {
    std::erase_if(recording.inputs, [&](const app::RecordedInput& i) { return i.frame > frames; });
    std::erase_if(recording.hashes, [&](const app::RecordedHash& h) { return h.frame > frames; });
    std::erase_if(recording.lines, [&](const app::RecordedLine& l) { return l.frame > frames; });
    recording.frames = frames;
    return recording;
}

app::ReplayResult Play(const app::Recording& recording, app::ReplaySettings settings = {}) {
    engine::test::ResetEngine();
    settings.printLines = false;
    app::ReplayResult result = app::PlayRecording(recording, settings);
    engine::test::ResetEngine();
    return result;
}

TEST(GoldenReplay, PlaysToEveryRecordedHashAndLevelLine) {
    const app::Recording golden = Golden();
    ASSERT_FALSE(golden.lines.empty());
    ASSERT_FALSE(golden.inputs.empty());
    const app::ReplayResult result = Play(golden);
    EXPECT_TRUE(result.matched) << result.message;
    EXPECT_EQ(result.framesPlayed, golden.frames);
    EXPECT_EQ(result.lines, golden.lines);
}

TEST(GoldenReplay, StopsAtTheFirstFrameThatDiffersAndNamesIt) {
    app::Recording recording = Prefix(Golden(), 400);
    ASSERT_GE(recording.hashes.size(), 10u);
    app::RecordedHash& changed = recording.hashes[6];
    changed.hash ^= 1;
    const app::ReplayResult result = Play(recording);
    EXPECT_FALSE(result.matched);
    ASSERT_TRUE(result.departedAt.has_value());
    EXPECT_EQ(*result.departedAt, changed.frame);
    EXPECT_EQ(result.framesPlayed, changed.frame) << "the replay stops there";
    EXPECT_NE(result.message.find("at frame " + std::to_string(changed.frame)), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("last agreeing hash was at frame " + std::to_string(recording.hashes[5].frame)),
              std::string::npos)
        << result.message;
}

TEST(GoldenReplay, ALevelLineThatDiffersFailsTheReplay) {
    // A level the replay does not complete where the recording says one was.
    app::Recording recording = Prefix(Golden(), 120);
    recording.lines = {{100, "level 1 complete: coins=1 earned=$1 money=$11 sim=2.5s"}};
    const app::ReplayResult result = Play(recording);
    EXPECT_FALSE(result.matched);
    EXPECT_NE(result.message.find("level line 1 is nothing"), std::string::npos) << result.message;
}

TEST(GoldenReplay, RefusesAnotherVersionOrOtherDesignerData) {
    app::Recording version = Golden();
    version.version = "0.0.0-other";
    EXPECT_THROW(app::Replayer::CheckBuild(version), app::ReplayRefused);
    app::Recording data = Golden();
    data.dataHash ^= 1;
    try {
        app::Replayer::CheckBuild(data);
        ADD_FAILURE() << "other designer data were accepted";
    } catch (const app::ReplayRefused& e) {
        EXPECT_NE(std::string(e.what()).find("--assets"), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(app::Replayer::CheckBuild(Golden()));
}

// Re-recording plays the same input and writes what this build makes of it: on an unchanged game, the
// very hashes and pointer events of the recording.
TEST(GoldenReplay, RecordingAnewGivesTheSameRun) {
    engine::test::TempDirectory scratch("rerecord");
    const app::Recording prefix = Prefix(Golden(), 1200);
    app::ReplaySettings settings;
    settings.rerecord = scratch.Path() / "again.json";
    settings.checkBuild = false;
    settings.stopAtDeparture = false;
    Play(prefix, settings);
    const app::Recording again = app::ReadRecording(settings.rerecord);
    EXPECT_EQ(again.frames, prefix.frames);
    EXPECT_EQ(again.seed, prefix.seed);
    EXPECT_EQ(again.store, prefix.store);
    EXPECT_EQ(again.headless, prefix.headless);
    ASSERT_EQ(again.inputs.size(), prefix.inputs.size());
    for (std::size_t i = 0; i < again.inputs.size(); ++i) {
        EXPECT_EQ(again.inputs[i].frame, prefix.inputs[i].frame) << "input " << i;
        EXPECT_EQ(again.inputs[i].event.position, prefix.inputs[i].event.position) << "input " << i;
    }
    ASSERT_EQ(again.hashes.size(), prefix.hashes.size());
    for (std::size_t i = 0; i < again.hashes.size(); ++i) {
        EXPECT_EQ(again.hashes[i].frame, prefix.hashes[i].frame);
        EXPECT_EQ(again.hashes[i].hash, prefix.hashes[i].hash) << "at frame " << again.hashes[i].frame;
    }
}

} // namespace
} // namespace app_test

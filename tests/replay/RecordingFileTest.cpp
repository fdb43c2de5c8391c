/*
 * Writes a sample recording to a file and checks that reading it returns equal values, then spoils
 * the file's text in one place per case and checks that reading fails with a message naming both
 * the fault and the file. Both tests start from Sample(), and the second searches the file for the
 * exact text of several of its values, so the two must be changed together.
 */
#include "app/Recording.h"
#include "tests/support/TempDirectory.h"

#include <fstream>
#include <gtest/gtest.h>

namespace app_test {
namespace {

app::Recording Sample() {
    app::Recording r;
    r.version = "1.2.3";
    r.build = "x86_64, gcc";
    r.dataHash = 0x0123456789abcdefull;
    r.dataFiles = 13;
    // The largest unsigned 64-bit value: a double holds every whole number exactly only up to
    // 2^53, so a seed passed through one would come back changed.
    r.seed = 18446744073709551615ull;
    // As a float, 1/40 is 0.02500000037252903, the text that the zero-frame-step case looks for in
    // the file.
    r.frameDelta = 1.f / 40.f;
    r.fixedStep = 1.f / 50.f;
    r.headless = false;
    r.autoplay = true;
    r.levels = 2;
    r.taps = {"0.5,0.5@10"};
    r.ads = "fill=0.5";
    r.store = {{"level_index", app::StoredValue::Kind::Int, 3, 0.f, ""},
               {"volume", app::StoredValue::Kind::Float, 0, 0.1f, ""},
               {"currency_data", app::StoredValue::Kind::Text, 0, 0.f, "{\"currentMoney\":12.5}"}};
    // Taken from the finished store list; the edited-store case turns the stored 3 into 4 and the
    // hash no longer fits.
    r.storeHash = app::HashStoredValues(r.store);
    r.inputs = {{4, {engine::PointerEventType::Down, 0, {270.25f, 480.1f}}},
                {5, {engine::PointerEventType::Move, 1, {1.f / 3.f, 0.f}}},
                {6, {engine::PointerEventType::Up, 0, {270.25f, 480.1f}}}};
    r.resizes = {{1, 1080, 1920}};
    r.hashes = {{20, 0xffffffffffffffffull}, {27, 1}};
    r.lines = {{25, "level 1 complete: coins=3 earned=$3 money=$13 sim=0.6s"}};
    r.frames = 27;
    return r;
}

TEST(RecordingFile, KeepsEveryValueExactly) {
    engine::test::TempDirectory dir("recording");
    const app::Recording written = Sample();
    app::WriteRecording(dir.Path() / "run.json", written);
    const app::Recording read = app::ReadRecording(dir.Path() / "run.json");
    EXPECT_EQ(read.version, written.version);
    EXPECT_EQ(read.dataHash, written.dataHash);
    EXPECT_EQ(read.seed, written.seed);
    // Floats are compared for equality, not closeness: the text form must carry enough digits to
    // give back the same value, also for 1/3 and 0.1, which binary cannot hold exactly.
    EXPECT_EQ(read.frameDelta, written.frameDelta);
    EXPECT_EQ(read.fixedStep, written.fixedStep);
    EXPECT_EQ(read.headless, written.headless);
    EXPECT_EQ(read.autoplay, written.autoplay);
    EXPECT_EQ(read.levels, written.levels);
    EXPECT_EQ(read.taps, written.taps);
    EXPECT_EQ(read.ads, written.ads);
    EXPECT_EQ(read.store, written.store);
    ASSERT_EQ(read.inputs.size(), written.inputs.size());
    for (std::size_t i = 0; i < read.inputs.size(); ++i) {
        EXPECT_EQ(read.inputs[i].frame, written.inputs[i].frame);
        EXPECT_EQ(read.inputs[i].event.type, written.inputs[i].event.type);
        EXPECT_EQ(read.inputs[i].event.pointerId, written.inputs[i].event.pointerId);
        EXPECT_EQ(read.inputs[i].event.position, written.inputs[i].event.position);
    }
    ASSERT_EQ(read.resizes.size(), 1u);
    EXPECT_EQ(read.resizes[0].width, 1080);
    ASSERT_EQ(read.hashes.size(), 2u);
    EXPECT_EQ(read.hashes[0].hash, 0xffffffffffffffffull);
    EXPECT_EQ(read.lines, written.lines);
    EXPECT_EQ(read.frames, written.frames);
}

TEST(RecordingFile, ABadFieldIsNamedWithTheFile) {
    engine::test::TempDirectory dir("recording");
    const std::filesystem::path file = dir.Path() / "run.json";
    app::WriteRecording(file, Sample());
    std::ifstream in(file);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        const char* says;
    };
    // The text to find must match the writer's spacing: a space follows the colon in top-level
    // fields but not in store entries. Removing the version takes its comma along, so the file
    // stays valid JSON and the missing field is what gets reported.
    const std::vector<Case> cases = {
        {"a seed as a number", "\"seed\": \"18446744073709551615\"", "\"seed\": 7", "'seed' must be text"},
        {"a negative seed", "\"seed\": \"18446744073709551615\"", "\"seed\": \"-1\"", "'seed' must be a whole"},
        {"no version", "\"version\": \"1.2.3\",", "", "'version' is missing"},
        {"a later format", "\"format\": 1", "\"format\": 2", "this build reads format 1"},
        {"an edited store", "\"value\":3", "\"value\":4", "does not match its store_hash"},
        {"an unknown pointer event", "\"down\"", "\"press\"", "'inputs[0]' must name down, up or move"},
        {"a short hash", "\"ffffffffffffffff\"", "\"ffff\"", "'hashes[0]' must be [frame, 16 hex digits]"},
        {"a zero frame step", "\"frame_delta\": 0.02500000037252903", "\"frame_delta\": 0",
         "'frame_delta' must be above 0"},
        {"not JSON", "{", "", "is not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = good;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        // The temporary stream is closed at the end of this statement, so the whole text is in the
        // file before it is read back.
        std::ofstream(file, std::ios::trunc) << text;
        try {
            app::ReadRecording(file);
            ADD_FAILURE() << "accepted";
        } catch (const app::RecordingError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace app_test

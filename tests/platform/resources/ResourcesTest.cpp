/*
 * Checks how asset names become files under a root folder, how whole folders are loaded, and what
 * the errors say. The fixture makes a temporary asset folder, points the process-wide root at it,
 * and puts the old root back afterwards; tests write their files there before loading them. The
 * default root is tested without the fixture, by changing an environment variable and restoring
 * it.
 */
#include "platform/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::HasSubstr;

// The root is shared by the whole process, so tests that use this fixture can't run in parallel
// threads of one process.
class ResourcesTest : public testing::Test {
protected:
    ResourcesTest() {
        // mkdtemp needs the six trailing X's and overwrites them in place with the name it picked,
        // so the string must be writable and is read again afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "resources-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        _temp = pattern;
        // The folder has to be called assets, because the expected file names start with it, as in
        // assets/Levels/levels.json.
        _root = _temp / "assets";
        std::filesystem::create_directories(_root);
        // The trailing slash is a harder input: std::filesystem gives such a path an empty
        // filename(), yet reported names must still begin with assets.
        Resources::SetRoot(_root.string() + "/");
    }
    ~ResourcesTest() override {
        Resources::SetRoot(_previousRoot);
        // With an error code, remove_all doesn't throw on a file system error, which would end the
        // program if it escaped this destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_temp, ignored);
    }

    void Write(const std::filesystem::path& relative, std::string_view text) {
        // An ofstream doesn't create folders, so the parents come first. The stream is a
        // temporary, so the file is flushed and closed before Write returns.
        std::filesystem::create_directories((_root / relative).parent_path());
        std::ofstream(_root / relative, std::ios::binary) << text;
    }

    // Initialised before the constructor body runs, so it holds the root from before SetRoot.
    std::filesystem::path _previousRoot = Resources::Root();
    std::filesystem::path _temp;
    std::filesystem::path _root;
};

TEST_F(ResourcesTest, LoadsJsonAndTextByName) {
    Write("Levels/levels.json", R"({"levels": [1, 2]})");
    Write("Tutorial/hint.txt", "Tap to drop coins\n");
    Write("Tutorial/credits.md", "# Credits");

    EXPECT_EQ(Resources::LoadJson("Levels/levels")["levels"][1], 2);
    EXPECT_EQ(Resources::LoadJson("Levels/levels.json"), Resources::LoadJson("Levels/levels"));
    EXPECT_EQ(Resources::LoadText("Tutorial/hint"), "Tap to drop coins\n");
    EXPECT_EQ(Resources::LoadText("Tutorial/hint.txt"), "Tap to drop coins\n");
    // A name with an extension of its own is taken as it stands; .txt is added only to a bare
    // name.
    EXPECT_EQ(Resources::LoadText("Tutorial/credits.md"), "# Credits");

    DataReader levels = Resources::ReadJson("Levels/levels");
    EXPECT_EQ(levels.File(), "assets/Levels/levels.json");
    EXPECT_EQ(levels.Array("levels")[0].AsInt(), 1);
}

TEST_F(ResourcesTest, LoadAllJsonReturnsEveryFileBelowTheFolderSortedByName) {
    Write("Levels/level02.json", "2");
    Write("Levels/level01.json", "1");
    Write("Levels/Stage/level03.json", "3");
    Write("Levels/notes.txt", "not data");
    Write("Other/level00.json", "0");

    std::vector<std::string> seen;
    for (const JsonAsset& asset : Resources::LoadAllJson("Levels")) {
        seen.push_back(asset.name + " " + asset.file + " " + asset.data.dump());
    }
    // ElementsAre checks order and count, so notes.txt and the Other folder must be absent. Names
    // sort by character code: the capital S of Stage comes before the small l of level01, which
    // puts the subfolder first.
    EXPECT_THAT(seen, testing::ElementsAre("Levels/Stage/level03 assets/Levels/Stage/level03.json 3",
                                           "Levels/level01 assets/Levels/level01.json 1",
                                           "Levels/level02 assets/Levels/level02.json 2"));
}

TEST_F(ResourcesTest, FailuresNameTheFile) {
    Write("Levels/broken.json", "{\n  \"rows\": [1, 2,\n  ]\n}");
    Write("Bad/a.json", "{}");
    // The closing brace breaks the literal tru. It is the 14th character but the 15th byte, as è
    // takes two bytes in UTF-8, so the expected column 14 counts characters.
    Write("Bad/b.json", "{\"pièce\": tru}");
    struct Case {
        std::function<void()> load;
        const char* message;
    };
    // One broken file fails the whole folder load, even though a.json parses. Names that leave the
    // root or are absolute are refused as names, so their messages quote the name as given and not
    // an asset path.
    const Case cases[] = {
        {[] { Resources::LoadJson("Levels/missing"); }, "assets/Levels/missing.json: file not found"},
        {[] { Resources::LoadJson("Levels"); }, "assets/Levels.json: file not found"},
        {[] { Resources::LoadJson("Levels/broken"); },
         "assets/Levels/broken.json: line 3, column 3: syntax error while parsing value - unexpected ']'"},
        {[] { Resources::LoadAllJson("Bad"); }, "assets/Bad/b.json: line 1, column 14: syntax error"},
        {[] { Resources::LoadAllJson("Nowhere"); }, "assets/Nowhere: folder not found"},
        {[] { Resources::LoadText("Tutorial/missing"); }, "assets/Tutorial/missing.txt: file not found"},
        {[] { Resources::LoadJson("../outside"); }, "'../outside': not an asset name"},
        {[] { Resources::LoadText("/etc/hostname"); }, "'/etc/hostname': not an asset name"},
    };
    for (const Case& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << "no error, expected: " << c.message;
        } catch (const DataError& error) {
            // A substring is enough, since the parser's own wording may follow the part that
            // matters.
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

// Another asset folder comes from the environment; an unset or empty variable leaves the built-in one.
TEST(ResourcesDefaultRoot, ComesFromTheEnvironmentOrIsTheBuiltInFolder) {
    const char* before = std::getenv("COIN_ASSETS");
    // Copied at once, because setenv and unsetenv may invalidate the pointer from getenv. After
    // this, before only tells whether the variable was set.
    const std::string saved = before ? before : "";
    struct Case {
        const char* value; // nullptr: unset
        std::filesystem::path expected;
    };
    const std::filesystem::path builtIn = std::filesystem::path(COIN_ASSETS_DIR);
    // The last case expects the trailing slash to be dropped; paths compare element by element, so
    // a slash left at the end would make them differ.
    const std::vector<Case> cases = {
        {nullptr, builtIn},
        {"", builtIn},
        {"/tmp/designer-copy", "/tmp/designer-copy"},
        {"/tmp/designer-copy/", "/tmp/designer-copy"},
    };
    for (const Case& c : cases) {
        if (c.value) {
            setenv("COIN_ASSETS", c.value, 1);
        } else {
            unsetenv("COIN_ASSETS");
        }
        EXPECT_EQ(Resources::DefaultRoot(), c.expected) << (c.value ? c.value : "(unset)");
    }
    // A variable that was unset is removed again, not left empty, so the environment ends as it
    // began.
    if (before) {
        setenv("COIN_ASSETS", saved.c_str(), 1);
    } else {
        unsetenv("COIN_ASSETS");
    }
}

} // namespace
} // namespace engine

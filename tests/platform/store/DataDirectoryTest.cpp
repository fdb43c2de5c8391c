/*
 * Checks which data directory is chosen from the environment and how directories are created on
 * disk. The choice is tested by setting HOME and XDG_DATA_HOME for a scope, and the creation by
 * making real paths in a temporary directory and reading back their modes or the error text.
 * Environment and umask belong to the whole process, so each test puts back what it changed.
 */
#include "platform/store/DataDirectory.h"

#include "platform/store/StoreError.h"

#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

using engine::test::TempDirectory;


// Sets or unsets a variable for the scope, restoring what was there.
class ScopedEnv {
public:
    // The old value is copied before Apply runs, because setenv may invalidate the pointer from
    // getenv. The name is kept as a bare pointer and must outlive this object, as a string literal
    // does.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _previous = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(_previous); }

private:
    // No value removes the variable, while an empty string leaves it set but empty; the cases
    // below need both.
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(_name, value->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    const char* _name;
    std::optional<std::string> _previous;
};

TEST(DataDirectoryTest, DefaultFollowsXdgDataHomeOnlyWhenAbsolute) {
    struct Case {
        std::optional<std::string> xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/xdg/data/coin-cascade"},
        {std::nullopt, "/home/player/.local/share/coin-cascade"},
        {"", "/home/player/.local/share/coin-cascade"},
        {"relative/data", "/home/player/.local/share/coin-cascade"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DefaultDataDirectory(), c.expected);
    }
}

TEST(DataDirectoryTest, CreatesMissingParentsPrivately) {
    TempDirectory root;
    // A umask may strip even the owner's bits; the player's directories must still come out 0700.
    mode_t previous = umask(0277);
    // Under this umask a directory requested as 0700 comes out as 0500, in which an ordinary owner
    // cannot create the next level. Each mode therefore has to be corrected before going deeper.
    CreateDataDirectory(root.Path() / "a" / "b" / "c");
    CreateDataDirectory(root.Path() / "a" / "b" / "c"); // existing is fine
    // Restored ahead of the checks, since a failed ASSERT_EQ leaves the test at once.
    umask(previous);
    for (const char* sub : {"a", "a/b", "a/b/c"}) {
        struct stat info {};
        ASSERT_EQ(stat((root.Path() / sub).c_str(), &info), 0) << sub;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << sub;
        EXPECT_EQ(info.st_mode & 07777, 0700u) << sub;
    }
}

TEST(DataDirectoryTest, FileInTheWayFailsNamingBoth) {
    TempDirectory root;
    std::ofstream(root.Path() / "file") << "x";
    for (const char* target : {"file", "file/data"}) {
        SCOPED_TRACE(target);
        try {
            CreateDataDirectory(root.Path() / target);
            ADD_FAILURE() << "created a directory over a file";
        } catch (const StoreError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr((root.Path() / target).string()));
            // For "file/data" the message must name the target and also the file that blocks it.
            // The closing quote keeps the longer path from matching here.
            EXPECT_THAT(error.what(), testing::HasSubstr("'" + (root.Path() / "file").string() + "'"));
            EXPECT_THAT(error.what(), testing::HasSubstr("Not a directory"));
        }
    }
}

} // namespace
} // namespace engine

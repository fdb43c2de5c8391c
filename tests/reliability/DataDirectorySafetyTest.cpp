/*
 * Checks which data directories SqliteStore agrees to open and where it puts prefs.db. The first
 * test prepares a bad directory or file under a fresh temporary root, opens the store on the
 * root's data folder and expects a StoreError that gives both the path and the reason. The second
 * opens stores by odd relative names, so it first moves the process into the temporary root, then
 * looks for the file on disk and reads the value back through a second store.
 */
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreError.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::test::TempDirectory;
using testing::HasSubstr;

// Changes the working directory for the scope, so relative data directories land in a temporary one.
class ScopedWorkingDirectory {
public:
    // The old directory is read in the initializer list, before the body changes it; otherwise the
    // destructor would return to the new one.
    explicit ScopedWorkingDirectory(const fs::path& path) : _previous(fs::current_path()) {
        fs::current_path(path);
    }
    ~ScopedWorkingDirectory() { fs::current_path(_previous); }

private:
    fs::path _previous;
};

TEST(DataDirectorySafetyTest, UnsafeDirectoriesAndLinkedFilesAreRefusedNamingThePath) {
    // Only root can give a file to another user; elsewhere those cases are left out.
    const auto giveAway = [](const fs::path& path) { return lchown(path.c_str(), 4242, 4242) == 0; };
    const struct Case {
        const char* what;
        // Prepares <root>/data and returns the path the error must name, or nothing to leave the case out.
        std::function<std::optional<fs::path>(const fs::path& root)> prepare;
        const char* reason;
    } cases[] = {
        {"directory of another user",
         [&](const fs::path& root) -> std::optional<fs::path> {
             fs::create_directory(root / "data");
             // The mode is set separately because the umask cuts the mode create_directory asks
             // for. With 0700 the owner is the one thing wrong here.
             chmod((root / "data").c_str(), 0700);
             return giveAway(root / "data") ? std::optional(root / "data") : std::nullopt;
         },
         "another user"},
        {"prefs.db of another user",
         [&](const fs::path& root) -> std::optional<fs::path> {
             fs::create_directory(root / "data");
             chmod((root / "data").c_str(), 0700);
             // SQLite takes a zero-length file for an empty database, so the content gives no
             // cause for refusal.
             std::ofstream(root / "data" / "prefs.db") << "";
             return giveAway(root / "data" / "prefs.db") ? std::optional(root / "data" / "prefs.db")
                                                         : std::nullopt;
         },
         "another user"},
        {"directory writable by others",
         [](const fs::path& root) {
             fs::create_directory(root / "data");
             // Needs chmod as well: under a umask of 022 the new directory would be 0755, writable
             // by its owner alone.
             chmod((root / "data").c_str(), 0777);
             return root / "data";
         },
         "writable by"},
        {"directory writable by its group",
         [](const fs::path& root) {
             fs::create_directory(root / "data");
             chmod((root / "data").c_str(), 0770);
             return root / "data";
         },
         "writable by"},
        {"prefs.db is a symbolic link",
         [](const fs::path& root) {
             fs::create_directory(root / "data");
             chmod((root / "data").c_str(), 0700);
             std::ofstream(root / "elsewhere.db") << "";
             fs::create_symlink(root / "elsewhere.db", root / "data" / "prefs.db");
             return root / "data" / "prefs.db";
         },
         "symbolic link"},
        {"prefs.db-wal is a symbolic link",
         [](const fs::path& root) {
             fs::create_directory(root / "data");
             chmod((root / "data").c_str(), 0700);
             // The test does not make the target, so the link dangles. Opening the log through it
             // would create elsewhere-wal, which is looked for after the open.
             fs::create_symlink(root / "elsewhere-wal", root / "data" / "prefs.db-wal");
             return root / "data" / "prefs.db-wal";
         },
         "symbolic link"},
        {"prefs.db-shm is a dangling symbolic link",
         [](const fs::path& root) {
             fs::create_directory(root / "data");
             chmod((root / "data").c_str(), 0700);
             fs::create_symlink(root / "missing", root / "data" / "prefs.db-shm");
             return root / "data" / "prefs.db-shm";
         },
         "symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
#ifdef __EMSCRIPTEN__
        // The browser's file system has one user and no modes to speak of: only links are refused there.
        if (std::string_view(c.reason) != "symbolic link") {
            continue;
        }
#endif
        TempDirectory root;
        chmod(root.Path().c_str(), 0700);
        const std::optional<fs::path> named = c.prepare(root.Path());
        if (!named) {
            continue;
        }
        // The constructor itself must throw. An exception of another type is not caught here and
        // fails the test.
        try {
            SqliteStore store(root.Path() / "data");
            ADD_FAILURE() << "the store opened";
        } catch (const StoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr(named->string()));
            EXPECT_THAT(e.what(), HasSubstr(c.reason));
        }
        EXPECT_FALSE(fs::exists(root.Path() / "elsewhere-wal")) << "nothing is created through a link";
        // Made by the prefs.db link case alone. It starts empty, so a single byte in it must have
        // come through the link.
        if (fs::exists(root.Path() / "elsewhere.db")) {
            EXPECT_EQ(fs::file_size(root.Path() / "elsewhere.db"), 0u) << "the link's target is untouched";
        }
    }
}

TEST(DataDirectorySafetyTest, NamesAreFilePathsNeverUrisAndDotDotLeavesNoStrayDirectory) {
    // The store's file is prefs.db below the given name. Read as a URI, the first path would be
    // file:other.db with the parameters mode=memory and x=/prefs.db: a database in memory, its
    // suffix swallowed. In the second, the directory a does not exist and must not be created on
    // the way to b.
    const struct Case {
        const char* what;
        const char* given;    // relative to the working directory
        const char* expected; // where prefs.db must end up, relative to it
    } cases[] = {
        {"a URI-like name", "file:other.db?mode=memory&x=", "file:other.db?mode=memory&x=/prefs.db"},
        {"a path through a missing directory", "a/../b", "b/prefs.db"},
        {"a trailing slash and dot", "c/./", "c/prefs.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory root;
        // Declared after root, so it is destroyed first and the process has left the directory
        // before root goes.
        ScopedWorkingDirectory cwd(root.Path());
        {
            // Closed at the end of this block, so the value read back below has to come from the
            // file.
            SqliteStore store(c.given);
            store.SetString("level_number", "4");
        }
        EXPECT_TRUE(fs::is_regular_file(root.Path() / c.expected));
        EXPECT_EQ(SqliteStore(c.given).GetString("level_number"), "4") << "the value went to another file";
        EXPECT_FALSE(fs::exists(root.Path() / "other.db")) << "the name was read as a URI";
        EXPECT_FALSE(fs::exists(root.Path() / "a")) << "a stray directory was made";
    }
}

} // namespace
} // namespace engine

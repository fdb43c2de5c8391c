// A full disk in the middle of play: nothing committed is lost, nothing written since is dropped, and
// everything is saved once there is room. And which commits are synced to the disk.
#include "platform/store/DeviceStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreTransaction.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDirectory.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

using engine::test::LogCapture;
using engine::test::TempDirectory;

// SQLite's own file system with a switch: while the disk is full, every write to a file fails the way
// the system's does when it has no room. It also counts the syncs. Files keep the real methods otherwise.
class TestDisk {
public:
    // Makes the shim SQLite's default file system, so stores opened from now on use it without
    // being told. The shim itself is built once per process; registering it again only makes it
    // the default once more.
    TestDisk() {
        static const bool registered = Register();
        static_cast<void>(registered);
        sqlite3_vfs_register(&Shim(), 1);
    }
    // The switch is static and outlives the object, so it is cleared here, or the next test would
    // start with a full disk.
    ~TestDisk() {
        Full() = false;
        sqlite3_vfs_register(Real(), 1);
    }
    TestDisk(const TestDisk&) = delete;
    TestDisk& operator=(const TestDisk&) = delete;

    void SetFull(bool full) { Full() = full; }
    // Counts over the whole process and is never reset, so a test compares it with a value it read
    // earlier.
    static int& Syncs() {
        static int syncs = 0;
        return syncs;
    }

private:
    // Static because SQLite calls plain functions, which carry no pointer to a TestDisk.
    static bool& Full() {
        static bool full = false;
        return full;
    }
    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    static sqlite3_vfs& Shim() {
        static sqlite3_vfs shim{};
        return shim;
    }
    // The database and its journal files open with different methods; each gets its copy.
    struct Methods {
        const sqlite3_io_methods* real = nullptr;
        sqlite3_io_methods shim{};
    };
    // Open files point into this array, so its entries must keep their addresses for as long as a
    // file may be open.
    static std::array<Methods, 4>& Wrapped() {
        static std::array<Methods, 4> wrapped;
        return wrapped;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (Full()) {
            return SQLITE_FULL;
        }
        // The file points at a shim inside one of the slots, and that address leads back to the
        // real methods.
        for (const Methods& methods : Wrapped()) {
            if (&methods.shim == file->pMethods) {
                return methods.real->xWrite(file, data, amount, offset);
            }
        }
        return SQLITE_IOERR_WRITE;
    }

    static int Sync(sqlite3_file* file, int flags) {
        // Counted before the real call, so a sync that fails is counted as well.
        ++Syncs();
        for (const Methods& methods : Wrapped()) {
            if (&methods.shim == file->pMethods) {
                return methods.real->xSync(file, flags);
            }
        }
        return SQLITE_IOERR_FSYNC;
    }

    // Lets the real file system open the file, then swaps its method table for the wrapped copy. A
    // table seen for the first time takes the next free slot and a known one finds its slot again:
    // two files that share a table both use slot 0, and a file with another table gets slot 1.
    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        const int opened = Real()->xOpen(Real(), name, file, flags, outFlags);
        if (opened != SQLITE_OK || file->pMethods == nullptr) {
            return opened;
        }
        for (Methods& methods : Wrapped()) {
            if (methods.real == nullptr) {
                methods.real = file->pMethods;
                // The whole table is copied and two entries replaced, so locking, reading and the
                // rest go straight to the real methods.
                methods.shim = *file->pMethods;
                methods.shim.xWrite = &Write;
                methods.shim.xSync = &Sync;
            }
            if (methods.real == file->pMethods) {
                file->pMethods = &methods.shim;
                return opened;
            }
        }
        ADD_FAILURE() << "more kinds of files than the test disk can wrap";
        return opened;
    }

    static bool Register() {
        // The default must be looked up before the shim takes its place, or the shim would find
        // itself and Open would call itself without end. The copy also keeps the real file
        // object's size, which SQLite needs to reserve room for it.
        Real() = sqlite3_vfs_find(nullptr);
        Shim() = *Real();
        Shim().zName = "full-disk";
        Shim().pNext = nullptr;
        Shim().xOpen = &Open;
        return sqlite3_vfs_register(&Shim(), 0) == SQLITE_OK;
    }
};

class SqliteStoreDiskTest : public ::testing::Test {
protected:
    // What another process reads from the file: what was committed, nothing pending.
    std::optional<std::string> Saved(const char* key) { return SqliteStore(_directory.Path()).GetString(key); }

    // Declared first, so it is in place before any store opens and goes last.
    TestDisk _disk;
    TempDirectory _directory;
    LogCapture _log;
};

TEST_F(SqliteStoreDiskTest, HeldWritesReadBackAndAreSavedWhenThereIsRoom) {
    SqliteStore game(_directory.Path(), SqliteStore::Commits::Batched);
    game.SetString("level_number", "3");
    game.Commit();

    _disk.SetFull(true);
    game.SetString("level_number", "4");
    {
        StoreTransaction together(game);
        game.SetString("money", "50");
        game.SetString("speed", "2");
    }
    ASSERT_NO_THROW(game.Commit()) << "a full disk does not end play";
    EXPECT_EQ(game.UnsavedCause(), "the disk is full");
    EXPECT_EQ(game.GetString("level_number"), "4") << "the game reads what it wrote";
    EXPECT_EQ(Saved("level_number"), "3") << "the file keeps its last commit";
    EXPECT_FALSE(Saved("money"));
    try {
        // The exception leaves the scope and drops the 999. The 50 from the earlier transaction is
        // itself still unsaved and must survive that.
        StoreTransaction dropped(game);
        game.SetString("money", "999");
        throw std::runtime_error("the purchase failed");
    } catch (const std::runtime_error&) {
    }
    game.SetString("coins", "7");
    game.Commit();

    _disk.SetFull(false);
    // A synced commit tries the disk at once, without waiting for the retry interval that holds
    // back ordinary commits.
    game.CommitSynced();
    EXPECT_FALSE(game.UnsavedCause());
    EXPECT_EQ(Saved("level_number"), "4");
    EXPECT_EQ(Saved("money"), "50") << "a dropped transaction stays dropped";
    EXPECT_EQ(Saved("speed"), "2");
    EXPECT_EQ(Saved("coins"), "7");

    // The frame's own commits try again too, a few seconds apart.
    _disk.SetFull(true);
    game.SetString("level_number", "5");
    game.Commit();
    ASSERT_TRUE(game.UnsavedCause());
    // With no interval the very next Commit may try again, so the test need not wait for seconds.
    game.SetRetryInterval(std::chrono::milliseconds(0));
    _disk.SetFull(false);
    game.Commit();
    EXPECT_FALSE(game.UnsavedCause());
    EXPECT_EQ(Saved("level_number"), "5");
}

TEST_F(SqliteStoreDiskTest, ClosingWhileTheDiskIsFullKeepsTheLastCommitAndSaysWhatWasLost) {
    {
        // The inner scope closes the store while the disk is still full, which is its last chance
        // to save. One key was written since the last commit, hence "1 change" in the log.
        SqliteStore game(_directory.Path(), SqliteStore::Commits::Batched);
        game.SetString("level_number", "3");
        game.Commit();
        _disk.SetFull(true);
        game.SetString("level_number", "4");
        game.Commit();
    }
    EXPECT_TRUE(_log.Contains("prefs.db: 1 change could not be saved: the disk is full", LogLevel::Error));
    _disk.SetFull(false);
    EXPECT_EQ(Saved("level_number"), "3");
    for (const auto& entry : std::filesystem::directory_iterator(_directory.Path())) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << "the file is sound";
    }
}

TEST_F(SqliteStoreDiskTest, AWriteCommittedOnItsOwnReportsTheFullDisk) {
    // Without Batched each write is committed by itself, so the failure comes out of SetString
    // instead of being held. The store is opened before the disk fills, so opening is not what
    // fails.
    SqliteStore tool(_directory.Path());
    _disk.SetFull(true);
    try {
        tool.SetString("level_number", "4");
        FAIL() << "the write did not report the full disk";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("prefs.db"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("the disk is full"), std::string::npos) << e.what();
    }
}

TEST_F(SqliteStoreDiskTest, TheGameIsToldOnceEachTimeSavingStartsFailing) {
    DeviceStore::Install(std::make_unique<SqliteStore>(_directory.Path(), SqliteStore::Commits::Batched));
    std::vector<std::string> told;
    Subscription listening = DeviceStore::savingHeld.Add([&](const std::string& cause) { told.push_back(cause); });

    _disk.SetFull(true);
    // Three failing frames in a row must raise a single notice.
    for (int frame = 0; frame < 3; ++frame) {
        DeviceStore::Get().SetInt("frame", frame);
        DeviceStore::Commit();
    }
    EXPECT_EQ(told, std::vector<std::string>{"the disk is full"});
    _disk.SetFull(false);
    // This save succeeds and ends the first failure, so the next failing commit is news again and
    // brings the count to two.
    DeviceStore::CommitSynced();
    _disk.SetFull(true);
    DeviceStore::Get().SetInt("frame", 4);
    DeviceStore::Commit();
    EXPECT_EQ(told.size(), 2u);
    // Room is made before the store is taken down, as frame 4 is still held in it, and the store
    // goes before the directory does.
    _disk.SetFull(false);
    DeviceStore::Uninstall();
}

// Batched commits reach the log unsynced, which survives the process being killed; a synced commit also
// survives a power cut, and inside a transaction it waits for the transaction's end.
TEST_F(SqliteStoreDiskTest, OnlySyncedCommitsSyncTheLogAndNeverHalfATransaction) {
    SqliteStore game(_directory.Path(), SqliteStore::Commits::Batched);
    game.SetString("money", "1");
    game.Commit();
    // Read after the first commit, so syncs made while the file was being set up do not count.
    const int before = TestDisk::Syncs();
    game.SetString("money", "2");
    game.Commit();
    EXPECT_EQ(TestDisk::Syncs(), before) << "a frame's commit";
    {
        StoreTransaction together(game);
        game.SetString("level_index", "2");
        // Asked for halfway through, the sync is put off: no sync happens and another reader sees
        // nothing yet.
        game.CommitSynced();
        EXPECT_EQ(TestDisk::Syncs(), before);
        EXPECT_FALSE(Saved("level_index"));
        game.SetString("level_number", "3");
    }
    // The end of the transaction makes the one sync that was asked for, and it covers level_number
    // too, which was written after the request.
    EXPECT_EQ(TestDisk::Syncs(), before + 1);
    EXPECT_EQ(Saved("level_index"), "2");
    EXPECT_EQ(Saved("level_number"), "3");
}

} // namespace
} // namespace engine

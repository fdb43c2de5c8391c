// The device store commits what a frame wrote at the frame's end, and at once on quit and pause.
#include "platform/core/Application.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Writes a counter from Update, the way game code saves mid-frame.
class Saver final : public Component {
public:
    void Update() override { DeviceStore::Get().SetInt("frames", ++_frames); }

private:
    int _frames = 0;
};

class DeviceStoreCommitTest : public test::SceneFixture {
protected:
    DeviceStoreCommitTest() {
        // The members are built before this body runs, so _tool has already opened the directory
        // when the batched store is installed.
        DeviceStore::Install(std::make_unique<SqliteStore>(_directory.Path(), SqliteStore::Commits::Batched));
    }
    ~DeviceStoreCommitTest() override {
        // Runs before the members are destroyed, so the installed store is gone before its
        // directory. It must also accept a store that the test has already uninstalled.
        DeviceStore::Uninstall();
        Application::Reset();
    }

    // The cast is unchecked and relies on the constructor having installed a SqliteStore.
    SqliteStore& Game() { return static_cast<SqliteStore&>(DeviceStore::Get()); }

    test::TempDirectory _directory;
    // A second store on the same directory. It sees what the installed store has committed and
    // nothing still pending, so reading through it proves a commit.
    SqliteStore _tool{_directory.Path()};
};

TEST_F(DeviceStoreCommitTest, EachFrameEndsCommitted) {
    scene().CreateObject("saver").AddComponent<Saver>();
    Step(3);
    EXPECT_FALSE(Game().HasPendingWrites());
    EXPECT_EQ(_tool.GetInt("frames"), 3);
}

TEST_F(DeviceStoreCommitTest, QuitAndPauseCommitAtOnce) {
    struct Case {
        const char* name;
        void (*trigger)();
    };
    const Case cases[] = {
        {"going to the background", [] { Application::pausing.Raise(true); }},
        {"quitting", [] { Application::Quit(); }},
    };
    int value = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceStore::Get().SetInt("money", ++value);
        // Shows that the write is still pending. No frame is stepped in between, so the commit
        // checked below can come from the trigger alone.
        ASSERT_NE(_tool.GetInt("money"), value);
        c.trigger();
        EXPECT_FALSE(Game().HasPendingWrites());
        EXPECT_EQ(_tool.GetInt("money"), value);
    }
}

TEST_F(DeviceStoreCommitTest, UninstallingCommits) {
    DeviceStore::Get().SetString("record", "{}");
    DeviceStore::Uninstall();
    EXPECT_EQ(_tool.GetString("record"), "{}");
}

} // namespace
} // namespace engine

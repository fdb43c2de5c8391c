// A writer process is killed at a random point; every write it saw committed must be on disk afterwards,
// and a batch is there whole or not at all.
#include "platform/store/SqliteStore.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

using engine::test::TempDirectory;

constexpr int kRounds = 4;
constexpr int kWriteLimit = 1'000'000;


struct WriterCase {
    const char* name;
    SqliteStore::Commits commits;
    int writesPerFrame;
};

std::string Key(const WriterCase& c, int frame, int write) {
    return fmt::format("k{}", frame * c.writesPerFrame + write);
}

// Child side: each frame writes its keys and "last", commits, and only then reports the frame's index,
// the way the game commits once a frame. Never returns.
[[noreturn]] void WriteUntilKilled(const WriterCase& c, const std::filesystem::path& dataDir, int report) {
    try {
        SqliteStore store(dataDir, c.commits);
        for (int frame = 0; frame < kWriteLimit; ++frame) {
            for (int i = 0; i < c.writesPerFrame; ++i) {
                store.SetInt(Key(c, frame, i), frame);
            }
            store.SetString("last", std::to_string(frame));
            store.Commit();
            if (write(report, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) {
                _exit(3);
            }
        }
    } catch (...) {
        _exit(2);
    }
    _exit(1);
}

// Parent side: the forked writer and the read end of its report pipe; a failed check still reaps it.
class WriterProcess {
public:
    WriterProcess(const WriterCase& c, const std::filesystem::path& dataDir) {
        int fds[2];
        if (pipe(fds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            WriteUntilKilled(c, dataDir, fds[1]);
        }
        close(fds[1]);
        if (_pid < 0) {
            close(fds[0]);
            throw std::runtime_error("fork failed");
        }
        _reports = fds[0];
    }
    ~WriterProcess() {
        if (_pid > 0) {
            Kill();
        }
        close(_reports);
    }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    // False once the writer is gone and every report has been read.
    bool NextReport(int& index) {
        char* out = reinterpret_cast<char*>(&index);
        std::size_t got = 0;
        while (got < sizeof index) {
            ssize_t n = read(_reports, out + got, sizeof index - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Returns the wait status.
    int Kill() {
        kill(_pid, SIGKILL);
        int status = 0;
        while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _pid = 0;
        return status;
    }

private:
    pid_t _pid = 0;
    int _reports = -1;
};

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        result = sqlite3_step(statement) == SQLITE_ROW
                     ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                     : sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return result;
}

unsigned Seed() {
    if (const char* fixed = std::getenv("COIN_TEST_SEED")) {
        return static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
    }
    return std::random_device{}();
}

class SqliteStoreDurabilityTest : public testing::TestWithParam<WriterCase> {};

TEST_P(SqliteStoreDurabilityTest, EveryCommittedWriteSurvivesSigkill) {
    const WriterCase& c = GetParam();
    const unsigned seed = Seed();
    SCOPED_TRACE(fmt::format("seed {} (set COIN_TEST_SEED to replay)", seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> reportsBeforeKill(50, 500);
    std::uniform_int_distribution<int> jitterMicroseconds(0, 999);

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        TempDirectory directory;
        const int killAfter = reportsBeforeKill(random);
        WriterProcess writer(c, directory.Path());

        int reported = 0;
        int index = 0;
        while (reported < killAfter && writer.NextReport(index)) {
            ASSERT_EQ(index, reported);
            ++reported;
        }
        // Land the kill anywhere inside the next frame, not just after a report.
        usleep(static_cast<useconds_t>(jitterMicroseconds(random)));
        int status = writer.Kill();
        // Reports already in the pipe were sent after their commits returned: they count too.
        while (writer.NextReport(index)) {
            ASSERT_EQ(index, reported);
            ++reported;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended by itself, status " << status << ", after " << reported << " frames";
        ASSERT_GE(reported, killAfter);

        EXPECT_EQ(IntegrityCheck(directory.Path() / "prefs.db"), "ok");
        SqliteStore store(directory.Path());
        for (int frame = 0; frame < reported; ++frame) {
            for (int i = 0; i < c.writesPerFrame; ++i) {
                ASSERT_EQ(store.GetInt(Key(c, frame, i)), frame)
                    << "write " << i << " of frame " << frame << " of " << reported << " lost";
            }
        }
        const int last = std::stoi(store.GetString("last", "-1"));
        EXPECT_GE(last, reported - 1);
        if (c.commits == SqliteStore::Commits::Batched) {
            // The kill may land after a commit and before its report, never inside a batch.
            int present = 0;
            for (int i = 0; i < c.writesPerFrame; ++i) {
                present += store.HasKey(Key(c, reported, i)) ? 1 : 0;
            }
            EXPECT_TRUE(present == 0 || present == c.writesPerFrame)
                << present << " of frame " << reported << "'s writes were kept";
            EXPECT_EQ(last, present == 0 ? reported - 1 : reported);
            EXPECT_FALSE(store.HasKey(Key(c, reported + 1, 0)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commits, SqliteStoreDurabilityTest,
                         testing::Values(WriterCase{"EachWrite", SqliteStore::Commits::EachWrite, 1},
                                         WriterCase{"BatchOf16", SqliteStore::Commits::Batched, 16}),
                         [](const testing::TestParamInfo<WriterCase>& info) { return info.param.name; });

} // namespace
} // namespace engine

/*
 * Checks that a store behind ForwardingStore acts as if used directly, and that the Written hook
 * runs once for each write that took effect. A counting subclass wraps a real SQLite store, and
 * the test watches that inner store to see commits and transactions arrive.
 */
#include "platform/store/ForwardingStore.h"

#include "platform/store/SqliteStore.h"
#include "tests/support/TempDirectory.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

class CountingStore final : public ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    int written = 0;

private:
    void Written() override { ++written; }
};

// The wrapped store is the device file with batched commits: what the wrapper fails to pass on
// (a commit, a transaction's end) stays pending there.
TEST(ForwardingStore, PassesEveryCallOnAndReportsEachWriteThatHappened) {
    test::TempDirectory directory;
    auto file = std::make_unique<SqliteStore>(directory.Path(), SqliteStore::Commits::Batched);
    // Taken before the move, since the pointer is empty afterwards; the reference is good only
    // while the wrapper keeps the store.
    const SqliteStore& inner = *file;
    CountingStore store(std::move(file));

    store.SetInt("coins", 3);
    store.SetString("name", "x");
    store.DeleteKey("name");
    EXPECT_THROW(store.SetFloat("speed", std::nanf("")), std::invalid_argument);
    // Two sets and one delete make three; the NaN was refused with an exception before it could
    // count.
    EXPECT_EQ(store.written, 3) << "the refused write is not reported";
    EXPECT_EQ(store.GetInt("coins", 0), 3);
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_FALSE(store.HasKey("speed"));

    store.Commit();
    EXPECT_FALSE(inner.HasPendingWrites()) << "the commit reached the file";

    store.BeginTransaction();
    store.SetInt("coins", 4);
    store.Commit();
    EXPECT_TRUE(inner.HasPendingWrites()) << "a commit waits for the transaction's end";
    store.EndTransaction(true);
    store.Commit();
    EXPECT_FALSE(inner.HasPendingWrites());
    EXPECT_EQ(store.GetInt("coins", 0), 4);
}

} // namespace
} // namespace engine

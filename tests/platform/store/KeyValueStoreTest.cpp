// Behaviour every store shares, run against the memory store and the device store alike.
#include "platform/compat/BitCast.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTransaction.h"
#include "tests/support/TempDirectory.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

using engine::test::TempDirectory;


// One store under test: the name ends up in the test's name, and open builds the store in the
// given directory, which the memory store ignores.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path&)> open;
};

// GoogleTest finds this function through the argument's namespace when it prints a parameter;
// without it the struct would be shown as raw bytes.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

class KeyValueStoreTest : public testing::TestWithParam<Backend> {
protected:
    // Declared before _store, so the directory exists when the store opens and is removed after
    // the store has been destroyed.
    TempDirectory _directory;
    std::unique_ptr<KeyValueStore> _store = GetParam().open(_directory.Path());
};

TEST_P(KeyValueStoreTest, KeysRoundTripVerbatim) {
    // Keys reach the database as bound parameters: quotes and SQL must stay plain text.
    const std::string keys[] = {
        "", "coins", "it's", "x'); DROP TABLE prefs; --", "Level %d _ *", "pièce €", std::string(1000, 'k')};
    // Each key is given its position, so "coins" holds 1 and "it's" holds 2. Everything is written
    // before anything is read, so two keys that fell together would show up as a wrong number.
    int i = 0;
    for (const std::string& key : keys) {
        _store->SetInt(key, i++);
    }
    i = 0;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(_store->HasKey(key));
        EXPECT_EQ(_store->GetInt(key), i++);
    }
    // An empty view may carry no pointer at all; it still names the empty key.
    EXPECT_EQ(_store->GetInt(std::string_view{}), 0);
    // Keys match whole and by case: "it" is just the start of "it's", and "COINS" differs from
    // "coins" in case alone.
    EXPECT_FALSE(_store->HasKey("it"));
    EXPECT_FALSE(_store->HasKey("COINS"));
}

TEST_P(KeyValueStoreTest, ValuesRoundTripExactly) {
    for (int value : {0, -1, INT_MIN, INT_MAX}) {
        _store->SetInt("int", value);
        EXPECT_EQ(_store->GetInt("int"), value);
    }
    using Limits = std::numeric_limits<float>;
    for (float value : {0.1f, -0.0f, 3.14159265f, Limits::denorm_min(), Limits::min(), Limits::max(),
                        Limits::lowest(), Limits::epsilon(), Limits::infinity(), -Limits::infinity()}) {
        _store->SetFloat("float", value);
        std::optional<float> read = _store->GetFloat("float");
        ASSERT_TRUE(read.has_value()) << value;
        // Compared bit by bit, because -0.0f equals 0.0f and a lost sign would otherwise go
        // unnoticed.
        EXPECT_EQ(engine::compat::bit_cast<std::uint32_t>(*read),
                  engine::compat::bit_cast<std::uint32_t>(value))
            << value;
    }
    // The text with a null character is built with its length, as the constructor would otherwise
    // stop after "a"; all three characters have to come back.
    const std::string texts[] = {"", "{\"money\": 12.5, \"name\": \"ñ\"}", std::string("a\0b", 3),
                                 std::string(100000, 'x')};
    for (const std::string& value : texts) {
        _store->SetString("text", value);
        EXPECT_EQ(_store->GetString("text"), value);
    }
}

TEST_P(KeyValueStoreTest, SlotHoldsOneTypeAndWritesReplaceIt) {
    _store->SetInt("slot", 7);
    // Reading a slot as another type counts as absent and converts nothing: the 7 comes back
    // neither as 7.0f nor as "7", and a given default is used instead.
    EXPECT_EQ(_store->GetFloat("slot"), std::nullopt);
    EXPECT_EQ(_store->GetString("slot"), std::nullopt);
    EXPECT_EQ(_store->GetFloat("slot", 2.5f), 2.5f);
    EXPECT_EQ(_store->GetString("slot", "none"), "none");
    EXPECT_EQ(_store->GetInt("slot", -1), 7);

    _store->SetString("slot", "seven");
    EXPECT_TRUE(_store->HasKey("slot"));
    EXPECT_EQ(_store->GetInt("slot"), std::nullopt);
    EXPECT_EQ(_store->GetString("slot"), "seven");

    // A whole number on purpose: 7.0f must remain a float and not become readable as an int.
    _store->SetFloat("slot", 7.f);
    EXPECT_EQ(_store->GetString("slot"), std::nullopt);
    EXPECT_EQ(_store->GetInt("slot"), std::nullopt);
    EXPECT_EQ(_store->GetFloat("slot"), 7.f);
}

TEST_P(KeyValueStoreTest, MissingKeysReadAsAbsent) {
    EXPECT_FALSE(_store->HasKey("missing"));
    EXPECT_EQ(_store->GetInt("missing"), std::nullopt);
    EXPECT_EQ(_store->GetInt("missing", 3), 3);
    EXPECT_EQ(_store->GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(_store->GetString("missing", "default"), "default");
}

TEST_P(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    _store->SetInt("a", 1);
    _store->SetFloat("b", 2.f);
    _store->SetString("c", "3");

    _store->DeleteKey("b");
    // Deleting an absent key does nothing and must not throw.
    _store->DeleteKey("never written");
    EXPECT_TRUE(_store->HasKey("a"));
    EXPECT_FALSE(_store->HasKey("b"));
    EXPECT_TRUE(_store->HasKey("c"));

    _store->DeleteAll();
    // The keys must stay gone once the deletion has been flushed, and the store must still take
    // new writes afterwards.
    _store->Flush();
    EXPECT_FALSE(_store->HasKey("a"));
    EXPECT_FALSE(_store->HasKey("c"));

    _store->SetInt("a", 4);
    EXPECT_EQ(_store->GetInt("a"), 4);
}

TEST_P(KeyValueStoreTest, NanIsRefusedAndKeepsTheOldValue) {
    _store->SetFloat("speed", 1.5f);
    // SQLite stores a bound NaN as NULL, so it could not be read back as a float. The refusal must
    // leave the slot as it was.
    EXPECT_THROW(_store->SetFloat("speed", std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_EQ(_store->GetFloat("speed"), 1.5f);
}

TEST_P(KeyValueStoreTest, ATransactionLeftByAnExceptionDropsOnlyItsOwnWrites) {
    // Not committed by hand, so in the batched store it can still be pending when the transaction
    // below is dropped; it must survive that.
    _store->SetString("before", "kept");
    try {
        StoreTransaction outer(*_store);
        _store->SetInt("money", 487);
        {
            // Ends normally, yet its write still belongs to the outer transaction: "level" has to
            // vanish together with "money".
            StoreTransaction inner(*_store);
            _store->SetInt("level", 2);
        }
        _store->Commit(); // a frame end inside the transaction waits for it
        // Leaving the scope through an exception is what drops the writes; the block further down
        // ends normally and keeps them, its deletion included.
        throw std::runtime_error("the purchase failed half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(_store->GetString("before"), "kept");
    EXPECT_FALSE(_store->HasKey("money"));
    EXPECT_FALSE(_store->HasKey("level"));

    {
        StoreTransaction done(*_store);
        _store->SetInt("money", 487);
        _store->DeleteKey("before");
    }
    _store->Commit();
    EXPECT_EQ(_store->GetInt("money"), 487);
    EXPECT_FALSE(_store->HasKey("before"));
}

// Runs every test above once per store. The last argument supplies the suffix of each test name,
// such as KeysRoundTripVerbatim/Memory, so the names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Backends, KeyValueStoreTest,
    testing::Values(Backend{"Memory", [](const auto&) { return std::make_unique<MemoryStore>(); }},
                    Backend{"Sqlite", [](const auto& dir) { return std::make_unique<SqliteStore>(dir); }},
                    Backend{"SqliteBatched",
                            [](const auto& dir) {
                                return std::make_unique<SqliteStore>(dir, SqliteStore::Commits::Batched);
                            }}),
    [](const testing::TestParamInfo<Backend>& info) { return info.param.name; });

} // namespace
} // namespace engine

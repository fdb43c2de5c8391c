// Any bytes as prefs.db: the store opens, setting a damaged file aside, and then reads and writes as
// usual. A file it refuses to open, or that fails a read or a write later, is a finding: the game would
// not start on it at all.
#include "fuzz/FuzzSupport.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreError.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path directory = fuzz::ScratchDirectory() / "store";
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored); // with the journal files and any copy set aside
    std::filesystem::create_directory(directory);
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
    fuzz::WriteFile(directory / "prefs.db", fuzz::Bytes(data, size));
    try {
        engine::SqliteStore store(directory, engine::SqliteStore::Commits::Batched);
        (void)store.GetString("currency_data");
        (void)store.GetInt("level_index");
        (void)store.GetFloat("money");
        (void)store.HasKey("upgrade-data");
        (void)store.Keys();
        store.SetString("currency_data", "{}");
        store.SetInt("level_index", 3);
        store.DeleteKey("money");
        store.Commit();
        store.Flush();
    } catch (const engine::StoreError& e) {
        std::fprintf(stderr, "the game would not start on this store file: %s\n", e.what());
        std::abort();
    }
    return 0;
}

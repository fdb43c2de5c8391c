// Any bytes as prefs.db: the store opens (and then reads and writes as usual) or stops with a
// StoreError; it never crashes.
#include "fuzz/FuzzSupport.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreError.h"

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
        engine::SqliteStore store(directory);
        (void)store.GetString("currency_data");
        (void)store.GetInt("level_index");
        (void)store.GetFloat("money");
        (void)store.HasKey("upgrade-data");
        store.SetString("currency_data", "{}");
        store.SetInt("level_index", 3);
        store.DeleteKey("money");
        store.Flush();
    } catch (const engine::StoreError&) {
    }
    return 0;
}

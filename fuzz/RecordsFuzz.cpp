// The texts the game keeps in the device store and reads back at start: the money, upgrade and hint
// record collections and the single values. The first byte picks the kind, the rest is the stored
// text. What loads must save, and what it saved must load back the same.
#include "framework/data/CurrencyData.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataWrapper.h"
#include "framework/data/TutorialData.h"
#include "framework/data/UpgradeData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

using Keystone::Scripts::Data::Management::DataManager;
namespace Wrappers = Keystone::Scripts::Data::Wrappers;

constexpr std::string_view kStored = "stored";
constexpr std::string_view kSaved = "saved";

template <typename Record> void RoundTrip() {
    const auto first = DataManager::GetWithJson<Wrappers::DataWrapper<Record>>(kStored);
    if (!first) {
        return;
    }
    DataManager::SaveWithJson(kSaved, *first);
    const auto second = DataManager::GetWithJson<Wrappers::DataWrapper<Record>>(kSaved);
    if (!second || nlohmann::json(*first) != nlohmann::json(*second)) {
        std::abort();
    }
}

template <typename T> void ValueRoundTrip() {
    const T first = DataManager::Get<T>(kStored);
    DataManager::Save(kSaved, first);
    const T second = DataManager::Get<T>(kSaved);
    if (!(first == second)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    engine::KeyValueStore& store = engine::DeviceStore::Get();
    store.DeleteAll();
    store.SetString(kStored, fuzz::Bytes(data + 1, size - 1));
    switch (data[0] % 6) {
    case 0:
        RoundTrip<Keystone::Scripts::Data::DataModel::CurrencyData>();
        break;
    case 1:
        RoundTrip<Storage::UpgradeData>();
        break;
    case 2:
        RoundTrip<Storage::TutorialData>();
        break;
    case 3:
        ValueRoundTrip<int>();
        break;
    case 4:
        ValueRoundTrip<float>();
        break;
    default:
        ValueRoundTrip<bool>();
        break;
    }
    return 0;
}

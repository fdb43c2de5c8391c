#include "framework/launch/FirstRunController.h"

#include "framework/data/CurrencyData.h"
#include "framework/data/DataObjectKey.h"
#include "framework/data/DataWrapper.h"
#include "framework/data/JsonHelper.h"
#include "platform/core/Log.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/StoreTransaction.h"
#include "publisher/services/VTManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/ranges.h>

namespace Controllers {
namespace {

using Keystone::Scripts::Data::DataModel::CurrencyData;
using Keystone::Scripts::Data::Management::DataObjectKey;
using Keystone::Scripts::Data::Management::JsonHelper;
using Keystone::Scripts::Data::Wrappers::DataWrapper;

constexpr std::size_t kKeysNamedInTheLog = 24;

} // namespace

bool FirstRunController::HoldsPlayerRecord(const engine::KeyValueStore& store) {
    const std::optional<std::string> text = store.GetStoredText(DataObjectKey::Currency);
    if (!text) {
        return false;
    }
    try {
        const std::optional<DataWrapper<CurrencyData>> money =
            JsonHelper::ToJsonObject<DataWrapper<CurrencyData>>(*text);
        return money && money->DataKey == DataObjectKey::Currency && !money->data.empty() && money->data[0] &&
               std::isfinite(money->data[0]->currentMoney) && money->data[0]->currentMoney >= 0.f;
    } catch (const std::exception&) {
        return false;
    }
}

void FirstRunController::Awake() {
    engine::KeyValueStore& store = engine::DeviceStore::Get();
    if (store.HasKey(FirstRunKey)) {
        return;
    }
    // A lost marker row, or a build that names it anew, must not cost a player of this format the game.
    if (HoldsPlayerRecord(store)) {
        engine::Log::Warning(
            "The first-run marker \"{}\" is missing, but the store holds a player of this save "
            "format; nothing is wiped",
            FirstRunKey);
        store.SetInt(FirstRunKey, 1);
        return;
    }
    const std::vector<std::string> keys = store.Keys();
    if (!keys.empty()) {
        const std::size_t named = std::min(keys.size(), kKeysNamedInTheLog);
        engine::Log::Warning("First start of this save format: wiping {} stored values ({}{})", keys.size(),
                             fmt::join(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(named), ", "),
                             named < keys.size() ? ", ..." : "");
    }
    {
        engine::StoreTransaction together(store);
        store.DeleteAll();
        store.SetInt(FirstRunKey, 1);
    }
    // The publisher hub is built before the first scene and may already have written this install's
    // first-start values; they go with the wipe and are written again.
    if (Vantor::VTManager* hub = Vantor::VTManager::instance.Get()) {
        hub->OnStoreWiped();
    }
}

} // namespace Controllers

#pragma once

#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"

#include <string_view>

namespace Controllers {

// Wipes the device store once per install of this save format: when the marker is missing, every
// stored value goes (the studio's, the publisher's and the packages' alike, each key named in the log)
// and the marker is written in the store's own integer slot. A store that already holds a readable
// money record of this format is a player's, whose marker was lost: only the marker is written then. It works
// when it is created, so that it precedes every Start of the run, the publisher hub's launch count included;
// the launch scene creates it first. The hub, built before the launch scene, is told of the wipe so that the
// install's first start and first launch are stored again.
class FirstRunController : public engine::Component {
public:
    static constexpr std::string_view FirstRunKey = "first-run-v1.1.2";

    void Awake() override;

    static bool HoldsPlayerRecord(const engine::KeyValueStore& store);
};

} // namespace Controllers

#pragma once

#include "platform/base/ObjectId.h"

namespace engine {

// Routines and delayed calls know their owner by its identifier only; whoever starts one says how to tell
// whether that owner may still run it. None: the owner always may.
using OwnerCheck = bool (*)(ObjectId owner);

} // namespace engine

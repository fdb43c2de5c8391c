#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Vantor {

class VTManager;

// Common base of the hub and its services. The hub fills the shared reference when it is created, so
// every service created after it reaches the hub through it.
class BaseManager : public engine::Component {
public:
    static inline engine::Ref<VTManager> vtManager;
    // Set once the app quits: services destroyed then skip their destruction work.
    static inline bool isQuitting = false;

protected:
    // The live hub when this service sits under it; null on the services of a second hub that is
    // removing itself, which must not replace the live hub's references.
    VTManager* OwnHub() const;
};

} // namespace Vantor

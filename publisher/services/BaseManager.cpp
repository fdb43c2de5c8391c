/*
 * Finds a service's hub by handing the component itself to VTManager.
 */
#include "publisher/services/BaseManager.h"

#include "publisher/services/VTManager.h"

namespace Vantor {

VTManager* BaseManager::OwnHub() const { return VTManager::HubOf(*this); }

} // namespace Vantor

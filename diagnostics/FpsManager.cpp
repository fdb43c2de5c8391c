/*
 * Sets the application's target frame rate when the component awakes.
 */
#include "diagnostics/FpsManager.h"

#include "platform/core/Application.h"

namespace Diagnostics {

void FpsManager::Awake() { engine::Application::SetTargetFrameRate(kTargetFrameRate); }

} // namespace Diagnostics

/*
 * Hides the screen at Awake, then shows or hides it by the reachability found at each
 * CheckInternet call; nothing here repeats the check by itself.
 */
#include "publisher/services/NoInternetManager.h"

#include "platform/core/Application.h"
#include "publisher/services/VTManager.h"

namespace Vantor {

void NoInternetManager::Awake() {
    if (VTManager* hub = OwnHub()) {
        hub->noInternetManager = this;
    }
    if (canvas) {
        canvas->SetActive(false);
    }
}

void NoInternetManager::CheckInternet() {
    if (canvas) {
        canvas->SetActive(engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable);
    }
}

} // namespace Vantor

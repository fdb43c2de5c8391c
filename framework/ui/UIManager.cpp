/*
 * Works in two passes over one list: Awake fills it and activates its views, and Start then lets
 * each view apply its own load-time state.
 */
#include "framework/ui/UIManager.h"

namespace Keystone::Scripts::UI {

void UIManager::Awake() {
    _uiViews.clear();
    for (UIView* view : GetComponentsInChildren<UIView>(true)) {
        _uiViews.emplace_back(view);
    }
    for (const engine::Ref<UIView>& view : _uiViews) {
        if (view) {
            view->gameObject().SetActive(true);
        }
    }
}

void UIManager::Start() {
    for (const engine::Ref<UIView>& view : _uiViews) {
        if (view) {
            view->UpdateStartStatus();
        }
    }
}

} // namespace Keystone::Scripts::UI

/*
 * Gives screen tests a level and a one-call way to build a screen. MakeView adds the view to an
 * object made through Build, and the Raise helpers send LevelManager's events with the fixture's
 * level. Those events are static, so each live screen subscribed to them reacts, not just the one
 * under test.
 */
#pragma once

#include "framework/levels/Level.h"
#include "framework/levels/LevelManager.h"
#include "framework/ui/UIView.h"
#include "tests/framework/FrameworkFixture.h"

#include <functional>

namespace framework_test {

// The simplest screen.
class PlainView : public Keystone::Scripts::UI::UIView {};

// Screens built the way the scene builds them, and a level whose events the tests raise directly.
class ScreenFixture : public FrameworkFixture {
protected:
    using Level = Keystone::Scripts::LevelManagement::Level;
    using LevelManager = Keystone::Scripts::LevelManagement::LevelManager;

    ScreenFixture() { level = &scene().CreateObject("Level").AddComponent<Level>(); }

    template <typename View = PlainView>
    View& MakeView(const std::function<void(View&)>& configure = {}, const char* name = "Screen") {
        View* view = nullptr;
        Build(name, [&](engine::GameObject& object) {
            view = &object.AddComponent<View>();
            // Runs inside Build's callback, so the flags are set before the screen reads them at
            // creation; changing them on the returned reference is too late.
            if (configure) {
                configure(*view);
            }
        });
        return *view;
    }

    static float Alpha(const Keystone::Scripts::UI::UIView& view) { return view.AlphaGroup()->Alpha(); }
    static bool Active(const Keystone::Scripts::UI::UIView& view) { return view.gameObject().ActiveSelf(); }

    void RaiseStart() { LevelManager::OnLevelStart.Raise(*level); }
    void RaiseComplete() { LevelManager::OnLevelComplete.Raise(*level); }
    void RaiseFail() { LevelManager::OnLevelFail.Raise(*level); }

    Level* level = nullptr;
};

} // namespace framework_test

/*
 * Advances the game by one frame, calling the phases in a fixed order across the loaded scenes and
 * the shared services. Time comes first, because later phases read its deltas. The one value
 * carried between frames is the accumulator, which turns uneven frame times into equal fixed
 * steps.
 */
#include "platform/runtime/FrameLoop.h"

#include "platform/core/NetworkMonitor.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Scheduler.h"
#include "platform/store/DeviceStore.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenService.h"

namespace engine {

void FrameLoop::Frame(float unscaledDelta, FrameHooks* hooks) {
    Time::BeginFrame(unscaledDelta);
    if (hooks) {
        hooks->PollInput();
    }
    Input::BeginFrame();
    NetworkMonitor::Update(unscaledDelta);
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->RunStarts();
    }

    // With a step of 0.02, a frame delta of 0.05 runs two steps and leaves 0.01 for the next
    // frame; a delta of 0.005 may run none.
    _accumulator += Time::deltaTime();
    const float step = Time::fixedDeltaTime();
    // A small tolerance keeps a frame delta equal to the step from losing a step to rounding.
    while (step > 0.f && _accumulator + 1e-6f >= step) {
        _accumulator -= step;
        Time::BeginFixedStep();
        for (Scene* scene : SceneManager::LoadedScenes()) {
            scene->RunFixedUpdate();
        }
        // Resumed before the systems, so what these routines change is seen by the same step's
        // physics.
        RoutineRunner::Instance().ResumeFixedStep();
        for (Scene* scene : SceneManager::LoadedScenes()) {
            scene->RunFixedSystems(step);
        }
        Time::EndFixedStep();
    }
    // The tolerance can let a step take slightly more than was accumulated; the tiny negative rest
    // must not become a debt.
    if (_accumulator < 0.f) {
        _accumulator = 0.f;
    }

    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->RunUpdate();
    }
    Scheduler::Instance().RunDue();
    RoutineRunner::Instance().ResumeFrame();
    TweenService::Instance().Update();

    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->RunLateUpdate();
    }
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->RunEndOfFrameSystems();
    }
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->FlushDestroyed();
    }
    SceneManager::ProcessPendingLoads();
    // One commit for everything the frame saved, before the frame is shown.
    DeviceStore::Commit();
    if (hooks) {
        hooks->Render();
    }
}

void FrameLoop::Reset() { _accumulator = 0.f; }

} // namespace engine

#pragma once

namespace engine {

// What the frame loop asks of the presentation backends; the headless runner leaves them empty.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    // Step 1: read pending input events into Input.
    virtual void PollInput() {}
    // Step 5: draw the loaded scenes.
    virtual void Render() {}
};

// One frame of the game, in this order:
//   1. input is read: the backend's events, then every queued pointer event is applied (buttons click);
//      the network monitor, when started, looks at the device's network again when its time has come;
//   2. Start for components that have not started;
//   3. fixed steps for the scaled time accumulated: FixedUpdate, routines waiting for the physics step,
//      then each scene's systems (physics and rope step, contact and trigger callbacks);
//   4. Update; scheduled calls that are due; routines that are due, in the order they were started;
//      tweens;
//   5. LateUpdate; end-of-frame systems;
//   6. destroyed objects are removed; pending scene loads happen; the device store commits what the
//      frame wrote; rendering.
class FrameLoop {
public:
    static void Frame(float unscaledDelta, FrameHooks* hooks = nullptr);
    // Scaled time not yet consumed by fixed steps.
    static float FixedAccumulator() { return _accumulator; }
    static void Reset();

private:
    static inline float _accumulator = 0.f;
};

} // namespace engine

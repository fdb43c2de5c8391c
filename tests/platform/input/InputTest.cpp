#include "platform/input/Input.h"

#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

class InputTest : public test::SceneFixture {
protected:
    // "D" pressed this frame, "H" held, "U" released, "-" nothing, then the position.
    std::string State() const {
        std::string s;
        s += Input::GetMouseButtonDown(0) ? "D" : "";
        s += Input::GetMouseButton(0) ? "H" : "";
        s += Input::GetMouseButtonUp(0) ? "U" : "";
        if (s.empty()) {
            s = "-";
        }
        const glm::vec3 p = Input::MousePosition();
        return s + "@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
};

TEST_F(InputTest, PrimaryPointerIsPressedHeldAndReleasedFrameByFrame) {
    struct Frame {
        std::vector<PointerEvent> events;
        std::string state;
    };
    using T = PointerEventType;
    const Frame script[] = {
        {{{T::Move, 0, {10, 20}}}, "-@10,20"},
        {{{T::Down, 0, {10, 20}}}, "DH@10,20"},
        {{}, "H@10,20"},
        {{{T::Move, 0, {30, 40}}}, "H@30,40"},
        {{{T::Up, 0, {35, 45}}}, "U@35,45"},
        {{}, "-@35,45"},
        // A tap inside one frame is pressed and released in that frame.
        {{{T::Down, 0, {1, 2}}, {T::Up, 0, {1, 2}}}, "DU@1,2"},
        // The first finger is primary; a second finger neither moves nor releases it.
        {{{T::Down, 1, {100, 100}}}, "DH@100,100"},
        {{{T::Down, 2, {200, 200}}, {T::Move, 2, {210, 210}}}, "H@100,100"},
        {{{T::Up, 2, {210, 210}}}, "H@100,100"},
        {{{T::Move, 1, {120, 100}}, {T::Up, 1, {130, 100}}}, "U@130,100"},
        // An up without a down (a pointer that went down elsewhere) is ignored.
        {{{T::Up, 3, {5, 5}}}, "-@130,100"},
    };
    for (const Frame& f : script) {
        for (const PointerEvent& e : f.events) {
            Input::PushEvent(e);
        }
        Step();
        EXPECT_EQ(State(), f.state);
    }
    EXPECT_EQ(Input::PointerCount(), 0);
}

TEST_F(InputTest, EveryAppliedEventReachesListenersInOrder) {
    std::vector<int> seen;
    Subscription s = Input::pointerEvents.Add([&](const PointerEvent& e) { seen.push_back(e.pointerId); });
    Input::PushDown({0, 0}, 1);
    Input::PushDown({0, 0}, 2);
    Input::PushDown({0, 0}, 1); // repeated down: dropped
    EXPECT_TRUE(seen.empty()) << "queued until the frame starts";
    Step();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace engine

/*
 * Steps a simulated clock by fixed frames and checks what tween sequences do at frames that do not
 * line up with their steps. Step01 builds a tween that writes its progress through a pointer and
 * logs its start and end through Note, which stamps the text with the frame count. Tests build a
 * sequence, advance it, then compare values and the whole event log, so the order inside one frame
 * matters as much as the frame number. Floats start at -1, which shows that a step has not written
 * yet.
 */
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace engine::test {
namespace {

class TweenSequence : public SceneFixture {
protected:
    TweenSequence() { SetFrameDelta(0.2f); }

    // Records "<what> <frame>".
    std::function<void()> Note(std::string what) {
        // The frame count is read when the callback runs, not when Note is called. The text is
        // captured by value, but events is reached through this, so the fixture must outlive the
        // callback.
        return [this, what] { events.push_back(what + " " + std::to_string(Time::frameCount())); };
    }
    TweenHandle Step01(const std::string& name, float duration, float* out) {
        // Writes through a raw pointer on every update, so the float must live as long as the
        // tween can still play.
        return Tweens::Value(0.f, 1.f, duration, [out](float v) { *out = v; })
            .SetEase(Ease::Linear)
            .OnStart(Note(name + " start"))
            .OnComplete(Note(name + " complete"));
    }

    std::vector<std::string> events;
};

TEST_F(TweenSequence, StepsFollowEachOtherAndHandLeftoverTimeOn) {
    float a = -1.f, b = -1.f, c = -1.f;
    // a [0, 0.3], c joined with a [0, 0.2], interval to 0.45, callback at 0.45, b after a 0.1 delay
    // [0.55, 1.05], callback inserted at 0.9. Frames of 0.2 s cross every boundary mid-frame.
    Tweens::Sequence()
        .Append(Step01("a", 0.3f, &a))
        .Join(Step01("c", 0.2f, &c))
        .AppendInterval(0.15f)
        .AppendCallback(Note("callback"))
        .Append(Step01("b", 0.5f, &b).SetDelay(0.1f))
        .InsertCallback(0.9f, Note("inserted"))
        .OnStart(Note("sequence start"))
        .OnComplete(Note("sequence complete"));
    // At 0.2 s a is 0.2 / 0.3 = 2/3 done, while b has written nothing.
    Step(1);
    EXPECT_NEAR(a, 2.f / 3.f, 1e-5f);
    EXPECT_EQ(b, -1.f);
    Step(2); // 0.6 s: b has played the 0.05 s after its start
    EXPECT_EQ(a, 1.f);
    EXPECT_NEAR(b, 0.1f, 1e-5f);
    // At 0.8 s b is 0.25 s past its start at 0.55, so 0.25 / 0.5 = 0.5.
    Step(1);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    Step(2);
    EXPECT_EQ(b, 1.f);
    // A boundary is logged in the frame that crosses it: 0.45 falls between 0.4 and 0.6, so frame
    // 3, and 1.05 falls in frame 6.
    const std::vector<std::string> expected = {
        "sequence start 1", "a start 1", "c start 1",  "c complete 1", "a complete 2",
        "callback 3",       "b start 3", "inserted 5", "b complete 6", "sequence complete 6",
    };
    EXPECT_EQ(events, expected);
}

TEST_F(TweenSequence, LoopsRewindOnRestartAndPlayBackOnYoyo) {
    struct Case {
        LoopType type;
        int frames; // of 0.3 s, on a 1 s sequence played twice: loop ends fall inside frames
        float x;
        float scale;
    };
    const Case cases[] = {
        {LoopType::Restart, 4, 0.4f, 1.f}, // 1.2 s: second loop at 0.2, the scale step rewound
        {LoopType::Yoyo, 4, 1.f, 1.6f},    // second loop runs the scale step back first
        {LoopType::Restart, 7, 1.f, 2.f},
        {LoopType::Yoyo, 7, 0.f, 1.f},
    };
    SetFrameDelta(0.3f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " @" << c.frames);
        // A new object for each case, so the pose left by one loop type is not the start of the
        // next.
        Transform& transform = scene().CreateObject("Looper").transform();
        const TweenHandle sequence =
            Tweens::Sequence()
                .Append(Tweens::LocalMove(transform, {1.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear))
                .Append(Tweens::Scale(transform, 2.f, 0.5f).SetEase(Ease::Linear))
                .SetLoops(2, c.type);
        // Yoyo at 1.2 s is 0.2 s into the way back, which is 0.8 s on the forward timeline: the
        // move is still finished and the scale is 1 + 0.3 / 0.5 = 1.6.
        Step(c.frames);
        EXPECT_NEAR(transform.LocalPosition().x, c.x, 1e-5f);
        EXPECT_NEAR(transform.LocalScale().x, c.scale, 1e-5f);
        EXPECT_EQ(sequence.IsActive(), c.frames < 7);
    }
}

TEST_F(TweenSequence, CompletingPlaysEverythingLeft) {
    float a = -1.f, b = -1.f;
    const TweenHandle sequence = Tweens::Sequence()
                                     .Append(Step01("a", 0.5f, &a))
                                     .AppendCallback(Note("callback"))
                                     .Append(Step01("b", 0.5f, &b))
                                     .OnComplete(Note("sequence complete"));
    Step(1);
    // No frame passes here, so the rest is stamped with frame 1. b has not begun yet and still
    // gets its start event before its completion.
    sequence.Complete();
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
    const std::vector<std::string> expected = {"a start 1", "a complete 1", "callback 1",
                                               "b start 1", "b complete 1", "sequence complete 1"};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenSequence, AStepWhoseTargetDiesIsSkipped) {
    GameObject& doomed = scene().CreateObject("Doomed");
    float after = -1.f;
    const TweenHandle sequence =
        Tweens::Sequence()
            .Append(
                Tweens::Move(doomed.transform(), {1.f, 0.f, 0.f}, 0.6f).OnComplete(Note("doomed complete")))
            .Append(Step01("after", 0.4f, &after));
    Step(1);
    Destroy(doomed); // gone at the end of frame 2, before its step would end in frame 3
    Step(4);
    EXPECT_EQ(after, 1.f);
    EXPECT_FALSE(sequence.IsActive());
    // The dead step logs no completion, yet the step after it keeps its place: it runs from 0.6 to
    // 1.0 s, which is frames 3 to 5.
    const std::vector<std::string> expected = {"after start 3", "after complete 5"};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenSequence, RejectsTweensThatAlreadyPlay) {
    const TweenHandle running = Tweens::Value(0.f, 1.f, 1.f, nullptr);
    // One frame of play is enough to make the tween unfit for Append.
    Step(1);
    const TweenHandle sequence = Tweens::Sequence().Append(running);
    EXPECT_TRUE(log.Contains("before it starts", LogLevel::Error));
    // Six frames give 1.2 s, past the 1 s duration.
    Step(5);
    EXPECT_FALSE(running.IsActive()); // played on by itself
    EXPECT_FALSE(sequence.IsActive());
}

} // namespace
} // namespace engine::test

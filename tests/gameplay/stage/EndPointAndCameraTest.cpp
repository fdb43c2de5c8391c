/*
 * Covers what happens to coins at the bottom of the stage and how the camera follows the stages. A
 * coin that falls into the end trigger leaves the funnel's list, pays its value and moves a saved
 * gain towards a target; reaching the target resets the gain and sets a larger target. The camera
 * rig takes a stored pose by stage number and pulls back for unlocked layers, carrying the main
 * camera along. Both fixtures step once after building, before the test body reads anything.
 */
#include "economy/IncomeController.h"
#include "framework/currency/CurrencyController.h"
#include "framework/data/DataManager.h"
#include "gameplay/stage/CameraController.h"
#include "gameplay/stage/EndPointCalculateController.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "tests/gameplay/CoinFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gameplay_test {
namespace {

using Controllers::EndPointCalculateController;
using Controllers::IncomeController;
using Keystone::Scripts::Data::Management::DataManager;

class EndPoint : public CoinFixture {
protected:
    EndPoint() {
        // These must be saved before the income controller is built, because the tests expect it
        // to start from them: 95 of 100 fills the bar to 0.95 and leaves room for exactly one coin
        // of 5.
        DataManager::Save(IncomeController::kTargetTotalMoneyKey, 100.f);
        DataManager::Save(IncomeController::kGainTargetMoneyKey, 95.f);
        Build("Money", [](engine::GameObject& o) {
            o.AddComponent<Keystone::Scripts::Currency::CurrencyController>();
            auto& income = o.AddComponent<IncomeController>();
            income.startMoney = 100.f;
            // The 50 is what the target grows by on completion, from 100 to 150 in the test below.
            income.increaseData = {{1, 1, 50.f}};
        });
        endPoint = Build("End Point", [](engine::GameObject& o) {
                        o.transform().SetPosition({0.f, -6.f, 0.f});
                        // The trigger is centred at y -6, below the spawn height of -4, so a
                        // dropped coin passes into it and does not come to rest on it.
                        o.AddComponent<engine::BoxCollider>(
                            engine::BoxColliderDef{.size = {6.f, 0.6f, 1.f}, .isTrigger = true});
                        auto& end = o.AddComponent<EndPointCalculateController>();
                        end.totalTextField = o.AddChild("Total").AddComponent<engine::Text>();
                        end.countTextField = o.AddChild("Count").AddComponent<engine::Text>();
                        end.progressImage = o.AddChild("Bar").AddComponent<engine::Image>();
                        engine::GameObject& effect = o.AddChild("Effect");
                        // Starts hidden, so that finding it active later proves that completing
                        // the target switched it on.
                        effect.SetActive(false);
                        end.progressCompleteEffect = effect;
                    }).GetComponent<EndPointCalculateController>();
        Step();
    }
    EndPointCalculateController* endPoint = nullptr;
};

TEST_F(EndPoint, ShowsTheTargetAndTheGainWhenItStarts) {
    EXPECT_EQ(endPoint->totalTextField->GetText(), "$100");
    EXPECT_EQ(endPoint->countTextField->GetText(), "$95");
    EXPECT_FLOAT_EQ(endPoint->progressImage->FillAmount(), 0.95f);
}

TEST_F(EndPoint, CoinCompletingTheTargetPaysCelebratesAndStartsTheNextTarget) {
    auto& money = Keystone::Scripts::Currency::CurrencyController::Instance();
    const float before = money.Money();
    std::vector<float> completed;
    // The handler writes to a local vector, so the subscription is declared after that vector and
    // is destroyed before it.
    const auto watch = IncomeController::OnCompleteTargetMoney.Add([&](float t) { completed.push_back(t); });
    SlotObject& coin = SpawnCoin({0.f, -4.f, 0.f});
    coin.value = 5.f;
    funnel->AddSlotObject(coin);
    // A Ref can still be tested once the coin is gone, while the plain reference above must not be
    // used after the step.
    const engine::Ref<SlotObject> ref(coin);
    StepSeconds(1.f);

    EXPECT_FALSE(ref) << "the coin leaves play";
    EXPECT_TRUE(funnel->SlotObjects().empty());
    // Only the coin's own 5 is paid; completing the target adds no money on top.
    EXPECT_FLOAT_EQ(money.Money(), before + 5.f);
    EXPECT_EQ(completed, std::vector<float>{100.f});
    // 95 + 5 reaches the target of 100 exactly, so the gain starts again at 0 with nothing carried
    // over.
    EXPECT_FLOAT_EQ(DataManager::Get<float>(IncomeController::kGainTargetMoneyKey), 0.f);
    EXPECT_FLOAT_EQ(endPoint->progressImage->FillAmount(), 0.f);
    EXPECT_EQ(endPoint->totalTextField->GetText(), "$150");
    EXPECT_EQ(endPoint->countTextField->GetText(), "$0");
    EXPECT_TRUE(endPoint->progressCompleteEffect->ActiveSelf());
    // The effect was already showing for part of the second stepped above, so 4 more seconds take
    // it past its full time.
    StepSeconds(4.f);
    EXPECT_FALSE(endPoint->progressCompleteEffect->ActiveSelf()) << "shown for 4 s";
}

TEST_F(EndPoint, TwoCoinsWithinABounceBounceTheCountOnce) {
    const struct {
        const char* name;
        int secondCoinAfterFrames; // of 1/40 s: on the way up, on the way down
    } cases[] = {{"rising", 1}, {"falling", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Transform& label = endPoint->countTextField->transform();
        const float rest = label.LocalScale().x;
        SlotObject& a = SpawnCoin({0.f, -4.f, 0.f});
        // Both cases together bring in four coins of 1, which takes the gain from 95 to 99. That
        // stays short of the target of 100, so no completion mixes with the bounce.
        a.value = 1.f;
        // Calling this directly skips the fall, which lets the second coin be timed to the frame.
        endPoint->CoinProgress(a);
        float peak = rest;
        for (int frame = 1; frame <= 4; ++frame) {
            Step();
            peak = std::max(peak, label.LocalScale().x);
            if (frame == c.secondCoinAfterFrames) {
                SlotObject& b = SpawnCoin({0.f, -4.f, 0.f});
                b.value = 1.f;
                endPoint->CoinProgress(b);
            }
        }
        EXPECT_NEAR(peak, rest * 1.2f, 1e-4f) << "the count grows to its peak";
        // A bounce restarted at frame 1 or 3 would need four more frames and still be running
        // here.
        EXPECT_FALSE(engine::Tweens::IsTweening(label.gameObject())) << "the second coin did not restart it";
        EXPECT_NEAR(label.LocalScale().x, rest, 1e-5f);
    }
}

class StageCamera : public CoinFixture {
protected:
    StageCamera() {
        Build("Main Camera", [](engine::GameObject& o) {
            o.SetTag(engine::Camera::kMainCameraTag);
            auto& camera = o.AddComponent<engine::Camera>();
            camera.SetOrthographic(false);
            camera.SetOrthographicSize(7.f);
        });
        // Built before the rig, which is handed a pointer to this controller.
        Build("Machine", [this](engine::GameObject& o) {
            unlock = &o.AddComponent<Controllers::MachineUnlockController>();
        });
        rig = Build("Rig", [this](engine::GameObject& o) {
                  o.transform().SetPosition({0.f, 0.f, -10.f});
                  auto& c = o.AddComponent<Controllers::CameraController>();
                  c.machineUnlockController = unlock;
                  // The list is indexed by stage number. Entry 0 equals the rig's starting
                  // position; entry 1 waits 0.5 s and then moves for 1 s to y -7, switching to
                  // orthographic with size 9.
                  c.cameraPhaseAnimationDataModel = {
                      {.cameraPosition = {0.f, 0.f, -10.f}, .cameraRotation = {0.f, 0.f, 0.f}, .animationTime = 0.5f,
                       .delayTime = 0.f, .isOrthographic = false, .cameraSize = 3.f},
                      {.cameraPosition = {0.f, -7.f, -10.f}, .cameraRotation = {10.f, 0.f, 0.f},
                       .animationTime = 1.f, .delayTime = 0.5f, .isOrthographic = true, .cameraSize = 9.f}};
              }).GetComponent<Controllers::CameraController>();
        Step();
    }
    Controllers::MachineUnlockController* unlock = nullptr;
    Controllers::CameraController* rig = nullptr;
};

TEST_F(StageCamera, TakesEachStagesPoseAndCarriesTheMainCamera) {
    engine::Camera& camera = *engine::Camera::Main();
    levelInfo->levelStageNumber = 1;
    rig->LevelStageComplete(*levelInfo);
    // 0.4 s is still inside the 0.5 s delay, so neither the pose nor the projection may have
    // changed.
    StepSeconds(0.4f);
    EXPECT_EQ(rig->transform().Position(), glm::vec3(0.f, 0.f, -10.f)) << "waits its delay";
    EXPECT_FALSE(camera.Orthographic());
    // This brings the total to 1.6 s, just past the 0.5 s delay plus the 1 s move.
    StepSeconds(1.2f);
    EXPECT_NEAR(rig->transform().Position().y, -7.f, 1e-4f);
    EXPECT_NEAR(rig->transform().EulerAngles().x, 10.f, 1e-3f);
    EXPECT_TRUE(camera.Orthographic());
    EXPECT_NEAR(camera.OrthographicSize(), 9.f, 1e-4f);
    EXPECT_NEAR(camera.transform().Position().y, -7.f, 1e-4f) << "the camera rides on the rig";

    // Going back to entry 0 shows that its position is applied while its size of 3 is ignored.
    levelInfo->levelStageNumber = 0;
    rig->LevelStageComplete(*levelInfo);
    StepSeconds(1.f);
    EXPECT_NEAR(rig->transform().Position().y, 0.f, 1e-4f);
    EXPECT_TRUE(camera.Orthographic()) << "a pose that is not orthographic leaves projection and size";
    EXPECT_NEAR(camera.OrthographicSize(), 9.f, 1e-4f);
}

TEST_F(StageCamera, LayersReachedTogetherPullBackTheirStepsInOneLinearMove) {
    // No step runs between the two raises. Each one takes 1 off the current target and not off the
    // rig's position, so z goes from -10 to -11 to -12 and neither layer is lost.
    unlock->OnLayerUnlock.Raise(2);
    unlock->OnLayerUnlock.Raise(3);
    EXPECT_EQ(rig->CurrentTarget(), glm::vec3(0.f, 0.f, -12.f));
    // Half of a 0.75 s move; the tolerance of 0.03 is less than the distance covered in one frame.
    StepSeconds(0.375f);
    EXPECT_NEAR(rig->transform().Position().z, -11.f, 0.03f) << "linear: half way at half time";
    StepSeconds(0.4f);
    EXPECT_NEAR(rig->transform().Position().z, -12.f, 1e-4f);
    unlock->OnLayerUnlock.Raise(4);
    StepSeconds(0.8f);
    EXPECT_NEAR(rig->transform().Position().z, -13.f, 1e-4f) << "accumulated from the earlier target";
}

} // namespace
} // namespace gameplay_test

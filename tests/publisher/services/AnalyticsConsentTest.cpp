#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/ProgressionAnalytics.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/MmpManager.h"
#include "publisher/services/VTDataManager.h"
#include "tests/publisher/PublisherFixture.h"

namespace publisher_test {
namespace {

class AnalyticsConsentTest : public PublisherFixture {
protected:
    // One of everything the three writers report: a game (with its milestone events), a progression
    // event, an attribution event and a revenue record.
    static void ReportEverything(Vantor::VTManager& hub, int level) {
        hub.OnGameStarted(level);
        hub.OnGameFinished(true, 0.f);
        engine::ProgressionAnalytics::AddProgressionEvent("complete", std::to_string(level));
        hub.mmpManager->SendEvent("test_event");
        Vantor::AdRevenueRecord record;
        record.revenue = 0.01f;
        hub.analyticsManager->AddAdRevenueRecord("ads_banner", record);
    }
};

TEST_F(AnalyticsConsentTest, ARefusalSilencesEveryWriterAtOnceAndConsentBringsThemBack) {
    Vantor::VTManager& hub = BuildHub();
    Step();
    engine::AnalyticsLog::Clear();
    // The player refuses, as the consent screen stores it.
    hub.dataManager->SetGdprAnalytics(false);

    ReportEverything(hub, 1);
    EXPECT_TRUE(engine::AnalyticsLog::Lines().empty()) << engine::AnalyticsLog::Lines().front().dump();
    EXPECT_TRUE(hub.analyticsManager->CurrentSession().ads_banner.empty());
    EXPECT_EQ(hub.dataManager->GetLevelPlayed(), 1) << "the publisher's own counters still count";

    hub.dataManager->SetGdprAnalytics(true);
    ReportEverything(hub, 2);
    EXPECT_EQ(Count("events", "vt_game_started"), 1);
    EXPECT_EQ(Count("progression", "complete"), 1);
    EXPECT_EQ(Count("attribution", "test_event"), 1);
    EXPECT_EQ(hub.analyticsManager->CurrentSession().ads_banner.size(), 1u);
}

TEST_F(AnalyticsConsentTest, ARefusalStoredBeforeTheLaunchHoldsFromTheFirstEventAndDropsWaitingOnes) {
    store().SetInt("GDPR_ANALYTICS1", 0);
    Vantor::VTManager& hub = BuildHub();
    EXPECT_FALSE(engine::ProgressionAnalytics::IsEventSubmissionEnabled());
    Step();
    ReportEverything(hub, 1);
    EXPECT_TRUE(engine::AnalyticsLog::Lines().empty());

    // An attribution event held until the services start is not sent once consent is gone.
    engine::Destroy(hub.gameObject());
    Step();
    store().SetInt("GDPR_ANALYTICS1", 1);
    Vantor::VTManager& next = BuildHub();
    next.mmpManager->SendEvent("waiting_event");
    next.dataManager->SetGdprAnalytics(false);
    Step();
    ASSERT_TRUE(next.mmpManager->IsInitialized());
    EXPECT_EQ(Count("attribution", "waiting_event"), 0);
}

} // namespace
} // namespace publisher_test

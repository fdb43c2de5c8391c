/*
 * Checks how NetworkMonitor drives the reachability that Application reports: not at all before
 * Start, from the device once started, and as no network while forced offline. The device's real
 * state is unknown to the tests, so they take it from Probe and compare against that.
 */
#include "platform/core/NetworkMonitor.h"

#include "tests/support/SceneFixture.h"

namespace engine::test {
namespace {

class NetworkMonitorTest : public SceneFixture {};

TEST_F(NetworkMonitorTest, NotStartedItLeavesTheReachabilityAsTold) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    StepSeconds(3.f);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
}

TEST_F(NetworkMonitorTest, StartedItReportsTheDeviceAndForcedOfflineItReportsNoNetwork) {
    const NetworkReachability device = NetworkMonitor::Probe();
    // Sets a value that differs from the device's, so the check after Start can pass only if Start
    // overwrites it.
    Application::SetInternetReachability(device == NetworkReachability::NotReachable
                                             ? NetworkReachability::ReachableViaLocalAreaNetwork
                                             : NetworkReachability::NotReachable);
    NetworkMonitor::Start();
    EXPECT_EQ(Application::InternetReachability(), device);

    NetworkMonitor::ForceOffline(true);
    // Long enough for polls to happen while offline is forced.
    StepSeconds(2.5f);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable) << "polls do not undo it";
    NetworkMonitor::ForceOffline(false);
    EXPECT_EQ(Application::InternetReachability(), device);

    // A change is seen at the next poll, within a second of real time.
    Application::SetInternetReachability(device == NetworkReachability::NotReachable
                                             ? NetworkReachability::ReachableViaLocalAreaNetwork
                                             : NetworkReachability::NotReachable);
    // The extra tenth of a second carries the time past the next poll.
    StepSeconds(NetworkMonitor::PollInterval + 0.1f);
    EXPECT_EQ(Application::InternetReachability(), device);
}

TEST_F(NetworkMonitorTest, ForcedOfflineBeforeTheStartNeverLooksAtTheDevice) {
    // Called before Start, so the forced state must already hold when monitoring begins.
    NetworkMonitor::ForceOffline(true);
    NetworkMonitor::Start();
    StepSeconds(1.5f);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
}

} // namespace
} // namespace engine::test

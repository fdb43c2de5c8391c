/*
 * Checks that an event calls its listeners in order and that a subscription object owns its
 * listener's place in the list. The harder cases change the list from inside a running Raise, or
 * destroy the event before its subscription.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Event, CallsListenersInTheOrderTheyWereAdded) {
    Event<int> event;
    std::vector<std::string> calls;
    Subscription a = event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Subscription b = event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    Subscription c = event.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1"}));
}

TEST(Event, SubscriptionRemovesItselfWhenDestroyed) {
    Event<> event;
    int calls = 0;
    {
        Subscription s = event.Add([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(Event, RemovalDuringRaiseSkipsTheRemovedListener) {
    Event<> event;
    std::vector<char> calls;
    // Declared ahead of the first listener, which captures it by reference and is added before b
    // has one.
    Subscription b;
    Subscription a = event.Add([&] {
        calls.push_back('a');
        b.Reset(); // removes a later listener mid-raise
    });
    b = event.Add([&] { calls.push_back('b'); });
    Subscription c = event.Add([&] { calls.push_back('c'); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c', 'a', 'c'}));
}

TEST(Event, ListenerMayRemoveItselfAndAddOthersWhileRaising) {
    Event<> event;
    std::vector<char> calls;
    std::optional<Subscription> self;
    Subscription added;
    // The callback destroys its own subscription and then goes on using its captures, so the
    // callable must survive until it returns. The first raise gives s, t; the second gives t, n,
    // with the new listener behind the older one.
    self = event.Add([&] {
        calls.push_back('s');
        self.reset();
        added = event.Add([&] { calls.push_back('n'); });
    });
    Subscription tail = event.Add([&] { calls.push_back('t'); });
    event.Raise(); // the listener added mid-raise waits for the next raise
    event.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'s', 't', 't', 'n'}));
}

TEST(Event, SubscriptionMayOutliveItsEvent) {
    Subscription s;
    {
        Event<> event;
        s = event.Add([] {});
    }
    s.Reset(); // must not touch the destroyed event
    EXPECT_FALSE(s.Active());
}

} // namespace
} // namespace engine

/*
 * Pins down what an Event does when its handlers change the subscriptions, raise again or throw
 * while a raise is running. Handlers append letters to one shared string, so a single comparison
 * shows both who ran and in what order. Together the cases describe a raise that works on the
 * handlers present when it began: additions and removals show only in raises that begin later.
 */
#include "platform/core/Event.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace KorvEngine;

namespace {

struct EventFixture : ::testing::Test {
    Event event;
    std::string calls;
};

}  // namespace

TEST_F(EventFixture, RaiseCallsHandlersInSubscriptionOrder) {
    event.Subscribe([&] { calls += "a"; });
    event.Subscribe([&] { calls += "b"; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, "abab");
}

TEST_F(EventFixture, HandlerUnsubscribingItselfDoesNotDisturbTheRaise) {
    EventHandle self;
    event.Subscribe([&] { calls += "a"; });
    // Captured by reference because Subscribe returns the handle only after the lambda is built;
    // by the time the handler runs, self is set.
    self = event.Subscribe([&] {
        calls += "b";
        event.Unsubscribe(self);
    });
    event.Subscribe([&] { calls += "c"; });
    event.Raise();
    EXPECT_EQ(calls, "abc");
    event.Raise();
    EXPECT_EQ(calls, "abcac");
}

TEST_F(EventFixture, HandlerSubscribedDuringARaiseWaitsForTheNextOne) {
    bool added = false;
    event.Subscribe([&] {
        calls += "a";
        // Without the flag each raise would add one more handler, and the strings below would not
        // hold.
        if (!added) {
            added = true;
            event.Subscribe([&] { calls += "n"; });
        }
    });
    event.Raise();
    EXPECT_EQ(calls, "a");
    event.Raise();
    EXPECT_EQ(calls, "aan");
}

TEST_F(EventFixture, HandlerUnsubscribedByAnotherDuringARaiseStillRunsInIt) {
    EventHandle later;
    event.Subscribe([&] {
        calls += "a";
        event.Unsubscribe(later);
    });
    later = event.Subscribe([&] { calls += "b"; });
    event.Raise();
    EXPECT_EQ(calls, "ab");
    event.Raise();
    EXPECT_EQ(calls, "aba");
}

TEST_F(EventFixture, NestedRaiseAfterAnUnsubscribeSkipsTheRemovedHandler) {
    EventHandle second;
    int depth = 0;
    event.Subscribe([&] {
        calls += "a";
        // Only the first call removes and raises, which ends the recursion: outer a, nested a,
        // then the outer raise goes on to b.
        if (depth++ == 0) {
            event.Unsubscribe(second);
            event.Raise();  // begins after the removal: must not call it
        }
    });
    second = event.Subscribe([&] { calls += "b"; });
    event.Raise();
    EXPECT_EQ(calls, "aab");  // outer raise still calls b after the nested one
}

TEST_F(EventFixture, UnsubscribingTwiceOrWithAStaleCopyIsHarmless) {
    EventHandle handle = event.Subscribe([&] { calls += "a"; });
    // Unsubscribe clears the handle it is given, so only a copy taken beforehand still refers to
    // the removed subscription.
    EventHandle copy = handle;
    event.Subscribe([&] { calls += "b"; });
    event.Unsubscribe(handle);
    event.Unsubscribe(handle);
    event.Unsubscribe(copy);
    EXPECT_FALSE(handle);
    EXPECT_EQ(event.SubscriberCount(), 1);
    event.Raise();
    EXPECT_EQ(calls, "b");
}

TEST_F(EventFixture, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture capture;
    event.Subscribe([] { throw std::runtime_error("boom"); });
    event.Subscribe([&] { calls += "b"; });
    event.Raise();
    EXPECT_EQ(calls, "b");
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "boom"), 1);
}

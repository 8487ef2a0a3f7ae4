#include <cmath>

#include "fixture.h"
#include "host/Node.h"

namespace {
constexpr int kId = g_Event_Refresh_Bag_View;

class EventBus : public FrameTest {
protected:
    // The bus's lines about dropped events are information, below the client's warning level.
    void SetUp() override {
        FrameTest::SetUp();
        Log::setLevel(Log::INFO);
    }
    void pump() { eventmgr::update(0.016f); }
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;  // listener keys
};

TEST_F(EventBus, DispatchRunsOverACopyOfTheListInRegistrationOrder) {
    // A removes C and registers B during the dispatch: C is still called, B only from the next one.
    eventmgr::registerEvent(kId, &a, [&](const EventArgs&) {
        calls.push_back("a");
        eventmgr::unregisterEvent(kId, &c);
        eventmgr::registerEvent(kId, &b, [&](const EventArgs&) { calls.push_back("b"); });
    });
    eventmgr::registerEvent(kId, &c, [&](const EventArgs&) { calls.push_back("c"); });
    eventmgr::dispatchEvent(kId, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    calls.clear();
    eventmgr::unregisterEvent(kId, &a);
    eventmgr::dispatchEvent(kId, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(EventBus, ArgumentsAndNestedDispatchRunBeforeTheNextListener) {
    eventmgr::registerEvent(kId, &a, [&](const EventArgs& args) {
        calls.push_back("a:" + eventArg<std::string>(args, 0) + std::to_string(eventArg<int>(args, 1)));
        eventmgr::dispatchEvent(g_Event_Refresh_Dungeon, 0);
    });
    eventmgr::registerEvent(kId, &b, [&](const EventArgs&) { calls.push_back("b"); });
    eventmgr::registerEvent(g_Event_Refresh_Dungeon, &c, [&](const EventArgs&) { calls.push_back("inner"); });
    eventmgr::dispatchEvent(kId, 0, "x", 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:x7", "inner", "b"}));
}

TEST_F(EventBus, DuplicatesAreCalledPerEntryAndNeedOneUnregistrationEach) {
    for (int i = 0; i < 2; ++i) eventmgr::registerEvent(kId, &a, [&](const EventArgs&) { calls.push_back("a"); });
    eventmgr::dispatchEvent(kId, 0);
    EXPECT_EQ(calls.size(), 2u);
    eventmgr::unregisterEvent(kId, &a);
    calls.clear();
    eventmgr::dispatchEvent(kId, 0);
    EXPECT_EQ(calls.size(), 1u);
    eventmgr::unregisterEvent(kId, &a);
    eventmgr::unregisterEvent(kId, &a);  // not in the list any more: nothing happens
    eventmgr::unregisterEvent(999, &a);  // no list at all
    calls.clear();
    eventmgr::dispatchEvent(kId, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(logged("[INFO][warn] event20000not have callback"));
}

TEST_F(EventBus, ListenersWhoseOwnersHaveAllGoneWarnAsAnEmptyList) {
    int heard = 0;
    auto first = host::Node::create();
    auto second = host::Node::create();
    eventmgr::registerEvent(kId, first, [&](const EventArgs&) { ++heard; });
    eventmgr::registerEvent(kId, second, [&](const EventArgs&) { ++heard; });
    first.reset();
    eventmgr::dispatchEvent(kId, 0);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(logged("not have callback"));
    second.reset();
    eventmgr::dispatchEvent(kId, 0);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(logged("[INFO][warn] event20000not have callback"));
    EXPECT_FALSE(logged("[WARN]")) << "an event nobody listens to any more is no fault";
    EXPECT_EQ(eventmgr::listenerCount(kId), 0u);
}

TEST_F(EventBus, EventsWithoutAListAreDroppedAndNeverQueued) {
    eventmgr::dispatchEvent(kId, 0.5);
    EXPECT_EQ(eventmgr::delayedCount(), 0u);
    // An emptied list still queues; when due the dispatch finds no listener and warns.
    eventmgr::registerEvent(kId, &a, [&](const EventArgs&) {});
    eventmgr::unregisterEvent(kId, &a);
    eventmgr::dispatchEvent(kId, 0.5);
    EXPECT_EQ(eventmgr::delayedCount(), 1u);
    clock.advance(0.6);
    pump();
    EXPECT_EQ(eventmgr::delayedCount(), 0u);
    EXPECT_TRUE(logged("not have callback"));
}

TEST_F(EventBus, DelayedEventsFireOnTheFirstPumpAfterTheirDueTime) {
    eventmgr::registerEvent(kId, &a, [&](const EventArgs& args) {
        calls.push_back(std::to_string(eventArg<int>(args, 0)));
        if (calls.size() == 1) eventmgr::dispatchEvent(kId, 0.0001, 99);  // waits for a later frame
    });
    eventmgr::dispatchEvent(kId, 0.5, 1);
    eventmgr::dispatchEvent(kId, 0.5, 2);
    eventmgr::dispatchEvent(kId, 1.0, 3);
    clock.advance(0.4);
    pump();
    EXPECT_TRUE(calls.empty());
    clock.advance(0.1);  // exactly due
    pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2"}));
    clock.advance(1.0);
    pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2", "3", "99"}));
}

TEST_F(EventBus, TheDelayClockIsMonotonicNotProcessorTime) {
    // A client idling between frames: processor time stands still while real time passes.
    double cpu = 5.0;
    host::clock::setProcessorSource([&] { return cpu; });
    eventmgr::registerEvent(kId, &a, [&](const EventArgs&) { calls.push_back("fired"); });
    eventmgr::dispatchEvent(kId, 0.5);
    clock.advance(0.5);  // monotonic time passes
    pump();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventBus, AFrozenPumpHoldsDelayedEventsButNotImmediateOnes) {
    eventmgr::registerEvent(kId, &a, [&](const EventArgs&) { calls.push_back("x"); });
    eventmgr::dispatchEvent(kId, 0.5);
    eventmgr::SetReconnectFlag(false);
    clock.advance(100);
    pump();
    EXPECT_TRUE(calls.empty());
    eventmgr::dispatchEvent(kId, 0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventBus, AnAccountSwitchDropsDelayedEventsAndListeners) {
    eventmgr::registerEvent(kId, &a, [&](const EventArgs&) { calls.push_back("old"); });
    eventmgr::dispatchEvent(kId, 0.5);
    eventmgr::SetReconnectFlag(false);
    gmgr::restartAccountManagers();
    EXPECT_TRUE(eventmgr::GetReconnectFlag());
    eventmgr::registerEvent(kId, &b, [&](const EventArgs&) { calls.push_back("new"); });
    clock.advance(1);
    pump();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(eventmgr::listenerCount(g_Event_Start_Fight), 1u);  // the battle engine's, put back by its init
}

TEST_F(EventBus, AnAccountSwitchInsideThePumpFiresNothingQueuedBeforeIt) {
    // The first due event's listener switches accounts and the new account's screen listens to the
    // same id: the second event, queued before the switch, must not reach it.
    eventmgr::registerEvent(kId, &a, [&](const EventArgs&) {
        calls.push_back("old");
        gmgr::restartAccountManagers();
        eventmgr::registerEvent(kId, &b, [&](const EventArgs&) { calls.push_back("new"); });
    });
    eventmgr::dispatchEvent(kId, 0.5);
    eventmgr::dispatchEvent(kId, 0.5);
    clock.advance(1);
    pump();
    pump();
    EXPECT_EQ(calls, std::vector<std::string>{"old"});
}

TEST_F(EventBus, OnlyAPositiveDelayWaits) {
    eventmgr::registerEvent(kId, &a, [&](const EventArgs&) { calls.push_back("x"); });
    for (double delay : {0.0, -1.0, std::nan("")}) eventmgr::dispatchEvent(kId, delay);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(eventmgr::delayedCount(), 0u);
}

TEST_F(EventBus, AScreenAtTheAddressOfADestroyedOneRemovesItsOwnEntry) {
    // A screen destroyed without unregistering, and a new screen at the same address (simulated by a
    // second owner of the same node with its own lifetime).
    auto screen = host::Layer::create();
    std::shared_ptr<host::Node> gone(std::make_shared<int>(0), screen.get());
    eventmgr::registerEvent(kId, gone, [&](const EventArgs&) { calls.push_back("gone"); });
    gone.reset();
    eventmgr::registerEvent(kId, screen, [&](const EventArgs&) { calls.push_back("live"); });
    eventmgr::unregisterEvent(kId, screen.get());
    eventmgr::dispatchEvent(kId, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(eventmgr::listenerCount(kId), 0u);
}

TEST_F(EventBus, AListenerWhoseScreenHasGoneIsHarmless) {
    auto screen = host::Layer::create();
    int hits = 0;
    bool close = false;
    // The first listener closes the screen during the dispatch; the screen's entry, already in the
    // dispatch's copy, is skipped instead of touching the destroyed screen.
    eventmgr::registerEvent(kId, &a, [&](const EventArgs&) {
        if (close) screen.reset();
    });
    eventmgr::registerEvent(kId, screen, [&hits, s = screen.get()](const EventArgs&) { hits += s->getTag() == -1; });
    eventmgr::dispatchEvent(kId, 0);
    EXPECT_EQ(hits, 1);
    close = true;
    eventmgr::dispatchEvent(kId, 0);
    eventmgr::dispatchEvent(kId, 0);
    EXPECT_EQ(hits, 1);
}

}  // namespace

/*
 * Pins down how an event treats its listeners, above all when the list changes while Invoke is
 * walking it: removal, addition, clearing and a nested call. The later tests cover Connection,
 * which holds a subscription and ends it when reset or destroyed, including the case where the
 * event is gone first. Most tests record calls in a vector or counter, so a missed, repeated or
 * misplaced call shows.
 */
#include "platform/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gyre {
namespace {

TEST(EventTest, ListenersRunInSubscriptionOrderWithTheArgument) {
  Event<int> ev;
  std::vector<std::string> calls;
  ev.Subscribe([&](int v) { calls.push_back(std::string("a").append(std::to_string(v))); });
  ev.Subscribe([&](int v) { calls.push_back(std::string("b").append(std::to_string(v))); });
  ev.Subscribe([&](int v) { calls.push_back(std::string("c").append(std::to_string(v))); });
  ev.Invoke(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "c7"}));
  EXPECT_EQ(ev.ListenerCount(), 3u);
}

TEST(EventTest, NoArgumentEventAndUnsubscribe) {
  Event<> ev;
  int a = 0, b = 0;
  ListenerId ia = ev.Subscribe([&] { ++a; });
  ev.Subscribe([&] { ++b; });
  ev.Invoke();
  ev.Unsubscribe(ia);
  ev.Unsubscribe(ia);  // twice is harmless
  // An id that no subscription here returned is ignored too, and b stays subscribed.
  ev.Unsubscribe(12345);
  ev.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(ev.ListenerCount(), 1u);
}

TEST(EventTest, UnsubscribingDuringInvokeIsSafe) {
  struct Case {
    const char* name;
    bool removeSelf;  // otherwise the first listener removes the later one
    std::vector<std::string> first, second;
  };
  // In the first case a removes itself and b still runs in that same pass. In the second, a
  // removes b before the walk gets there, so b is never called.
  const std::vector<Case> cases = {
      {"self", true, {"a", "b"}, {"b"}},
      {"later listener", false, {"a"}, {"a"}},
  };
  for (const Case& c : cases) {
    Event<> ev;
    std::vector<std::string> calls;
    ListenerId a = 0, b = 0;
    // The ids are captured by reference because they are assigned after the lambda is made; by the
    // time Invoke runs, both hold their real values.
    a = ev.Subscribe([&] {
      calls.push_back("a");
      ev.Unsubscribe(c.removeSelf ? a : b);
    });
    b = ev.Subscribe([&] { calls.push_back("b"); });
    ev.Invoke();
    EXPECT_EQ(calls, c.first) << c.name;
    calls.clear();
    ev.Invoke();
    EXPECT_EQ(calls, c.second) << c.name;
  }
}

TEST(EventTest, EarlierListenerRemovedByALaterOneStillRanThisTime) {
  Event<> ev;
  std::vector<std::string> calls;
  ListenerId a = ev.Subscribe([&] { calls.push_back("a"); });
  ev.Subscribe([&] {
    calls.push_back("b");
    ev.Unsubscribe(a);
  });
  ev.Invoke();
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST(EventTest, SubscribingDuringInvokeRunsFromTheNextInvoke) {
  Event<> ev;
  std::vector<std::string> calls;
  bool added = false;
  ev.Subscribe([&] {
    calls.push_back("a");
    // Without the flag each Invoke would add one more listener, and the second result would no
    // longer show a single "late".
    if (!added) {
      added = true;
      ev.Subscribe([&] { calls.push_back("late"); });
    }
  });
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

TEST(EventTest, ClearDuringInvokeStopsTheRest) {
  Event<> ev;
  int later = 0;
  // The event is emptied from inside its own first listener, so the second is reached neither in
  // this pass nor in the next.
  ev.Subscribe([&] { ev.Clear(); });
  ev.Subscribe([&] { ++later; });
  ev.Invoke();
  ev.Invoke();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(ev.ListenerCount(), 0u);
}

TEST(EventTest, NestedInvokeReachesEveryListenerOnce) {
  Event<int> ev;
  std::vector<int> seen;
  ev.Subscribe([&](int depth) {
    seen.push_back(depth);
    // The depth test stops the recursion after one level. The inner pass completes before the
    // outer one goes on, so the order is 0, then 1 and 11 from the inner call, then 10.
    if (depth == 0) ev.Invoke(1);
  });
  ev.Subscribe([&](int depth) { seen.push_back(10 + depth); });
  ev.Invoke(0);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 11, 10}));
}

TEST(EventTest, ConnectionUnsubscribesWhenItGoesAway) {
  Event<const std::string&> ev;
  std::vector<std::string> calls;
  {
    Connection c(ev, [&](const std::string& s) { calls.push_back(s); });
    EXPECT_TRUE(c.Connected());
    ev.Invoke("in scope");
  }
  ev.Invoke("after scope");
  EXPECT_EQ(calls, (std::vector<std::string>{"in scope"}));
  EXPECT_EQ(ev.ListenerCount(), 0u);
}

TEST(EventTest, ConnectionResetMoveAndResetInsideTheListener) {
  Event<> ev;
  int n = 0;
  Connection moved;
  {
    Connection c(ev, [&] { ++n; });
    // The moved-from c is destroyed at the end of the block and must not take the subscription
    // with it, as moved now holds it.
    moved = std::move(c);
    EXPECT_FALSE(c.Connected());
  }
  ev.Invoke();
  EXPECT_EQ(n, 1) << "the moved-to connection keeps the subscription";
  moved.Reset();
  EXPECT_FALSE(moved.Connected());
  ev.Invoke();
  EXPECT_EQ(n, 1);

  Connection self;
  // The listener refers to self, which is declared first and receives the subscription by move.
  // The count goes from 1 to 2 on the first Invoke, and the second finds no listener.
  self = Connection(ev, [&] {
    ++n;
    self.Reset();
  });
  ev.Invoke();
  ev.Invoke();
  EXPECT_EQ(n, 2) << "a listener resetting its own connection runs once";
}

TEST(EventTest, ConnectionOutlivesTheEventsOwner) {
  // The owner (and its event) dies first, in each of the ways a scene can take it: the
  // connection's reset or destruction afterwards touches nothing (ASan watches this).
  struct Owner {
    Event<int> changed;
  };
  struct Case {
    const char* name;
    bool resetExplicitly;
    bool ownerDiesInsideInvoke;
  };
  const Case cases[] = {{"destroyed after its owner", false, false},
                        {"reset after its owner", true, false},
                        {"owner destroyed by the listener itself", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto owner = std::make_unique<Owner>();
    int heard = 0;
    Connection connection;
    connection = Connection(owner->changed, [&](int) {
      ++heard;
      // Destroys the event while its Invoke is still running, so Invoke must not use the event's
      // own members once this listener returns.
      if (c.ownerDiesInsideInvoke) owner.reset();
    });
    if (c.ownerDiesInsideInvoke)
      owner->changed.Invoke(1);
    else
      owner.reset();
    // Connected tells whether the connection still holds a subscription, not whether the event is
    // alive, so it stays true after the owner's death.
    EXPECT_TRUE(connection.Connected());
    if (c.resetExplicitly) connection.Reset();
    EXPECT_EQ(heard, c.ownerDiesInsideInvoke ? 1 : 0);
  }
}

TEST(EventTest, ConnectionsToOneEventLeaveTheOthersSubscribed) {
  Event<> ev;
  int a = 0, b = 0;
  auto first = std::make_unique<Connection>(ev, [&] { ++a; });
  Connection second(ev, [&] { ++b; });
  // Destroying one connection removes its own listener alone; b is still called and counted.
  first.reset();
  ev.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(ev.ListenerCount(), 1u);
}

}  // namespace
}  // namespace gyre

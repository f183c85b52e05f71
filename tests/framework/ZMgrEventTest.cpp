// The event bus: order of listeners, the result, temporary versus persistent.
#include <gmock/gmock.h>

#include "framework/ZEStruct.h"
#include "framework/ZMgrEvent.h"

using ::testing::ElementsAre;

namespace {

struct Ping {
    int value = 0;
};

TEST(ZMgrEvent, TemporaryListenersRunFirstAndTheFirstOneGivesTheResult) {
    ZMgrEvent bus;
    std::vector<std::string> order;
    // Registered first but run last: temporary listeners go before persistent ones, whatever the
    // order of registration.
    bus.RegistPersist<Ping>([&](Ping) { order.push_back("persist"); return 3; });
    // A listener that returns nothing still counts as the first, so the 2 and the 3 returned by
    // the others are both ignored.
    bus.Regist<Ping>([&](Ping) { order.push_back("temp1"); }); // empty result
    bus.Regist<Ping>([&](Ping) { order.push_back("temp2"); return 2; });
    ZEventResult r = bus.Dispatch(Ping{});
    EXPECT_THAT(order, ElementsAre("temp1", "temp2", "persist"));
    EXPECT_FALSE(r.HasValue()) << "the first temporary listener's empty result wins";
}

TEST(ZMgrEvent, OnlyPersistentListenersGiveNoResult) {
    ZMgrEvent bus;
    int calls = 0;
    bus.RegistPersist<Ping>([&](Ping) { ++calls; return 1; });
    bus.RegistPersist<Ping>([&](Ping) { ++calls; return 2; });
    // Persistent listeners all run, but what they return is discarded, even with no temporary
    // listener to answer instead.
    EXPECT_FALSE(bus.Dispatch(Ping{}).HasValue());
    EXPECT_EQ(calls, 2);
}

TEST(ZMgrEvent, CleanTempDropsOnlyTemporaryListeners) {
    ZMgrEvent bus;
    int temp = 0, persist = 0;
    bus.Regist<Ping>([&](Ping) { ++temp; });
    bus.RegistPersist<ZEStruct::RefreshBBase>([&](ZEStruct::RefreshBBase) { ++persist; });
    // The two listeners use different event types, and the clean-up takes no type: it removes the
    // temporary one and leaves the persistent one.
    bus.CleanTemp();
    bus.Dispatch(Ping{});
    bus.Dispatch(ZEStruct::RefreshBBase{});
    EXPECT_EQ(temp, 0);
    EXPECT_EQ(persist, 1);
}

TEST(ZMgrEvent, AListenerAddedDuringADispatchRunsInTheSameDispatch) {
    ZMgrEvent bus;
    std::vector<int> seen;
    bus.Regist<Ping>([&](Ping p) {
        p.value = 99; // changes only its own copy
        seen.push_back(p.value);
        // This registers while the bus is walking its listeners, so the walk must cope with a list
        // that grows. The new listener sees 7, since each listener gets its own copy of the event.
        bus.Regist<Ping>([&](Ping q) { seen.push_back(q.value); });
    });
    bus.Dispatch(Ping{7});
    EXPECT_THAT(seen, ElementsAre(99, 7));
}

TEST(ZMgrEvent, CleaningDuringADispatchStopsTheTemporaryWalkSafely) {
    ZMgrEvent bus;
    std::vector<std::string> order;
    // The listener empties the list it is being called from. The walk over temporary listeners
    // must end there, without touching the removed entries, and then go on to the persistent ones.
    bus.Regist<Ping>([&](Ping) { order.push_back("opens overlay"); bus.CleanTemp(); });
    bus.Regist<Ping>([&](Ping) { order.push_back("dropped"); });
    bus.RegistPersist<Ping>([&](Ping) { order.push_back("persist"); });
    bus.Dispatch(Ping{});
    EXPECT_THAT(order, ElementsAre("opens overlay", "persist"));
}

TEST(ZMgrEvent, AMoveOnlyResultReachesThePublisher) {
    ZMgrEvent bus;
    bus.Regist<ZEStruct::RefreshBRoundNew>([](ZEStruct::RefreshBRoundNew) { return std::make_unique<int>(5); });
    ZEventResult r = bus.Dispatch(ZEStruct::RefreshBRoundNew{});
    // As returns a pointer into the result, so r has to outlive it. Asking for a type other than
    // the stored one gives null.
    auto* value = r.As<std::unique_ptr<int>>();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(**value, 5);
    EXPECT_EQ(r.As<int>(), nullptr);
}

TEST(ZMgrEvent, AFailingListenerEndsTheDispatch) {
    ZMgrEvent bus;
    int after = 0;
    bus.Regist<Ping>([](Ping) { throw std::runtime_error("listener failed"); });
    bus.Regist<Ping>([&](Ping) { ++after; });
    // The bus does not swallow the exception: it reaches the publisher, and the listeners after
    // the failing one are skipped.
    EXPECT_THROW(bus.Dispatch(Ping{}), std::runtime_error);
    EXPECT_EQ(after, 0);
}

} // namespace

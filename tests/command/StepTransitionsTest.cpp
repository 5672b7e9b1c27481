// Where each event leads from each step, and what it answers.
#include "tests/support/CommandFixture.h"
#include "tests/support/TestRegistry.h"

#include "dimensioning/PointTable.h"

namespace {

using StepTransitionsTest = CommandFixture;

// The tests identify a step by the address of its execute handler and compare it with the one that
// Installed() returns.
void* Address(ExecuteHandler handler) { return reinterpret_cast<void*>(handler); }

TEST_F(StepTransitionsTest, OriginPickLeadsToTheFirstPointStepByDefault) {
    StartCommand();
    EXPECT_EQ(EXEC_NEXT, Host().DeliverPick(4, 5, {1, 2, 3}));
    EXPECT_EQ(Address(FirstPointExecute), Address(Installed()));
    EXPECT_EQ(4, gPointTable.slots[0].x);
    EXPECT_EQ(5, gPointTable.slots[0].y);
    EXPECT_EQ(1, gPointTable.slots[0].elementId);
    EXPECT_EQ(2, gPointTable.slots[0].instanceId);
    EXPECT_EQ(3, gPointTable.slots[0].detailId);
    // The origin sits in slot 0 but is not counted, so the count covers the measured points alone.
    EXPECT_EQ(0, gPointTable.count);
    EXPECT_EQ("0", PluginValue("CursorTypeMsg"));
}

// The first-point and shape steps each put up a cursor message when they are set up. A single
// message after the pick therefore shows that the first-point step was not set up on the way.
TEST_F(StepTransitionsTest, OriginPickLeadsStraightToShapeIndicationWhenThatIsRemembered) {
    SetPluginValue("CursorTypeMsg", "1");
    StartCommand();
    Host().ClearCalls();
    EXPECT_EQ(EXEC_NEXT, Host().DeliverPick(0, 0));
    EXPECT_EQ(Address(ShapeExecute), Address(Installed()));
    EXPECT_EQ(1, CountCalls(Calls(), "RynMsgPutCursorMessage"));  // only the shape step's
}

TEST_F(StepTransitionsTest, AnyEventAtTheOriginStepEmptiesTheTable) {
    StartCommand();
    // Set by hand to stand for points left over from an earlier use.
    gPointTable.count = 3;
    Host().ClearCalls();
    // Event 42 is neither a pick nor a confirm, and the step stays where it is, yet the table is
    // emptied. The clearing therefore does not depend on getting a point.
    EXPECT_EQ(EXEC_CONTINUE, Host().DeliverOtherEvent(42));
    EXPECT_EQ(0, gPointTable.count);
    EXPECT_CALLS(Calls(), {Call("RynEvtGetPoint(42, 1) = -1")});
    EXPECT_EQ(Address(OriginExecute), Address(Installed()));
}

TEST_F(StepTransitionsTest, FirstPointConfirmSwitchesToShapeIndicationAndRemembersIt) {
    StartCommand();
    ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(0, 0));
    EXPECT_EQ(EXEC_NEXT, Host().DeliverConfirm());
    EXPECT_EQ(Address(ShapeExecute), Address(Installed()));
    EXPECT_EQ("1", PluginValue("CursorTypeMsg"));

    // The next use goes from the origin straight to shape indication ...
    ASSERT_EQ(EXEC_DONE, Host().DeliverElementPick(Host().PlaceOtherElement(), 1, 1));
    // The choice is kept in the plugin's stored values, so it outlives the finished command and
    // decides where the next origin pick leads.
    Host().StartCommand();
    ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(0, 0));
    EXPECT_EQ(Address(ShapeExecute), Address(Installed()));
    // ... until a confirm there returns to the first-point step and remembers point indication.
    EXPECT_EQ(EXEC_NEXT, Host().DeliverConfirm());
    EXPECT_EQ(Address(FirstPointExecute), Address(Installed()));
    EXPECT_EQ("0", PluginValue("CursorTypeMsg"));
}

// A second pick at the same coordinates takes the point out again, so the count goes from 0 to 1
// and back to 0. The step does not fall back to the first-point step when the table runs empty.
TEST_F(StepTransitionsTest, PointPicksStayInTheNextPointStepUntilTheConfirm) {
    StartCommand();
    ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(0, 0));
    EXPECT_EQ(EXEC_NEXT, Host().DeliverPick(1, 0));
    EXPECT_EQ(Address(NextPointExecute), Address(Installed()));
    EXPECT_EQ(EXEC_NEXT, Host().DeliverPick(1, 0));  // removes the only point
    EXPECT_EQ(Address(NextPointExecute), Address(Installed()));
    EXPECT_EQ(0, gPointTable.count);
    EXPECT_EQ(EXEC_NEXT, Host().DeliverConfirm());  // on to X placement even with no point left
    EXPECT_EQ(Address(XPlacementExecute), Address(Installed()));
}

TEST_F(StepTransitionsTest, CursorMotionNeverMovesAPlacementStepOn) {
    WalkToXPlacement({0, 0}, {{1, 1}});
    EXPECT_EQ(EXEC_CONTINUE, Host().DeliverMotion(5, 5));
    EXPECT_EQ(Address(XPlacementExecute), Address(Installed()));
    EXPECT_EQ(EXEC_NEXT, Host().DeliverPick(5, 5));
    EXPECT_EQ(Address(YPlacementExecute), Address(Installed()));
    EXPECT_EQ(EXEC_CONTINUE, Host().DeliverMotion(6, 6));
    EXPECT_EQ(Address(YPlacementExecute), Address(Installed()));
    // The point has to survive the X row because the Y row still needs it; the table is emptied
    // when the Y step answers EXEC_DONE.
    EXPECT_EQ(1, gPointTable.count);
    EXPECT_EQ(EXEC_DONE, Host().DeliverPick(6, 6));
    EXPECT_EQ(0, gPointTable.count);
    EXPECT_FALSE(Host().CommandRunning());
}

// The walk picks the origin and two points. Skipping the X row leaves both points for the Y step,
// and skipping that one too ends the command. No segment, addition point or dimension may be
// created on the way.
TEST_F(StepTransitionsTest, ConfirmsSkipBothRowsAndEmptyTheTable) {
    WalkToXPlacement({0, 0}, {{1, 1}, {2, 3}});
    Host().ClearCalls();
    EXPECT_EQ(EXEC_NEXT, Host().DeliverConfirm());
    EXPECT_EQ(Address(YPlacementExecute), Address(Installed()));
    EXPECT_EQ(2, gPointTable.count);
    EXPECT_EQ(EXEC_DONE, Host().DeliverConfirm());
    EXPECT_EQ(0, gPointTable.count);
    EXPECT_EQ(0, CountCalls(Calls(), "RynSgmCreateSegment"));
    EXPECT_EQ(0, CountCalls(Calls(), "RynDimCreateAdditionPoint"));
    EXPECT_TRUE(Host().Dimensions().empty());
}

// An event that is neither a point nor a confirm changes nothing in any step.
TEST_F(StepTransitionsTest, OtherEventsLeaveEveryStepAsItWas) {
    struct Case {
        const char* step;
        // Brings a fresh fixture to the step under test; the lambdas capture nothing, so they
        // convert to this plain function pointer and get the fixture as their argument.
        void (*reach)(StepTransitionsTest&);
        ExecuteHandler execute;
    };
    const Case cases[] = {
        {"first point",
         [](StepTransitionsTest& t) {
             t.StartCommand();
             t.Host().DeliverPick(0, 0);
         },
         FirstPointExecute},
        {"next point",
         [](StepTransitionsTest& t) {
             t.StartCommand();
             t.Host().DeliverPick(0, 0);
             t.Host().DeliverPick(1, 2);
         },
         NextPointExecute},
        {"x placement",
         [](StepTransitionsTest& t) {
             t.WalkToXPlacement({0, 0}, {{1, 2}});
         },
         XPlacementExecute},
        {"y placement",
         [](StepTransitionsTest& t) {
             t.WalkToYPlacement({0, 0}, {{1, 2}});
         },
         YPlacementExecute},
        {"shape",
         [](StepTransitionsTest& t) {
             t.StartCommand();
             t.Host().DeliverPick(0, 0);
             t.Host().DeliverConfirm();
         },
         ShapeExecute},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // GoogleTest has already called SetUp for this test and will call TearDown after it.
        // Tearing down first keeps the calls paired: each case starts afresh, and the last SetUp
        // is undone by the framework.
        TearDown();
        SetUp();
        c.reach(*this);
        // Stops here if the walk ended in another step, since the checks below would then say
        // nothing about the one named.
        ASSERT_EQ(Address(c.execute), Address(Installed()));
        // The count differs by step, for example 0 at the first point and 1 at the next point, so
        // it is compared with its value just before the event.
        const int count = gPointTable.count;
        Host().ClearCalls();
        EXPECT_EQ(EXEC_CONTINUE, Host().DeliverOtherEvent(99));
        // Reading the event is the sole call allowed; a second one would mean that the step was
        // set up again. It is an ASSERT because Calls()[0] is read next.
        ASSERT_EQ(1u, Calls().size());
        EXPECT_EQ("RynEvtGetPoint", Calls()[0].function);
        EXPECT_EQ("-1", Calls()[0].result);
        EXPECT_EQ(Address(c.execute), Address(Installed()));
        EXPECT_EQ(count, gPointTable.count);
    }
}

// The walk finishes one use through the Y row, then starts another in which the two confirms
// switch to the shape step and back to the first-point step. The origin step is reached through
// the handler registered at startup, so no RynCtlSetReadyFunc call may name it.
TEST_F(StepTransitionsTest, NoHandlerEverInstallsTheOriginStep) {
    WalkToYPlacement({0, 0}, {{1, 2}, {1, 3}});
    Host().DeliverPick(9, 9);
    Host().StartCommand();
    Host().DeliverPick(0, 0);
    Host().DeliverConfirm();
    Host().DeliverConfirm();
    for (const auto& call : Calls()) {
        if (call.function == "RynCtlSetReadyFunc") {
            EXPECT_EQ(std::string::npos, call.arguments.find("OriginReady")) << call.Line();
        }
    }
}

}  // namespace

// What each step shows the host: mask, point mode, echo, cursor text, prompt,
// and its execute handler, in the host's order.
#include "tests/support/CommandFixture.h"
#include "tests/support/TestRegistry.h"

#include "settings/CommandSettings.h"

namespace {

using ReadyHandlersTest = CommandFixture;

// Expected in the origin, first-point and next-point steps; the placement and shape steps are
// expected without it.
const ExpectedCall kPointMode = Call("RynEvtSetPoint({-1, -1, -1, 0, 0}) = 0");

// Startup's registration call is cleared away first, so the list holds what starting the command
// does. The test stores no layer settings itself: 1 and "7" come from the fixture's starting
// state.
TEST_F(ReadyHandlersTest, OriginStepLoadsTheSettingsAndAsksForTheOrigin) {
    ASSERT_EQ(0, Host().RunStartup(Startup));
    Host().ClearCalls();
    Host().StartCommand();
    EXPECT_CALLS(Calls(), {Call("RynEvtSetEventMask(0x20000) = 0"), kPointMode,
                           TextCall("RynMsgPutMessage", "치수원점지시(확정-설정창)"),
                           Call("RynCtlSetExecuteFunc(OriginExecute, \"\") = 0")});
    EXPECT_EQ(1, gIsCurLayer);
    EXPECT_EQ("7", gLayerText);
}

TEST_F(ReadyHandlersTest, OriginStepTakesTheLayerSettingsFromTheRegistryEachTime) {
    SetPluginValue("mIsCurLayer", "0");
    SetPluginValue("mLayer", "12");
    StartCommand();
    EXPECT_EQ(0, gIsCurLayer);
    EXPECT_EQ("12", gLayerText);
    // The value changes after the first load, so settings kept from the first use would still show
    // "12" below.
    SetPluginValue("mLayer", "3");
    OriginReady();  // the next use of the command
    EXPECT_EQ("3", gLayerText);
}

// One pick gives the calls of two handlers. OriginExecute reads the point and its ids and installs
// FirstPointReady; because it answers EXEC_NEXT, that ready handler runs within the same delivery
// and makes the calls from the event mask on. The pick's ids are given as element, instance,
// detail, but the handler asks for the instance (6) before the element (5).
TEST_F(ReadyHandlersTest, OriginPickRecordsTheOriginAndSetsUpTheFirstPointStep) {
    StartCommand();
    Host().ClearCalls();
    EXPECT_EQ(EXEC_NEXT, Host().DeliverPick(10, 20, {5, 6, 7}));
    EXPECT_CALLS(Calls(), {Call("RynEvtGetPoint(1, 1) = 0 (10, 20)"), Call("RynEvtGetInstanceId(1, 1) = 6"),
                           Call("RynEvtGetElementId(1, 1) = 5"), Call("RynEvtGetDetailId(1, 1) = 7"),
                           Call("RynCtlSetReadyFunc(FirstPointReady, \"\") = 0"),
                           Call("RynEvtSetEventMask(0x20000) = 0"), kPointMode,
                           Call("RynEvtSetEcho({kind=1, x=10, y=20}) = 0"),
                           TextCall("RynMsgPutCursorMessage", "포인트지시"),
                           TextCall("RynMsgPutMessage", "점지시(확정 = 형상지시)"),
                           Call("RynCtlSetExecuteFunc(FirstPointExecute, \"\") = 0")});
}

// The calls that end a pick in the point steps. The argument is the text that follows "x=", so
// "-1.5, y=2.25" makes the echo {kind=1, x=-1.5, y=2.25}.
const std::vector<ExpectedCall> NextPointReadyCalls(const std::string& originEcho) {
    return {Call("RynCtlSetReadyFunc(NextPointReady, \"\") = 0"),
            Call("RynEvtSetEventMask(0x20000) = 0"),
            kPointMode,
            Call("RynEvtSetEcho({kind=1, x=" + originEcho + "}) = 0"),
            TextCall("RynMsgPutMessage", "점지시 (확정 = 점지시 종료)"),
            Call("RynCtlSetExecuteFunc(NextPointExecute, \"\") = 0")};
}

// The echo stays anchored at the origin (-1.5, 2.25) after both picks and does not move to the
// latest point (3, 4). The second number of RynEvtGetPoint counts the events of this run: the
// origin pick was 1, so these two are 2 and 3.
TEST_F(ReadyHandlersTest, EveryPickSetsUpTheNextPointStepAgainAlsoAfterARemoval) {
    StartCommand();
    ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(-1.5, 2.25));
    Host().ClearCalls();
    EXPECT_EQ(EXEC_NEXT, Host().DeliverPick(3, 4, {8, 9, 10}));
    std::vector<ExpectedCall> added = {
        Call("RynEvtGetPoint(1, 2) = 0 (3, 4)"), Call("RynEvtGetInstanceId(1, 2) = 9"),
        Call("RynEvtGetElementId(1, 2) = 8"), Call("RynEvtGetDetailId(1, 2) = 10")};
    for (const auto& call : NextPointReadyCalls("-1.5, y=2.25")) added.push_back(call);
    EXPECT_CALLS(Calls(), added);

    Host().ClearCalls();
    EXPECT_EQ(EXEC_NEXT, Host().DeliverPick(3, 4));  // the same point again takes it out
    // No id is asked for this time: the repeated point is recognised by its coordinates alone, and
    // the ids are read just for a point that is added.
    std::vector<ExpectedCall> removed = {Call("RynEvtGetPoint(1, 3) = 0 (3, 4)")};
    for (const auto& call : NextPointReadyCalls("-1.5, y=2.25")) removed.push_back(call);
    EXPECT_CALLS(Calls(), removed);
}

// A confirm arrives as event 7, for which RynEvtGetPoint gives -1, so it carries no position. The
// mask 0x21000 holds the bits of both the point steps' 0x20000 and the shape step's 0x1000. The
// echo is given 0, 0 although the origin was picked at (1, 1).
TEST_F(ReadyHandlersTest, PlacementStepsTrackTheCursorWithoutPointMode) {
    StartCommand();
    ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(1, 1));
    ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(2, 2));
    Host().ClearCalls();
    ASSERT_EQ(EXEC_NEXT, Host().DeliverConfirm());
    EXPECT_CALLS(Calls(),
                 {Call("RynEvtGetPoint(7, 3) = -1"), Call("RynCtlSetReadyFunc(XPlacementReady, \"\") = 0"),
                  Call("RynEvtSetEventMask(0x21000) = 0"), Call("RynEvtSetEcho({kind=4, x=0, y=0}) = 0"),
                  TextCall("RynMsgPutMessage", "X축 치수배치 위치지시(종료:X축 치수배치 스킵)"),
                  Call("RynCtlSetExecuteFunc(XPlacementExecute, \"\") = 0")});
    Host().ClearCalls();
    // This confirm skips the X row, and the Y step is set up with the same mask and echo; the
    // handlers and the prompt are what differ.
    ASSERT_EQ(EXEC_NEXT, Host().DeliverConfirm());
    EXPECT_CALLS(Calls(),
                 {Call("RynEvtGetPoint(7, 4) = -1"), Call("RynCtlSetReadyFunc(YPlacementReady, \"\") = 0"),
                  Call("RynEvtSetEventMask(0x21000) = 0"), Call("RynEvtSetEcho({kind=4, x=0, y=0}) = 0"),
                  TextCall("RynMsgPutMessage", "Y축 치수배치 위치지시(종료:Y축 치수배치 스킵)"),
                  Call("RynCtlSetExecuteFunc(YPlacementExecute, \"\") = 0")});
}

// The confirm comes right after the origin, with no point picked, which is what leads to the shape
// step. The host's ids are cleared before the new event mask is set, and neither point mode nor an
// echo is asked for.
TEST_F(ReadyHandlersTest, ShapeStepClearsTheHostsIdsAndAsksForElements) {
    StartCommand();
    ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(0, 0));
    Host().ClearCalls();
    ASSERT_EQ(EXEC_NEXT, Host().DeliverConfirm());
    EXPECT_CALLS(Calls(),
                 {Call("RynEvtGetPoint(7, 2) = -1"), Call("RynCtlSetReadyFunc(ShapeReady, \"\") = 0"),
                  Call("RynIddClearSysIdData() = 0"), Call("RynEvtSetEventMask(0x1000) = 0"),
                  TextCall("RynMsgPutCursorMessage", "형상지시"),
                  TextCall("RynMsgPutMessage", "형상지시(확정 = 포인트지시)"),
                  Call("RynCtlSetExecuteFunc(ShapeExecute, \"\") = 0")});
}

}  // namespace

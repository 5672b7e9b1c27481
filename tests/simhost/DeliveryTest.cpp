// When the host passes an event on, which handler it calls next, what it
// discards, what it refuses on purpose, and the contract misuse it reports.
#include "simhost/core/SimHost.h"
#include "simhost/scene/SceneBuilder.h"
#include "tests/simhost/FakeCommand.h"
#include "tests/simhost/FakeCommandFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

class DeliveryTest : public FakeCommandFixture {
protected:
    // ASSERT_EQ needs a void function, and a failure there returns from Start only: the test that
    // called it carries on.
    void Start() {
        ASSERT_EQ(0, Host().RunStartup(fake::Startup));
        ASSERT_EQ(0, Host().StartCommand());
    }
    // Matches a whole line exactly, anywhere in the journal, so it proves neither order nor count.
    // A test that needs the order searches the journal itself.
    bool Journaled(const std::string& line) {
        const auto& journal = Host().Journal();
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
};

// Either of 0x20000 and 0x1000 is enough, alone or together. The refused 0x40000 and 0x800 are the
// single bits just above the one and just below the other, so a test of the wrong bit would show
// up here.
TEST_F(DeliveryTest, PicksNeedAPointOrShapeBitInTheMask) {
    struct Case {
        int mask;
        bool delivered;
    };
    const Case cases[] = {{0, false},      {0x20000, true},  {0x1000, true},
                          {0x21000, true}, {0x40000, false}, {0x800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // Called by hand so that a case starts with a fresh host and fake. A case that passes
        // picks ends with four execute calls (two picks, the confirm, code 42); without the reset
        // the next one would count 6 where 2 is expected.
        SetUp();
        fake::Current().mask = c.mask;
        Start();
        EXPECT_EQ(c.delivered ? EXEC_CONTINUE : -1, Host().DeliverPick(1, 2));
        EXPECT_EQ(c.delivered ? EXEC_CONTINUE : -1,
                  Host().DeliverElementPick(Host().PlaceOtherElement(), 1, 2));
        // Counted before the confirm and the other event, since both reach the execute handler and
        // would raise the number.
        EXPECT_EQ(c.delivered ? 2 : 0, fake::ExecuteCalls());
        // Confirm and other codes pass whatever the mask.
        EXPECT_EQ(EXEC_CONTINUE, Host().DeliverConfirm());
        EXPECT_EQ(EXEC_CONTINUE, Host().DeliverOtherEvent(42));
    }
}

// The mask stays the same in all the cases, so the echo alone decides. An empty optional stands
// for a command that sets no echo, which is refused like a wrong kind.
TEST_F(DeliveryTest, MotionsPassOnlyWhileTheEchoIsKindFour) {
    struct Case {
        std::optional<int> echo;
        bool delivered;
    };
    const Case cases[] = {{std::nullopt, false}, {1, false}, {4, true}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.echo ? *c.echo : -1);
        SetUp();
        fake::Current().mask = EVENT_MASK_PLACEMENT;
        fake::Current().echoKind = c.echo;
        Start();
        EXPECT_EQ(c.delivered ? EXEC_CONTINUE : -1, Host().DeliverMotion(3, 4));
        EXPECT_EQ(c.delivered ? 1 : 0, fake::ExecuteCalls());
    }
    // The journal now holds the last case only, because SetUp ran before it. The line therefore
    // belongs to kind 5, and reordering the cases would change the text to look for.
    EXPECT_TRUE(
        Journaled("drop: code 2 motion (3, 4): the echo is kind 5, not 4, so the cursor is not tracked"));
}

// Four events go in but three handles come out: the pick gets 1, the dropped motion uses up no
// number, the confirm gets 2 and the other event 3. The journal numbers its event lines the same
// way.
TEST_F(DeliveryTest, HandlesCountDeliveredEventsOnly) {
    std::vector<intptr_t> handles;
    fake::Current().execute = [&](int, intptr_t handle) {
        handles.push_back(handle);
        return EXEC_CONTINUE;
    };
    Start();
    Host().DeliverPick(0, 0);
    Host().DeliverMotion(1, 1);  // dropped: no echo
    Host().DeliverConfirm();
    Host().DeliverOtherEvent(9);
    EXPECT_EQ((std::vector<intptr_t>{1, 2, 3}), handles);
    EXPECT_TRUE(Journaled("event 2: code 7 confirm"));
    EXPECT_TRUE(Journaled("event 3: code 9 other event"));
    EXPECT_TRUE(Journaled("execute: Execute(9, 3)"));
    // This 3 is the value of EXEC_CONTINUE, not the handle 3 of the line above.
    EXPECT_TRUE(Journaled("execute: Execute answered 3 (EXEC_CONTINUE)"));
}

// The handler leaves OtherReady pending and answers EXEC_NEXT. The host calls it before
// DeliverPick returns, so the ready count goes from 1 to 2 with no further event, and the pending
// slot is empty again.
TEST_F(DeliveryTest, ExecNextRunsThePendingReadyHandlerAtOnce) {
    fake::Current().execute = [](int, intptr_t) {
        RynCtlSetReadyFunc(fake::OtherReady, "");
        return EXEC_NEXT;
    };
    Start();
    ASSERT_EQ(1, fake::ReadyCalls());
    EXPECT_EQ(EXEC_NEXT, Host().DeliverPick(0, 0));
    EXPECT_EQ(2, fake::ReadyCalls());
    EXPECT_EQ(nullptr, Host().PendingReady());
    EXPECT_TRUE(Host().CommandRunning());
    const auto& journal = Host().Journal();
    const auto answered =
        std::find(journal.begin(), journal.end(), "execute: Execute answered 2 (EXEC_NEXT)");
    // An ASSERT because the next check reads the entry after this one, which must not be tried
    // from end(). That neighbour shows that nothing came between the answer and the ready handler.
    ASSERT_NE(journal.end(), answered);
    EXPECT_EQ("ready: OtherReady()", *(answered + 1));
    EXPECT_TRUE(Host().ContractViolations().empty());
}

TEST_F(DeliveryTest, ExecDoneEndsTheCommandAndTheNextEventStartsItAgain) {
    fake::Current().execute = [](int, intptr_t) { return EXEC_DONE; };
    Start();
    EXPECT_EQ(EXEC_DONE, Host().DeliverPick(0, 0));
    EXPECT_FALSE(Host().CommandRunning());
    // Ending the command also removes its execute handler, so the next event can only be served
    // after the ready handler has run again and installed one.
    EXPECT_EQ(nullptr, Host().InstalledExecute());
    EXPECT_TRUE(Journaled("end: the command is done"));
    EXPECT_EQ(1, fake::ReadyCalls());
    EXPECT_EQ(EXEC_DONE, Host().DeliverConfirm());  // starts a new use first
    EXPECT_EQ(2, fake::ReadyCalls());
    EXPECT_EQ(2, fake::ExecuteCalls());
}

TEST_F(DeliveryTest, TheFirstEventStartsTheCommandAndAStartLineRestartsIt) {
    // Only registers the command. Start is avoided here because it would also run the ready
    // handler, which the first pick is meant to trigger.
    ASSERT_EQ(0, Host().RunStartup(fake::Startup));
    EXPECT_FALSE(Host().CommandRunning());
    EXPECT_EQ(EXEC_CONTINUE, Host().DeliverPick(0, 0));
    EXPECT_EQ(1, fake::ReadyCalls());
    EXPECT_TRUE(Journaled("start: the command starts at its first ready handler Ready"));
    Host().StartCommand();
    EXPECT_EQ(2, fake::ReadyCalls());
    EXPECT_TRUE(
        Journaled("start: the command starts again at its first ready handler Ready, leaving its step"));
}

TEST_F(DeliveryTest, EventsBeforeARegistrationReachNoOne) {
    EXPECT_EQ(-1, Host().DeliverPick(0, 0));
    EXPECT_EQ(-1, Host().StartCommand());
    // A refused registration has to leave the host as if startup had never run: the confirm below
    // is dropped for want of a command, and no ready handler is called.
    Host().Faults().refuseRegistration = true;
    EXPECT_EQ(-1, Host().RunStartup(fake::Startup));
    EXPECT_EQ("RynCtlRegisterRynLib2(Ready, Zero, Empty) = 0", Host().Calls().back().Line());
    EXPECT_EQ(-1, Host().DeliverConfirm());
    EXPECT_EQ(0, fake::ReadyCalls());
    EXPECT_TRUE(Journaled("drop: code 7 confirm: no command is registered"));
    EXPECT_TRUE(Journaled("fault: an injected fault refuses the registration"));
}

TEST_F(DeliveryTest, ContractMisuseIsReported) {
    struct Case {
        const char* what;
        // A plain function pointer, so the arranging lambdas can capture nothing and reach the
        // fake through fake::Current().
        void (*arrange)();
        std::string violation;
    };
    const Case cases[] = {
        {"EXEC_NEXT without a ready handler",
         [] { fake::Current().execute = [](int, intptr_t) { return EXEC_NEXT; }; },
         "EXEC_NEXT from Execute with no ready handler pending"},
        {"an answer that is no result code",
         [] { fake::Current().execute = [](int, intptr_t) { return 1; }; },
         "the execute handler Execute answered 1, which is not 0, 2 or 3"},
        {"a query about another event",
         [] {
             // The first delivered event has handle 1, so handle + 1 asks about event 2, which is
             // not the current one.
             fake::Current().execute = [](int code, intptr_t handle) {
                 double point[2];
                 RynEvtGetPoint(code, handle + 1, point);
                 return EXEC_CONTINUE;
             };
         },
         "RynEvtGetPoint(1, 2) names another event than the current one, 1"},
        {"a query with another code",
         [] {
             // The handle is right and only the code is wrong: 7 is a confirm, while the current
             // event is a pick, code 1.
             fake::Current().execute = [](int, intptr_t handle) {
                 RynEvtGetElementId(7, handle);
                 return EXEC_CONTINUE;
             };
         },
         "RynEvtGetElementId(7, 1) gives another code than the current event's, 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Must follow SetUp, which would wipe the arranged handler, and come before the pick that
        // runs it.
        c.arrange();
        Start();
        Host().DeliverPick(0, 0);
        ASSERT_EQ(1u, Host().ContractViolations().size());
        EXPECT_EQ(c.violation, Host().ContractViolations()[0]);
        EXPECT_TRUE(Journaled("contract: " + c.violation));
        // Misuse is recorded but does not end the command.
        EXPECT_TRUE(Host().CommandRunning());
    }
}

TEST_F(DeliveryTest, AReadyHandlerMustInstallAnExecuteHandlerAndAnswerZero) {
    fake::Current().installExecute = false;
    fake::Current().readyAnswer = 3;
    ASSERT_EQ(0, Host().RunStartup(fake::Startup));
    // One start breaks two rules, and both are reported, the wrong answer first. StartCommand
    // still hands back the handler's own 3 instead of turning it into -1.
    EXPECT_EQ(3, Host().StartCommand());  // the ready handler's answer
    EXPECT_EQ((std::vector<std::string>{"the ready handler Ready answered 3, not 0",
                                        "the ready handler Ready installed no execute handler"}),
              Host().ContractViolations());
    EXPECT_EQ(-1, Host().DeliverPick(0, 0));
    EXPECT_TRUE(Journaled(
        "drop: code 1 pick (0, 0), element 0, instance 0, detail 0: no execute handler is installed"));
}

TEST_F(DeliveryTest, AQueryOutsideAnyEventIsMisuse) {
    double point[2];
    EXPECT_EQ(-1, RynEvtGetPoint(1, 1, point));
    // Answers 0, not -1, so the caller cannot tell misuse from "no motion". The violation count of
    // 2 shows that it was reported all the same.
    EXPECT_EQ(0, RynEvtIsMouseMotion(2, 1));
    ASSERT_EQ(2u, Host().ContractViolations().size());
    EXPECT_EQ("RynEvtGetPoint(1, 1) outside any event", Host().ContractViolations()[0]);
}

TEST_F(DeliveryTest, APreviewLastsUntilTheNextDeliveredEvent) {
    fake::Current().mask = EVENT_MASK_PLACEMENT;
    fake::Current().echoKind = 4;
    AdditionPointRecord record;
    std::memset(&record, 0, sizeof record);
    fake::Current().execute = [&](int, intptr_t) {
        const int preview = RynSgmCreateSegment(1, 2);
        RynDimCreateAdditionPoint(preview, &record, 0);
        RynDimCreateAdditionPoint(preview, &record, 0);
        return EXEC_CONTINUE;
    };
    Start();
    Host().DeliverMotion(1, 1);
    EXPECT_EQ(2u, Host().PreviewDimensions().size());
    // Kept so that the end of the test can show the segment itself is gone, not just the
    // dimensions in it.
    const int firstPreview = Host().PreviewDimensions()[0].segment;
    EXPECT_EQ(-1, RynElmGetSegment(99)) << "no such element";

    fake::Current().echoKind = 1;
    Host().StartCommand();       // the echo is no longer kind 4 ...
    Host().DeliverMotion(2, 2);  // ... so this motion is dropped and the preview stays
    EXPECT_EQ(2u, Host().PreviewDimensions().size());

    // With the old function still in place the confirm would create new previews, and the
    // discarding could not be seen.
    fake::Current().execute = nullptr;
    Host().DeliverConfirm();
    EXPECT_TRUE(Host().PreviewDimensions().empty());
    EXPECT_EQ(nullptr, Host().FindSegment(firstPreview));
    EXPECT_TRUE(Host().Dimensions().empty());
    EXPECT_TRUE(Host().Segments().empty());
    EXPECT_TRUE(Journaled("discard: 1 preview segment(s) with 2 dimension(s) and 0 figure(s)"));
}

TEST_F(DeliveryTest, SegmentFaultsRefuseTheNextSegmentsOfTheirKind) {
    Host().Faults().failPreviewSegments = 2;
    Host().Faults().failFinalSegments = 1;
    Host().Faults().failFigureSegments = 1;
    // A braced list is evaluated from left to right, so the calls run in the order written. The
    // two preview faults refuse the first two (1, 2) calls, the single faults refuse the first (1,
    // 0) and the first (0, 0). Refused calls use up no number, so the segments that succeed are 1,
    // 2 and 3.
    const int answers[] = {RynSgmCreateSegment(1, 0), RynSgmCreateSegment(1, 2), RynSgmCreateSegment(0, 0),
                           RynSgmCreateSegment(1, 2), RynSgmCreateSegment(1, 2), RynSgmCreateSegment(1, 0),
                           RynSgmCreateSegment(0, 0)};
    EXPECT_EQ((std::vector<int>{-1, -1, -1, -1, 1, 2, 3}),
              std::vector<int>(std::begin(answers), std::end(answers)));
    // Index 3 is the second (1, 2) call, the one that brings the preview count down to 0.
    EXPECT_EQ("RynSgmCreateSegment(1, 2) = -1", Host().Calls()[3].Line());
    EXPECT_TRUE(Journaled("fault: an injected fault refuses the segment (1, 2), 0 more to refuse"));
    EXPECT_EQ(0, Host().Faults().failPreviewSegments);
}

TEST_F(DeliveryTest, ADimensionLookupFaultRefusesEvenADimension) {
    DimensionRecord placed;
    std::memset(&placed, 0, sizeof placed);
    const int id = Host().PlaceDimension(placed);
    Host().Faults().failDimensionLookup = true;
    DimensionRecord out;
    std::memset(&out, 0, sizeof out);
    EXPECT_EQ(-1, RynDimGetDimension(id, &out));
    EXPECT_TRUE(Journaled("fault: an injected fault refuses the lookup of dimension 101"));
    Host().Faults().failDimensionLookup = false;
    // The same id is found once the fault is off, so the -1 above came from the fault and not from
    // a bad id.
    EXPECT_EQ(0, RynDimGetDimension(id, &out));
}

// What a window shows on its message lines: the prompt until replaced, the cursor text
// for its step (forgotten with the echo), the error line until the next delivered event.
TEST_F(DeliveryTest, TheMessageLinesKeepWhatTheCommandLastPutThere) {
    fake::Current().echoKind = 1;  // motions are dropped
    Start();
    fake::Current().execute = [](int, intptr_t) {
        RynMsgPutMessage("prompt");
        RynMsgPutCursorMessage("cursor");
        RynMsgPutErrorMessage("error");
        return EXEC_CONTINUE;
    };
    Host().DeliverPick(1, 1);
    EXPECT_EQ("prompt", Host().Messages().prompt);
    EXPECT_EQ("cursor", Host().Messages().cursorText);
    EXPECT_EQ("error", Host().Messages().error);

    // A null function puts no messages, so whatever the lines show from here on is what the host
    // kept or cleared.
    fake::Current().execute = nullptr;
    Host().DeliverMotion(2, 2);
    EXPECT_EQ("error", Host().Messages().error) << "a dropped event is no event";
    Host().DeliverConfirm();
    EXPECT_EQ("", Host().Messages().error);
    EXPECT_EQ("prompt", Host().Messages().prompt);
    EXPECT_EQ("cursor", Host().Messages().cursorText);

    fake::Current().execute = [](int, intptr_t) {
        RynCtlSetReadyFunc(fake::OtherReady, "");
        return EXEC_NEXT;
    };
    Host().DeliverConfirm();
    EXPECT_EQ("", Host().Messages().cursorText) << "the next step sets up its own";
    EXPECT_EQ("prompt", Host().Messages().prompt);

    fake::Current().execute = [](int, intptr_t) { return EXEC_DONE; };
    Host().DeliverConfirm();
    EXPECT_EQ("", Host().Messages().prompt) << "no command, no prompt";
}

TEST_F(DeliveryTest, AHandlerRunsOnlyWhileTheHostCallsIt) {
    EXPECT_FALSE(Host().HandlerRunning());
    Start();
    EXPECT_FALSE(Host().HandlerRunning());
    bool during = false;
    fake::Current().execute = [&](int, intptr_t) {
        during = Host().HandlerRunning();
        return EXEC_CONTINUE;
    };
    Host().DeliverPick(1, 1);
    EXPECT_TRUE(during);
    EXPECT_FALSE(Host().HandlerRunning());
    // The return type is spelled out because a body that only throws would be deduced as void.
    // That the next line is reached shows the exception does not leave DeliverPick.
    fake::Current().execute = [&](int, intptr_t) -> int { throw 1; };
    Host().DeliverPick(2, 2);
    EXPECT_FALSE(Host().HandlerRunning()) << "also after an exception left the handler";
}

// A screen shows the last event's previews; the finished drawing's pictures do not.
TEST_F(DeliveryTest, ThePreviewsAreInTheSceneButNotInItsBoundsOrLayers) {
    fake::Current().mask = EVENT_MASK_PLACEMENT;
    fake::Current().echoKind = 4;
    Host().SetCurrentLayer(5);
    fake::Current().execute = [](int, intptr_t) {
        AdditionPointRecord record;
        std::memset(&record, 0, sizeof record);
        // With the origin and angle zeroed, this is an X dimension: its value is the measured X,
        // 12.5 - 0, and its row lies at Y = 0 + 40, which the scene must show as "12.5" and a row
        // end at 40.
        record.measuredPoint.x = 12.5;
        record.measuredPoint.y = 3;
        record.placementOffset = 40;
        RynDimCreateAdditionPoint(RynSgmCreateSegment(1, 2), &record, 0);
        return EXEC_CONTINUE;
    };
    Start();
    Host().DeliverMotion(12.5, 40);
    const simhost::DrawingScene scene = simhost::BuildDrawingScene(Host());
    ASSERT_EQ(1u, scene.previews.size());
    EXPECT_EQ(5, scene.previews[0].layer);
    EXPECT_EQ(simhost::DimensionAxis::X, scene.previews[0].axis);
    EXPECT_EQ("12.5", scene.previews[0].valueText);
    EXPECT_EQ(40.0, scene.previews[0].rowEnd.y);
    EXPECT_TRUE(scene.dimensions.empty());
    EXPECT_TRUE(scene.layers.empty());
    // Nothing but a preview was made, so the bounds stay unset even though the scene has something
    // to show.
    EXPECT_FALSE(scene.bounds.any);
}

}  // namespace

// A host that calls the plug-in while one of its handlers still runs (as a window's
// messages would, from a dialog's modal loop) breaks the contract: it is reported, and the
// nested call is not made.
TEST_F(DeliveryTest, AHandlerCalledWhileAnotherRunsIsMisuseAndIsNotCalled) {
    Start();
    // Both start at 0 so that a -1 can only have come from the nested calls.
    int nestedAnswer = 0;
    int nestedStart = 0;
    fake::Current().execute = [&](int, intptr_t) {
        nestedAnswer = Host().DeliverPick(3, 4);
        nestedStart = Host().StartCommand();
        return EXEC_CONTINUE;
    };
    EXPECT_EQ(EXEC_CONTINUE, Host().DeliverPick(1, 2));
    EXPECT_EQ(-1, nestedAnswer);
    EXPECT_EQ(-1, nestedStart);
    EXPECT_EQ(1, fake::ExecuteCalls()) << "the nested event reached no handler";
    ASSERT_EQ(2u, Host().ContractViolations().size());
    EXPECT_EQ(
        "an event (code 1 pick (3, 4), element 0, instance 0, detail 0) while the execute handler Execute is "
        "still running: the host calls one handler at a time",
        Host().ContractViolations()[0]);
    EXPECT_EQ(
        "the start of the command while the execute handler Execute is still running: the host calls one "
        "handler at a time",
        Host().ContractViolations()[1]);
    EXPECT_TRUE(Journaled("contract: " + Host().ContractViolations()[0]));
    // Once the handler has returned, the host calls the plug-in again as usual.
    fake::Current().execute = nullptr;
    EXPECT_EQ(EXEC_CONTINUE, Host().DeliverPick(5, 6));
    // The outer pick and this one. The nested pick is not in the count.
    EXPECT_EQ(2, fake::ExecuteCalls());
}

// Each RynLib function as the journal shows it: decoded arguments, raw bytes and
// the answer, in the formats the plug-in's tests rely on.
#include "simhost/core/SimHost.h"
#include "tests/simhost/FakeCommand.h"
#include "tests/simhost/FakeCommandFixture.h"
#include "tests/support/Cp949.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Calls the host's functions and compares each call's journal line, kept record bytes, answer and
// reported misuse with literal values. Functions that need an event are called from an execute
// handler, set before the startup and run when the test delivers a pick, a confirm, a motion or
// another event. The tests share one host, and the expected segment numbers, element ids and event
// handles are counted from its fresh state, so an extra call or a changed order shifts the
// literals that follow it.
class HostCallsTest : public FakeCommandFixture {
protected:
    // At least one call must have been recorded, because back() on an empty list is undefined.
    std::string LastLine() { return Host().Calls().back().Line(); }

    // Runs `inside` as the execute handler's work for one delivered pick.
    void DuringPick(double x, double y, simhost::EventIds ids, std::function<void(int, intptr_t)> inside) {
        // The handler keeps its own copy of `inside`, but whatever `inside` captures by reference
        // must still be alive when the pick is delivered.
        fake::Current().execute = [inside](int code, intptr_t handle) {
            inside(code, handle);
            return EXEC_CONTINUE;
        };
        // A failed ASSERT leaves this helper alone, not the test that called it, so a caller
        // should check the number of calls before indexing them.
        ASSERT_EQ(0, Host().RunStartup(fake::Startup));
        ASSERT_EQ(EXEC_CONTINUE, Host().DeliverPick(x, y, ids));
    }
};

TEST_F(HostCallsTest, RegistrationNamesTheHandlersAndAnswersOne) {
    EXPECT_EQ(0, Host().RunStartup(fake::Startup));
    EXPECT_EQ("RynCtlRegisterRynLib2(Ready, Zero, Empty) = 1", LastLine());
    // Both sides are cast to a plain address, so the comparison does not depend on the handlers'
    // types.
    EXPECT_EQ(reinterpret_cast<void*>(&fake::Ready), reinterpret_cast<void*>(Host().RegisteredFirstReady()));
}

TEST_F(HostCallsTest, UnnamedHandlersAreNumberedPerKindInOrderOfFirstSight) {
    Host().Reset();  // no names
    // Zero and Empty count as the same kind, so they become handler#1 and handler#2, while Ready
    // starts a count of its own as ready#1.
    RynCtlRegisterRynLib2(fake::Ready, fake::Zero, fake::Empty);
    RynCtlSetReadyFunc(fake::OtherReady, "");
    // Ready was already seen in the registration, so it shows as ready#1 again although OtherReady
    // has taken ready#2 in between.
    RynCtlSetReadyFunc(fake::Ready, "");
    RynCtlSetExecuteFunc(fake::Execute, "");
    // A null name is written as a bare null, which keeps it distinct from the quoted empty name of
    // the calls above.
    RynCtlSetReadyFunc(nullptr, nullptr);
    ASSERT_EQ(5u, Host().Calls().size());
    EXPECT_EQ("RynCtlRegisterRynLib2(ready#1, handler#1, handler#2) = 1", Host().Calls()[0].Line());
    EXPECT_EQ("RynCtlSetReadyFunc(ready#2, \"\") = 0", Host().Calls()[1].Line());
    EXPECT_EQ("RynCtlSetReadyFunc(ready#1, \"\") = 0", Host().Calls()[2].Line());
    EXPECT_EQ("RynCtlSetExecuteFunc(execute#1, \"\") = 0", Host().Calls()[3].Line());
    EXPECT_EQ("RynCtlSetReadyFunc(null, null) = 0", Host().Calls()[4].Line());
}

TEST_F(HostCallsTest, InstallingHandlersShowsTheNameArgumentAsAText) {
    EXPECT_EQ(0, RynCtlSetReadyFunc(fake::OtherReady, ""));
    EXPECT_EQ("RynCtlSetReadyFunc(OtherReady, \"\") = 0", LastLine());
    // A ready handler is held as pending after this call, whereas the execute handler below is
    // reported as installed.
    EXPECT_EQ(reinterpret_cast<void*>(&fake::OtherReady), reinterpret_cast<void*>(Host().PendingReady()));
    EXPECT_EQ(0, RynCtlSetExecuteFunc(fake::Execute, "step \"one\""));
    EXPECT_EQ("RynCtlSetExecuteFunc(Execute, \"step \\\"one\\\"\") = 0", LastLine());
    EXPECT_EQ(reinterpret_cast<void*>(&fake::Execute), reinterpret_cast<void*>(Host().InstalledExecute()));
}

TEST_F(HostCallsTest, StepSetUpCallsKeepTheirRecordsBytes) {
    EXPECT_EQ(0, RynEvtSetEventMask(0x20000));
    EXPECT_EQ("RynEvtSetEventMask(0x20000) = 0", LastLine());
    EXPECT_EQ(0x20000, Host().EventMask());

    // Five integers of four bytes make the 20 bytes checked below. Byte 0 belongs to the first -1
    // and is FF; byte 12 starts the fourth integer, which is 0.
    const PointModeRecord mode = {{-1, -1, -1, 0, 0}};
    EXPECT_EQ(0, RynEvtSetPoint(&mode));
    EXPECT_EQ("RynEvtSetPoint({-1, -1, -1, 0, 0}) = 0", LastLine());
    ASSERT_EQ(20u, Host().Calls().back().record.size());
    EXPECT_EQ(0xFF, Host().Calls().back().record[0]);
    EXPECT_EQ(0x00, Host().Calls().back().record[12]);

    EchoRecord echo;
    // Clearing the whole record also clears its reserved bytes. The host reports such bytes when
    // they are not zero, and the last check of this test expects no report.
    std::memset(&echo, 0, sizeof echo);
    echo.kind = 1;
    echo.x = 0.5;
    echo.y = -3.25;
    EXPECT_EQ(0, RynEvtSetEcho(&echo));
    EXPECT_EQ("RynEvtSetEcho({kind=1, x=0.5, y=-3.25}) = 0", LastLine());
    EXPECT_EQ(24u, Host().Calls().back().record.size());
    // This has to be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(Host().Echo().has_value());
    EXPECT_EQ(1, Host().Echo()->kind);
    EXPECT_TRUE(Host().ContractViolations().empty());
}

TEST_F(HostCallsTest, TextsAreShownAsUtf8AndKeptAsTheirBytes) {
    // The literal is UTF-8 and is converted here, so the journal line must convert it back while
    // the call's text keeps the code page 949 bytes.
    const std::string prompt = Cp949("점지시(확정 = 형상지시)");
    EXPECT_EQ(0, RynMsgPutMessage(prompt.c_str()));
    EXPECT_EQ("RynMsgPutMessage(\"점지시(확정 = 형상지시)\") = 0", LastLine());
    EXPECT_EQ(prompt, Host().Calls().back().text);
    // The argument has three characters with one backslash; the journal doubles it, and the
    // expected literal doubles each of those once more.
    EXPECT_EQ(0, RynMsgPutCursorMessage("a\\b"));
    EXPECT_EQ("RynMsgPutCursorMessage(\"a\\\\b\") = 0", LastLine());
    const std::string error = Cp949("치수 세그먼트 작성 에러");
    EXPECT_EQ(0, RynMsgPutErrorMessage(error.c_str()));
    EXPECT_EQ("RynMsgPutErrorMessage(\"치수 세그먼트 작성 에러\") = 0", LastLine());
}

TEST_F(HostCallsTest, APickAnswersItsPointAndItsIds) {
    std::vector<int> answers;
    double point[2] = {0, 0};
    DuringPick(10, 20, {5, 6, 7}, [&](int code, intptr_t handle) {
        answers.push_back(RynEvtGetPoint(code, handle, point));
        answers.push_back(RynEvtGetElementId(code, handle));
        answers.push_back(RynEvtGetInstanceId(code, handle));
        answers.push_back(RynEvtGetDetailId(code, handle));
        answers.push_back(RynEvtIsMouseMotion(code, handle));
    });
    // The last 0 says that a pick is not a mouse motion; the first is the success answer of the
    // point query.
    EXPECT_EQ((std::vector<int>{0, 5, 6, 7, 0}), answers);
    EXPECT_EQ(10, point[0]);
    EXPECT_EQ(20, point[1]);
    const auto& calls = Host().Calls();
    ASSERT_EQ(8u, calls.size());  // registration, the ready handler's mask and install, then the queries
    // The two arguments are the event code and the handle: a pick has code 1, and the first
    // delivered event has handle 1.
    EXPECT_EQ("RynEvtGetPoint(1, 1) = 0 (10, 20)", calls[3].Line());
    EXPECT_EQ("RynEvtGetElementId(1, 1) = 5", calls[4].Line());
    EXPECT_EQ("RynEvtGetInstanceId(1, 1) = 6", calls[5].Line());
    EXPECT_EQ("RynEvtGetDetailId(1, 1) = 7", calls[6].Line());
    EXPECT_EQ("RynEvtIsMouseMotion(1, 1) = 0", calls[7].Line());
    EXPECT_TRUE(Host().ContractViolations().empty());
}

TEST_F(HostCallsTest, ConfirmAndOtherEventsHaveNoPointAndNoIds) {
    std::vector<int> answers;
    // The handler is set directly instead of through DuringPick, which would deliver a pick of its
    // own.
    fake::Current().execute = [&](int code, intptr_t handle) {
        // The start value differs from 0, so a host that cleared the point on failure would be
        // noticed.
        double point[2] = {-9, -9};
        answers.push_back(RynEvtGetPoint(code, handle, point));
        answers.push_back(RynEvtGetElementId(code, handle));
        EXPECT_EQ(-9, point[0]) << "nothing written for an event without a point";
        return EXEC_CONTINUE;
    };
    ASSERT_EQ(0, Host().RunStartup(fake::Startup));
    Host().DeliverConfirm();
    Host().DeliverOtherEvent(42);
    // Each of the two events adds a refused point, -1, and an element id of 0.
    EXPECT_EQ((std::vector<int>{-1, 0, -1, 0}), answers);
    const auto& calls = Host().Calls();
    // The size is unsigned, so with fewer than four calls the subtractions below would wrap round
    // to a huge index.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ("RynEvtGetPoint(7, 1) = -1", calls[calls.size() - 4].Line());
    EXPECT_EQ("RynEvtGetElementId(7, 1) = 0", calls[calls.size() - 3].Line());
    // The code given to DeliverOtherEvent reaches the handler unchanged, and the handle is 2
    // because the confirm was event 1.
    EXPECT_EQ("RynEvtGetPoint(42, 2) = -1", calls[calls.size() - 2].Line());
}

TEST_F(HostCallsTest, AMotionIsAPointEventAndAMouseMotion) {
    fake::Current().echoKind = 4;
    fake::Current().execute = [](int code, intptr_t handle) {
        double point[2];
        EXPECT_EQ(0, RynEvtGetPoint(code, handle, point));
        EXPECT_EQ(1, RynEvtIsMouseMotion(code, handle));
        return EXEC_CONTINUE;
    };
    ASSERT_EQ(0, Host().RunStartup(fake::Startup));
    EXPECT_EQ(EXEC_CONTINUE, Host().DeliverMotion(2.5, 3));
    const auto& calls = Host().Calls();
    EXPECT_EQ("RynEvtGetPoint(2, 1) = 0 (2.5, 3)", calls[calls.size() - 2].Line());
    EXPECT_EQ("RynEvtIsMouseMotion(2, 1) = 1", calls.back().Line());
}

TEST_F(HostCallsTest, AnElementPickCarriesOnlyTheElementId) {
    // The mask must be chosen before the startup, because the ready handler passes it to the host
    // while the startup runs.
    fake::Current().mask = EVENT_MASK_SHAPE;
    std::vector<int> ids;
    fake::Current().execute = [&](int code, intptr_t handle) {
        // A braced list is evaluated from left to right, so the three queries run in the order
        // they are written.
        ids = {RynEvtGetElementId(code, handle), RynEvtGetInstanceId(code, handle),
               RynEvtGetDetailId(code, handle)};
        return EXEC_DONE;
    };
    ASSERT_EQ(0, Host().RunStartup(fake::Startup));
    const int element = Host().PlaceOtherElement();
    EXPECT_EQ(EXEC_DONE, Host().DeliverElementPick(element, 1, 2));
    EXPECT_EQ((std::vector<int>{element, 0, 0}), ids);
}

TEST_F(HostCallsTest, DimensionsGoIntoSegmentsOnTheCurrentLayer) {
    // A segment takes the layer that is current when it is created, so this comes before the
    // segments. Segment 3 still has layer 5 at the end, while segment 2 is moved to 12.
    Host().SetCurrentLayer(5);
    // The preview segment uses up number 1 like the others, so the final segments are 2 and 3.
    EXPECT_EQ(1, RynSgmCreateSegment(1, 2));
    EXPECT_EQ("RynSgmCreateSegment(1, 2) = 1", LastLine());
    EXPECT_EQ(2, RynSgmCreateSegment(1, 0));
    EXPECT_EQ(3, RynSgmCreateSegment(0, 0));

    AdditionPointRecord record;
    std::memset(&record, 0, sizeof record);
    // The last 0 is the reserved field, which has to stay zero.
    record.measuredPoint = {10, 20, 5, 6, 7, 0};
    record.placementOffset = 30;
    const int id = RynDimCreateAdditionPoint(2, &record, 0);
    EXPECT_EQ(101, id);  // element ids start at 101
    EXPECT_EQ(
        "RynDimCreateAdditionPoint(2, {origin={x=0, y=0, element=0, instance=0, detail=0}, measured={x=10, "
        "y=20, "
        "element=5, instance=6, detail=7}, offset=30, angle=0}, 0) = 101",
        LastLine());
    ASSERT_EQ(88u, Host().Calls().back().record.size());
    // The call keeps all 88 bytes of the caller's record, including those the journal line does
    // not show.
    EXPECT_EQ(0, std::memcmp(&record, Host().Calls().back().record.data(), 88));

    EXPECT_EQ(2, RynElmGetSegment(id));
    EXPECT_EQ("RynElmGetSegment(101) = 2", LastLine());
    EXPECT_EQ(0, RynSgmChangeLayer(2, 12));
    EXPECT_EQ("RynSgmChangeLayer(2, 12) = 0", LastLine());
    EXPECT_EQ(12, Host().FindSegment(2)->layer);
    EXPECT_EQ(5, Host().FindSegment(3)->layer);
    // An unknown segment and an unknown element are both answered with -1.
    EXPECT_EQ(-1, RynSgmChangeLayer(99, 1));
    EXPECT_EQ(-1, RynElmGetSegment(999));

    ASSERT_EQ(1u, Host().Dimensions().size());
    EXPECT_EQ(id, Host().Dimensions()[0].elementId);
    EXPECT_EQ(2u, Host().Segments().size());  // (1, 0) and (0, 0); the preview is not one
    // The preview is left out of Segments() but can still be found by its number.
    EXPECT_TRUE(Host().FindSegment(1)->temporary);
}

TEST_F(HostCallsTest, DimensionLookupAnswersPlacedAndCreatedDimensionsOnly) {
    DimensionRecord placed;
    std::memset(&placed, 0, sizeof placed);
    placed.ref1X = 1;
    placed.ref1Y = 2;
    placed.ref2X = 30;
    placed.ref2Y = 40;
    const int placedId = Host().PlaceDimension(placed);
    const int otherId = Host().PlaceOtherElement();
    AdditionPointRecord ordinate;
    std::memset(&ordinate, 0, sizeof ordinate);
    ordinate.measuredPoint.x = 10;
    ordinate.measuredPoint.y = 20;
    // The inner call runs first and its segment number becomes the outer call's argument.
    const int ordinateId = RynDimCreateAdditionPoint(RynSgmCreateSegment(1, 0), &ordinate, 0);
    // Placed dimensions, other elements and created dimensions draw their ids from one sequence;
    // the segment created in between takes none of them.
    EXPECT_EQ((std::vector<int>{101, 102, 103}), (std::vector<int>{placedId, otherId, ordinateId}));

    DimensionRecord out;
    std::memset(&out, 0, sizeof out);
    EXPECT_EQ(0, RynDimGetDimension(placedId, &out));
    EXPECT_EQ("RynDimGetDimension(101) = 0 {ref1=(1, 2), ref2=(30, 40)}", LastLine());
    EXPECT_EQ(0, std::memcmp(&placed, &out, sizeof out));
    // A record the host hands out is kept with the call just like one passed in, all 160 bytes.
    EXPECT_EQ(0, std::memcmp(&placed, Host().Calls().back().record.data(), 160));

    // The ordinate was created from another record type, so its answer is put together: ref2 is
    // its measured point (10, 20) and ref1 reads (0, 0), like its zeroed origin.
    EXPECT_EQ(0, RynDimGetDimension(ordinateId, &out));
    EXPECT_EQ("RynDimGetDimension(103) = 0 {ref1=(0, 0), ref2=(10, 20)}", LastLine());

    DimensionRecord untouched;
    // The fill makes a write visible: byte 8 must still be AB after the refused lookup.
    std::memset(&untouched, 0xAB, sizeof untouched);
    // Element 102 exists but is no dimension, and it gets the same -1 as the unknown id 12345.
    EXPECT_EQ(-1, RynDimGetDimension(otherId, &untouched));
    EXPECT_EQ("RynDimGetDimension(102) = -1", LastLine());
    EXPECT_EQ(0xAB, reinterpret_cast<unsigned char*>(&untouched)[8]);
    EXPECT_EQ(-1, RynDimGetDimension(12345, &untouched));
}

TEST_F(HostCallsTest, FiguresAndTheIdDataClear) {
    FigureRecord figure;
    std::memset(&figure, 0, sizeof figure);
    figure.kind = 1;
    figure.x = 10;
    figure.y = 20;
    const int segment = RynSgmCreateSegment(0, 0);
    // Segments and elements are counted separately: this is segment 1 and element 101.
    EXPECT_EQ(101, RynFigCreateFigure(segment, &figure));
    EXPECT_EQ("RynFigCreateFigure(1, {kind=1, param1=0, param2=0, x=10, y=20}) = 101", LastLine());
    EXPECT_EQ(96u, Host().Calls().back().record.size());
    ASSERT_EQ(1u, Host().Figures().size());
    EXPECT_EQ(20, Host().Figures()[0].record.y);
    EXPECT_EQ(0, RynIddClearSysIdData());
    EXPECT_EQ("RynIddClearSysIdData() = 0", LastLine());
    EXPECT_TRUE(Host().ContractViolations().empty());
}

TEST_F(HostCallsTest, UnsetRecordBytesThatAreNotZeroAreContractMisuse) {
    EchoRecord echo;
    std::memset(&echo, 0, sizeof echo);
    // The reserved field follows the four-byte kind, at offset 4. In little-endian order the value
    // 1 sets just the first of its bytes, hence the range 4..4.
    echo.reserved = 1;
    RynEvtSetEcho(&echo);
    FigureRecord figure;
    std::memset(&figure, 0, sizeof figure);
    figure.reserved1[55] = 1;  // offset 95
    RynFigCreateFigure(RynSgmCreateSegment(0, 0), &figure);
    AdditionPointRecord addition;
    std::memset(&addition, 0, sizeof addition);
    // The value 3 fits in the lowest byte, so of the four bytes only 68 is reported.
    addition.measuredPoint.reserved = 3;  // offsets 68..71
    RynDimCreateAdditionPoint(RynSgmCreateSegment(1, 0), &addition, 0);
    // There is one report for each bad record, in call order; creating the segments adds none.
    ASSERT_EQ(3u, Host().ContractViolations().size());
    EXPECT_EQ("RynEvtSetEcho: unset bytes 4..4 of the record are not zero", Host().ContractViolations()[0]);
    EXPECT_EQ("RynFigCreateFigure: unset bytes 95..95 of the record are not zero",
              Host().ContractViolations()[1]);
    EXPECT_EQ("RynDimCreateAdditionPoint: unset bytes 68..68 of the record are not zero",
              Host().ContractViolations()[2]);
}

TEST_F(HostCallsTest, NullArgumentsAreRefusedAndReported) {
    EXPECT_EQ(-1, RynEvtSetPoint(nullptr));
    EXPECT_EQ("RynEvtSetPoint(null) = -1", LastLine());
    EXPECT_EQ(-1, RynMsgPutMessage(nullptr));
    // No element 101 exists here either, so the -1 alone proves little; it is the count of three
    // below that shows the null buffer was reported.
    EXPECT_EQ(-1, RynDimGetDimension(101, nullptr));
    EXPECT_EQ(3u, Host().ContractViolations().size());
}

}  // namespace

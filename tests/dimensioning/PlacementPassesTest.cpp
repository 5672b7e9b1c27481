// The X and Y placement passes, seen from the host: segments, dimension
// records byte for byte, and the move to the configured layer.
#include "tests/support/CommandFixture.h"
#include "tests/support/Cp949.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/TestRegistry.h"

#include "dimensioning/PointTable.h"

#include <climits>
#include <string>

namespace {

// Drives the command with simulated host events and checks the calls it makes back while it places
// X and then Y dimensions. WalkToX picks the origin and three points and confirms, which leaves
// XPlacementExecute installed; a successful pick there leads to the Y step, and a successful pick
// in the Y step ends the command. Such a pick builds a preview segment with its dimensions first
// and a final segment with the same dimensions after it, so a record shows up twice in the call
// log. The tests read that log, the dimensions the host holds and gPointTable.
class PlacementPassesTest : public CommandFixture {
protected:
    // Origin (1, 2); P1 and P2 share x = 4, P3 stands alone. P1 and P3 share y = 6.
    void WalkToX() {
        StartCommand();
        // The first pick becomes the origin in slot 0. The ids differ from pick to pick, so a
        // record shows which slot it was filled from.
        ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(1, 2, {11, 12, 13}));
        ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(4, 6, {21, 22, 23}));
        ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(4, 9, {31, 32, 33}));
        ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(7, 6, {41, 42, 43}));
        ASSERT_EQ(EXEC_NEXT, Host().DeliverConfirm());
        // Drops the calls made on the way here, so that indexes into Calls() count from the first
        // call of the placement step.
        Host().ClearCalls();
    }
    // Returns copies in the order the calls were made, so the result does not depend on what
    // happens to the log later.
    std::vector<simhost::HostCall> CallsTo(const std::string& function) {
        std::vector<simhost::HostCall> found;
        for (const auto& call : Calls()) {
            if (call.function == function) found.push_back(call);
        }
        return found;
    }
};

// These pieces must match both the host's way of printing a dimension record and the coordinates
// and ids that WalkToX picks.
const std::string kOrigin = "origin={x=1, y=2, element=11, instance=12, detail=13}";
const std::string kP2 = "measured={x=4, y=9, element=31, instance=32, detail=33}";
const std::string kP3 = "measured={x=7, y=6, element=41, instance=42, detail=43}";
const std::string kP1 = "measured={x=4, y=6, element=21, instance=22, detail=23}";

TEST_F(PlacementPassesTest, ACursorMotionBuildsOnlyThePreviewSet) {
    WalkToX();
    EXPECT_EQ(EXEC_CONTINUE, Host().DeliverMotion(20, 30));
    // Must stop the test here when calls are missing, because the next line reads the third one.
    ASSERT_GE(Calls().size(), 3u);
    // The segment number is known at run time only, so it is taken from the logged result and
    // built into the expected calls. The row at y = 30 is 21 from P2 and 24 from P1, so P2 stands
    // for x = 4, and the offset is 30 - 2 = 28.
    const std::string preview = Calls()[2].result;
    EXPECT_CALLS(Calls(), {Call("RynEvtGetPoint(2, 6) = 0 (20, 30)"), Call("RynEvtIsMouseMotion(2, 6) = 1"),
                           Call("RynSgmCreateSegment(1, 2) = *"),
                           Call("RynDimCreateAdditionPoint(" + preview + ", {" + kOrigin + ", " + kP2 +
                                ", offset=28, angle=0}, 0) = *"),
                           Call("RynDimCreateAdditionPoint(" + preview + ", {" + kOrigin + ", " + kP3 +
                                ", offset=28, angle=0}, 0) = *")});
    // A motion leaves the step installed, so the preview can be followed by another motion or a
    // pick.
    EXPECT_EQ(reinterpret_cast<void*>(&XPlacementExecute), reinterpret_cast<void*>(Installed()));
}

TEST_F(PlacementPassesTest, APickBuildsThePreviewThenTheFinalSetAndMovesItToTheLayer) {
    // With "0" here, new dimensions move to the layer in mLayer; with the default settings no
    // layer call is made, as the Y pass test shows.
    SetPluginValue("mIsCurLayer", "0");
    SetPluginValue("mLayer", "12");
    WalkToX();
    // The offset is the row's y less the origin's y, -30 - 2 = -32. On x = 4, P1 is 36 from the
    // row and P2 39.
    EXPECT_EQ(EXEC_NEXT, Host().DeliverPick(20, -30));
    // The row below the points: P1 is now the nearer of the two on x = 4.
    const auto& calls = Calls();
    ASSERT_GE(calls.size(), 12u);
    // Calls 0 and 1 query the event, 2 makes the preview segment, 3 and 4 its dimensions, and 5
    // the final segment. Then come three calls for each final dimension: create it, ask for its
    // segment, change that segment's layer (6 to 8 and 9 to 11).
    const std::string preview = calls[2].result;
    const std::string final = calls[5].result;
    const std::string first = calls[6].result;
    const std::string firstSegment = calls[7].result;
    const std::string second = calls[9].result;
    const std::string secondSegment = calls[10].result;
    std::vector<ExpectedCall> expected = {
        Call("RynEvtGetPoint(1, 6) = 0 (20, -30)"),
        Call("RynEvtIsMouseMotion(1, 6) = 0"),
        Call("RynSgmCreateSegment(1, 2) = *"),
        Call("RynDimCreateAdditionPoint(" + preview + ", {" + kOrigin + ", " + kP1 +
             ", offset=-32, angle=0}, 0) = *"),
        Call("RynDimCreateAdditionPoint(" + preview + ", {" + kOrigin + ", " + kP3 +
             ", offset=-32, angle=0}, 0) = *"),
        Call("RynSgmCreateSegment(1, 0) = *"),
        Call("RynDimCreateAdditionPoint(" + final + ", {" + kOrigin + ", " + kP1 +
             ", offset=-32, angle=0}, 0) = *"),
        Call("RynElmGetSegment(" + first + ") = *"),
        Call("RynSgmChangeLayer(" + firstSegment + ", 12) = *"),
        Call("RynDimCreateAdditionPoint(" + final + ", {" + kOrigin + ", " + kP3 +
             ", offset=-32, angle=0}, 0) = *"),
        Call("RynElmGetSegment(" + second + ") = *"),
        Call("RynSgmChangeLayer(" + secondSegment + ", 12) = *"),
        Call("RynCtlSetReadyFunc(YPlacementReady, \"\") = 0"),
    };
    // The comparison ends with the call that installs the ready function of the Y step; what the
    // host logs after it is left open.
    EXPECT_EQ("", CompareCalls(std::vector<simhost::HostCall>(calls.begin(), calls.begin() + 13), expected));
    EXPECT_NE(preview, final);
    // Four dimensions were requested, but the two of the preview are not among those the host
    // holds.
    ASSERT_EQ(2u, Host().Dimensions().size());
    for (const auto& dimension : Host().Dimensions())
        EXPECT_EQ(12, Host().FindSegment(dimension.segment)->layer);
}

TEST_F(PlacementPassesTest, TheYPassMeasuresFromTheOriginAtNinetyDegrees) {
    WalkToX();
    // A confirm in the X step goes on to the Y step without placing X dimensions.
    ASSERT_EQ(EXEC_NEXT, Host().DeliverConfirm());
    Host().ClearCalls();
    // The Y offset is the origin's x less the row's x, 1 - 11 = -10, so its sign runs opposite to
    // that of the X pass. On y = 6, P3 is 4 from the row and P1 7; P2 has y = 9 to itself.
    EXPECT_EQ(EXEC_DONE, Host().DeliverPick(11, 0));  // right of the origin: negative offset
    // P1 and P3 share y = 6; P3 is nearer to the row at x = 11.
    const std::vector<simhost::HostCall> dimensions = CallsTo("RynDimCreateAdditionPoint");
    ASSERT_EQ(4u, dimensions.size());
    // The preview pair comes first, then the same pair for the final segment.
    const std::string tail[] = {kP2, kP3, kP2, kP3};
    for (size_t i = 0; i < dimensions.size(); ++i) {
        // Searching for a part of the arguments leaves out the segment number in front, which
        // differs between preview and final set.
        EXPECT_NE(std::string::npos,
                  dimensions[i].arguments.find(kOrigin + ", " + tail[i] + ", offset=-10, angle=90}"))
            << dimensions[i].Line();
    }
    EXPECT_EQ(0, CountCalls(Calls(), "RynSgmChangeLayer"));  // the defaults keep the current layer
    EXPECT_EQ(0, CountCalls(Calls(), "RynElmGetSegment"));
    // A completed Y pass empties the table; the failure tests below show that a failed pass keeps
    // it.
    EXPECT_EQ(0, gPointTable.count);
}

TEST_F(PlacementPassesTest, RecordsCarryTheTableSlotsByteForByte) {
    WalkToX();
    ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(-5, 30));
    // The row at x = -8 is 12 from P1 and 15 from P3, so here P1 wins y = 6, and the offset is 1 -
    // (-8) = 9.
    ASSERT_EQ(EXEC_DONE, Host().DeliverPick(-8, 0));
    const std::vector<simhost::HostCall> dimensions = CallsTo("RynDimCreateAdditionPoint");
    ASSERT_EQ(8u, dimensions.size());  // X: P2, P3 twice each; Y: P1, P2 twice each (row left of P1)
    struct Expected {
        double measuredX, measuredY;
        int element, instance, detail;
        double offset, angle;
    };
    // One row for each creation call in log order: the X preview pair, the X final pair, then the
    // same for Y.
    const Expected expected[] = {
        {4, 9, 31, 32, 33, 28, 0}, {7, 6, 41, 42, 43, 28, 0}, {4, 9, 31, 32, 33, 28, 0},
        {7, 6, 41, 42, 43, 28, 0}, {4, 6, 21, 22, 23, 9, 90}, {4, 9, 31, 32, 33, 9, 90},
        {4, 6, 21, 22, 23, 9, 90}, {4, 9, 31, 32, 33, 9, 90},
    };
    for (size_t i = 0; i < dimensions.size(); ++i) {
        SCOPED_TRACE(dimensions[i].Line());
        const auto& bytes = dimensions[i].record;
        // The size is asserted first because the reads below go by byte position. Three 4-byte ids
        // end at 36 and at 68, while the next double starts at 40 and at 72; the gaps between must
        // be zero, as must the first 8 bytes.
        ASSERT_EQ(88u, bytes.size());
        EXPECT_TRUE(ZeroBytes(bytes, 0, 8));
        EXPECT_EQ(1.0, DoubleAt(bytes, 8));
        EXPECT_EQ(2.0, DoubleAt(bytes, 16));
        EXPECT_EQ(11, Int32At(bytes, 24));
        EXPECT_EQ(12, Int32At(bytes, 28));
        EXPECT_EQ(13, Int32At(bytes, 32));
        EXPECT_TRUE(ZeroBytes(bytes, 36, 40));
        EXPECT_EQ(expected[i].measuredX, DoubleAt(bytes, 40));
        EXPECT_EQ(expected[i].measuredY, DoubleAt(bytes, 48));
        EXPECT_EQ(expected[i].element, Int32At(bytes, 56));
        EXPECT_EQ(expected[i].instance, Int32At(bytes, 60));
        EXPECT_EQ(expected[i].detail, Int32At(bytes, 64));
        EXPECT_TRUE(ZeroBytes(bytes, 68, 72));
        EXPECT_EQ(expected[i].offset, DoubleAt(bytes, 72));
        EXPECT_EQ(expected[i].angle, DoubleAt(bytes, 80));
    }
}

TEST_F(PlacementPassesTest, TheLayerNumberIsTheLayerTextReadAsADecimal) {
    struct Case {
        const char* text;
        int layer;
    };
    // Reading skips leading blanks, accepts a sign and stops at the first character that is no
    // digit: "12abc" gives 12 and "x" gives 0. A number too large for an int ends at INT_MAX.
    const Case cases[] = {{"12abc", 12}, {"", 0}, {"x", 0}, {"  -3", -3}, {"99999999999", INT_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("layer text \"") + c.text + "\"");
        // Run by hand so that each text gets a fresh command and host; the framework itself does
        // this once per test, not once per loop pass.
        TearDown();
        SetUp();
        SetPluginValue("mIsCurLayer", "0");
        SetPluginValue("mLayer", c.text);
        WalkToX();
        ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(0, 50));
        const auto moves = CallsTo("RynSgmChangeLayer");
        ASSERT_EQ(2u, moves.size());
        for (const auto& move : moves) {
            // The layer is the last argument, so the text after the last ", " is the number sent.
            const std::string layer = move.arguments.substr(move.arguments.rfind(", ") + 2);
            EXPECT_EQ(std::to_string(c.layer), layer) << move.Line();
        }
    }
}

TEST_F(PlacementPassesTest, APreviewSegmentFailureShowsTheErrorAndKeepsTheStep) {
    WalkToX();
    ASSERT_EQ(EXEC_NEXT,
              Host().DeliverConfirm());  // on to the Y step, where a failure must not empty the table
    Host().ClearCalls();
    // One failure is armed, so the first pick meets it and the second pick below succeeds.
    Host().Faults().failPreviewSegments = 1;
    EXPECT_EQ(EXEC_CONTINUE, Host().DeliverPick(30, 0));
    EXPECT_CALLS(Calls(), {Call("RynEvtGetPoint(1, 7) = 0 (30, 0)"), Call("RynEvtIsMouseMotion(1, 7) = 0"),
                           Call("RynSgmCreateSegment(1, 2) = -1"),
                           TextCall("RynMsgPutErrorMessage", "치수 세그먼트 작성 에러")});
    // All three points must survive, because the repeated pick builds its dimensions from them.
    EXPECT_EQ(3, gPointTable.count);
    EXPECT_EQ(reinterpret_cast<void*>(&YPlacementExecute), reinterpret_cast<void*>(Installed()));
    EXPECT_EQ(EXEC_DONE, Host().DeliverPick(30, 0));  // the next pick tries again
    EXPECT_EQ(2u, Host().Dimensions().size());
}

TEST_F(PlacementPassesTest, AFinalSegmentFailureShowsTheErrorAndRequestsNoFinalDimension) {
    WalkToX();
    Host().Faults().failFinalSegments = 1;
    EXPECT_EQ(EXEC_CONTINUE, Host().DeliverPick(20, 30));
    const auto& calls = Calls();
    // Two event queries, the preview segment, its two dimensions, the failed final segment and the
    // error message; no dimension is requested after the failure.
    ASSERT_EQ(7u, calls.size()) << ::testing::PrintToString(CallLines(calls));
    EXPECT_EQ("RynSgmCreateSegment(1, 0) = -1", calls[5].Line());
    EXPECT_EQ("RynMsgPutErrorMessage", calls[6].function);
    EXPECT_EQ(Cp949("치수 세그먼트 작성 에러"), calls[6].text);
    // The preview dimensions were created before the failure, yet the host holds none of them as a
    // result.
    EXPECT_TRUE(Host().Dimensions().empty());
    EXPECT_EQ(3, gPointTable.count);
    EXPECT_EQ(reinterpret_cast<void*>(&XPlacementExecute), reinterpret_cast<void*>(Installed()));
}

TEST_F(PlacementPassesTest, AnEmptyTableStillMakesBothSegmentsAndGoesOn) {
    WalkToXPlacement({0, 0}, {});
    Host().ClearCalls();
    EXPECT_EQ(EXEC_NEXT, Host().DeliverPick(3, 3));
    EXPECT_EQ(2, CountCalls(Calls(), "RynSgmCreateSegment"));
    EXPECT_EQ(0, CountCalls(Calls(), "RynDimCreateAdditionPoint"));
    EXPECT_EQ(EXEC_DONE, Host().DeliverPick(3, 3));
    // The log was not cleared between the picks, so this counts two segments from the X step and
    // two from the Y step.
    EXPECT_EQ(4, CountCalls(Calls(), "RynSgmCreateSegment"));
    EXPECT_EQ(0, CountCalls(Calls(), "RynDimCreateAdditionPoint"));
}

}  // namespace

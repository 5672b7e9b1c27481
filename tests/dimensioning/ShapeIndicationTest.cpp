// Shape indication: two figures at the reference points of each picked dimension.
#include "tests/support/CommandFixture.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/TestRegistry.h"

#include "dimensioning/PointTable.h"

#include <cstring>

namespace {

// Checks the step in which a picked dimension receives one figure at each of its two reference
// points. SetUp places a dimension and another element in the simulated host, then starts the
// command, picks a first point and confirms, which installs ShapeExecute. An element pick there
// looks up the dimension, draws if that succeeds and ends the command, while a confirm goes back
// to point indication. The plugin value CursorTypeMsg holds the choice between runs, "1" for
// shapes and "0" for points.
class ShapeIndicationTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        DimensionRecord record;
        // Clears the fields not set below and any gaps between them, so the host stores a fully
        // defined record.
        std::memset(&record, 0, sizeof record);
        record.ref1X = 1;
        record.ref1Y = 2;
        record.ref2X = 30;
        record.ref2Y = 40;
        dimension_ = Host().PlaceDimension(record);
        other_ = Host().PlaceOtherElement();
        StartCommand();
        ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(-3, -4));
        ASSERT_EQ(EXEC_NEXT, Host().DeliverConfirm());  // first point -> shape indication
        ASSERT_EQ(reinterpret_cast<void*>(&ShapeExecute), reinterpret_cast<void*>(Installed()));
        // Leaves just the calls of the event under test in the log.
        Host().ClearCalls();
    }
    int dimension_ = 0;
    int other_ = 0;
};

TEST_F(ShapeIndicationTest, APickedDimensionGetsAFigureAtEachReferencePointSecondOneFirst) {
    EXPECT_EQ(EXEC_DONE, Host().DeliverElementPick(dimension_, 5, 6));
    const auto& calls = Calls();
    ASSERT_EQ(7u, calls.size()) << ::testing::PrintToString(CallLines(calls));
    const std::string id = std::to_string(dimension_);
    // Calls 3 and 5 create the segments and calls 4 and 6 the figures in them. Their numbers come
    // from the host, so they are read from the log.
    const std::string first = calls[3].result;
    const std::string second = calls[5].result;
    EXPECT_CALLS(calls,
                 {Call("RynEvtGetPoint(1, 3) = 0 (5, 6)"), Call("RynEvtGetElementId(1, 3) = " + id),
                  Call("RynDimGetDimension(" + id + ") = 0 {ref1=(1, 2), ref2=(30, 40)}"),
                  Call("RynSgmCreateSegment(0, 0) = *"),
                  Call("RynFigCreateFigure(" + first + ", {kind=1, param1=0, param2=0, x=30, y=40}) = *"),
                  Call("RynSgmCreateSegment(0, 0) = *"),
                  Call("RynFigCreateFigure(" + second + ", {kind=1, param1=0, param2=0, x=1, y=2}) = *")});
    // The two figures must not share a segment.
    EXPECT_NE(first, second);
    const double positions[][2] = {{30, 40}, {1, 2}};
    for (int i = 0; i < 2; ++i) {
        // Index 4 + 2 * i picks calls 4 and 6, the two figure records: (30, 40) first, then (1,
        // 2).
        const auto& bytes = calls[4 + 2 * i].record;
        // An int at 0, a gap up to 8 and four doubles up to 40; the rest of the 96 bytes must
        // reach the host as zeros.
        ASSERT_EQ(96u, bytes.size());
        EXPECT_EQ(1, Int32At(bytes, 0));
        EXPECT_TRUE(ZeroBytes(bytes, 4, 8));
        EXPECT_EQ(0.0, DoubleAt(bytes, 8));
        EXPECT_EQ(0.0, DoubleAt(bytes, 16));
        EXPECT_EQ(positions[i][0], DoubleAt(bytes, 24));
        EXPECT_EQ(positions[i][1], DoubleAt(bytes, 32));
        EXPECT_TRUE(ZeroBytes(bytes, 40, 96));
    }
    EXPECT_EQ(2u, Host().Figures().size());
    EXPECT_FALSE(Host().CommandRunning());
}

TEST_F(ShapeIndicationTest, AnElementThatIsNotADimensionGetsNothing) {
    // The failed lookup ends the command without a message, as the full call list shows.
    EXPECT_EQ(EXEC_DONE, Host().DeliverElementPick(other_, 5, 6));
    const std::string id = std::to_string(other_);
    EXPECT_CALLS(Calls(), {Call("RynEvtGetPoint(1, 3) = 0 (5, 6)"), Call("RynEvtGetElementId(1, 3) = " + id),
                           Call("RynDimGetDimension(" + id + ") = -1")});
    // The host got a zeroed buffer of the record's size.
    ASSERT_EQ(160u, Calls()[2].record.size());
    EXPECT_TRUE(ZeroBytes(Calls()[2].record, 0, 160));
    EXPECT_TRUE(Host().Figures().empty());
}

TEST_F(ShapeIndicationTest, AFailedDimensionLookupCreatesNothing) {
    // The element is a real dimension this time, so the result of the lookup decides, not the kind
    // of element.
    Host().Faults().failDimensionLookup = true;
    EXPECT_EQ(EXEC_DONE, Host().DeliverElementPick(dimension_, 5, 6));
    EXPECT_EQ(0, CountCalls(Calls(), "RynSgmCreateSegment"));
    EXPECT_TRUE(Host().Figures().empty());
}

TEST_F(ShapeIndicationTest, PickingTheSameDimensionAgainAddsTwoMoreFigures) {
    ASSERT_EQ(EXEC_DONE, Host().DeliverElementPick(dimension_, 5, 6));
    // The first pick ended the command, so it has to be started again. CursorTypeMsg is still "1",
    // and one point pick leads straight to the shape step without a confirm.
    Host().StartCommand();
    ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(0, 0));  // shape indication is remembered
    ASSERT_EQ(reinterpret_cast<void*>(&ShapeExecute), reinterpret_cast<void*>(Installed()));
    EXPECT_EQ(EXEC_DONE, Host().DeliverElementPick(dimension_, 5, 6));
    ASSERT_EQ(4u, Host().Figures().size());
    // Figures 0 and 1 come from the first run; 2 and 3 repeat the order, second reference point (x
    // = 30) before the first (x = 1).
    EXPECT_EQ(30, Host().Figures()[2].record.x);
    EXPECT_EQ(1, Host().Figures()[3].record.x);
}

TEST_F(ShapeIndicationTest, ConfirmReturnsToPointIndicationAndRemembersIt) {
    EXPECT_EQ(EXEC_NEXT, Host().DeliverConfirm());
    ASSERT_GE(Calls().size(), 2u);
    // For a confirm the point query answers -1, and the step then installs the ready function of
    // the first point step.
    EXPECT_EQ("RynEvtGetPoint(7, 3) = -1", Calls()[0].Line());
    EXPECT_EQ("RynCtlSetReadyFunc(FirstPointReady, \"\") = 0", Calls()[1].Line());
    EXPECT_EQ("0", PluginValue("CursorTypeMsg"));
    EXPECT_EQ(reinterpret_cast<void*>(&FirstPointExecute), reinterpret_cast<void*>(Installed()));
}

TEST_F(ShapeIndicationTest, OtherEventsChangeNothingAndNoEventTouchesTheTable) {
    // Written by hand where a reset or a stray write would show, although the count does not cover
    // it.
    gPointTable.slots[1] = {8, 9, 1, 2, 3};  // an old point above the count
    const PointTable before = gPointTable;
    EXPECT_EQ(EXEC_CONTINUE, Host().DeliverOtherEvent(12));
    EXPECT_EQ("1", PluginValue("CursorTypeMsg"));
    EXPECT_TRUE(Host().Figures().empty());
    EXPECT_EQ(EXEC_DONE, Host().DeliverElementPick(dimension_, 5, 6));
    // Even the pick that ends the command leaves the table alone, unlike the end of a Y placement.
    EXPECT_EQ(0, std::memcmp(&before, &gPointTable, sizeof before));
}

}  // namespace

// The table of picked points, filled through the point steps as a user would.
#include "tests/support/CommandFixture.h"

#include "dimensioning/PointTable.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Feeds picks to the running command and checks what they leave in gPointTable. SetUp starts the
// command and picks the origin into slot 0; after that a pick with new coordinates is appended,
// and one that equals a recorded point takes that point out. Recorded lists the counted slots for
// comparison, and the derived fixture repeats the checks on a table filled to kMaxPickedPoints.
class PointTableTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        StartCommand();
        // Ids that no other pick here uses, so a change to the origin slot would show.
        ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(0, 0, {90, 91, 92}));
    }
    void Pick(double x, double y, simhost::EventIds ids = {}) {
        ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(x, y, ids));
    }
    // Starts at slot 1, as slot 0 holds the origin and does not belong to the count.
    std::vector<std::pair<double, double>> Recorded() {
        std::vector<std::pair<double, double>> points;
        for (int i = 1; i <= gPointTable.count; ++i)
            points.emplace_back(gPointTable.slots[i].x, gPointTable.slots[i].y);
        return points;
    }
};

using Points = std::vector<std::pair<double, double>>;

TEST_F(PointTableTest, APickOfARecordedPointTakesItOutAndAThirdPutsItAtTheEnd) {
    Pick(1, 1);
    Pick(2, 2);
    Pick(3, 3);
    Pick(2, 2);
    EXPECT_EQ((Points{{1, 1}, {3, 3}}), Recorded());
    Pick(2, 2);
    EXPECT_EQ((Points{{1, 1}, {3, 3}, {2, 2}}), Recorded());
}

TEST_F(PointTableTest, RemovingFromTheMiddleKeepsTheOthersInOrderWithTheirIds) {
    Pick(1, 0, {11, 12, 13});
    Pick(2, 0, {21, 22, 23});
    Pick(3, 0, {31, 32, 33});
    Pick(4, 0, {41, 42, 43});
    // The ids 99 match nothing recorded, so the point is found by its coordinates alone; the slots
    // after it move down one place with their ids.
    Pick(2, 0, {99, 99, 99});
    ASSERT_EQ((Points{{1, 0}, {3, 0}, {4, 0}}), Recorded());
    const int expectedIds[][3] = {{11, 12, 13}, {31, 32, 33}, {41, 42, 43}};
    for (int i = 0; i < 3; ++i) {
        const PickedPoint& slot = gPointTable.slots[i + 1];
        EXPECT_EQ(expectedIds[i][0], slot.elementId) << "slot " << i + 1;
        EXPECT_EQ(expectedIds[i][1], slot.instanceId) << "slot " << i + 1;
        EXPECT_EQ(expectedIds[i][2], slot.detailId) << "slot " << i + 1;
    }
}

TEST_F(PointTableTest, TakingOutTheOnlyPointEmptiesTheTableAndTheNextPickIsSlotOne) {
    Pick(5, 5);
    Pick(5, 5);
    EXPECT_EQ(0, gPointTable.count);
    Pick(6, 7);
    EXPECT_EQ((Points{{6, 7}}), Recorded());
}

TEST_F(PointTableTest, ARePickIsRecognisedByExactEqualityOnly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        int expectedCount;
    };
    // A count of 2 means that both picks were kept, 0 that the second took the first out. A
    // difference of 1e-7 is within the tolerance of the dimension filter but still makes a
    // separate point.
    const Case cases[] = {
        {"closer than the sharing tolerance", 1.0, 1.0, 1.0 + 1e-7, 1.0, 2},
        {"same x, other y", 1.0, 1.0, 1.0, 2.0, 2},
        {"negative zero equals zero", 0.0, 3.0, -0.0, 3.0, 0},
        {"a NaN equals nothing, not even itself", nan, 1.0, nan, 1.0, 2},
        {"exactly the same", 2.5, -7.25, 2.5, -7.25, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the table but leaves the command in its step, so the picks go on. The NaN points
        // could not be taken out by picking them again.
        ClearPickedPoints();
        Pick(c.x1, c.y1);
        Pick(c.x2, c.y2);
        EXPECT_EQ(c.expectedCount, gPointTable.count);
    }
}

TEST_F(PointTableTest, APickAtTheOriginIsRecordedLikeAnyOther) {
    // Equals the origin in slot 0, yet it is appended and not treated as a re-pick.
    Pick(0, 0);
    EXPECT_EQ((Points{{0, 0}}), Recorded());
    EXPECT_EQ(90, gPointTable.slots[0].elementId);  // the origin slot is never compared or touched
}

class FullPointTableTest : public PointTableTest {
protected:
    void SetUp() override {
        PointTableTest::SetUp();
        // The points (i, -i) all differ, so none takes another out and slot i holds x = i.
        for (int i = 1; i <= kMaxPickedPoints; ++i) Pick(i, -i, {i, i, i});
        ASSERT_EQ(kMaxPickedPoints, gPointTable.count);
    }
};

TEST_F(FullPointTableTest, ANewPointIsRefusedWithAMessageAndTheStepGoesOn) {
    const PointTable before = gPointTable;
    Host().ClearCalls();
    EXPECT_EQ(EXEC_NEXT, Host().DeliverPick(100, 100, {7, 7, 7}));
    EXPECT_EQ(kMaxPickedPoints, gPointTable.count);
    // A refused pick must not write even to slots or ids, so the whole table is compared.
    EXPECT_EQ(0, std::memcmp(&before, &gPointTable, sizeof before));
    ASSERT_GE(Calls().size(), 3u);
    EXPECT_CALLS(std::vector<simhost::HostCall>(Calls().begin(), Calls().begin() + 3),
                 {Call("RynEvtGetPoint(1, 52) = 0 (100, 100)"),
                  TextCall("RynMsgPutErrorMessage", "점은 최대 50개까지 지시할 수 있습니다"),
                  Call("RynCtlSetReadyFunc(NextPointReady, \"\") = 0")});
    // The refusal comes before the ids of the picked element are asked for.
    EXPECT_EQ(0, CountCalls(Calls(), "RynEvtGetElementId"));
    EXPECT_EQ(reinterpret_cast<void*>(&NextPointExecute), reinterpret_cast<void*>(Installed()));
}

TEST_F(FullPointTableTest, ARePickStillTakesOutARecordedPointAndMakesRoomAgain) {
    Pick(25, -25);
    EXPECT_EQ(kMaxPickedPoints - 1, gPointTable.count);
    // Slot 26 moved down into slot 25, bringing its x = 26.
    EXPECT_EQ(26, gPointTable.slots[25].x);
    Pick(100, 100, {7, 8, 9});
    EXPECT_EQ(kMaxPickedPoints, gPointTable.count);
    // The new point takes the last slot, which the removal freed.
    EXPECT_EQ(100, gPointTable.slots[kMaxPickedPoints].x);
    EXPECT_EQ(8, gPointTable.slots[kMaxPickedPoints].instanceId);
}

}  // namespace

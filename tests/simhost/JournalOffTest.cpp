// A host that keeps no journal (a fuzzer's) still keeps each call's structured
// part and sees the same misuse; and Reset gives a new drawing however much the
// old one held.
#include "simhost/core/SimHost.h"
#include "tests/simhost/FakeCommand.h"
#include "tests/simhost/FakeCommandFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Makes the same host calls with the journal off and on, and checks that names, numbers, answers,
// records and misuse stay while the written texts go. MakeCalls is the shared workload; the
// literal answers expected of it hold for a fresh host. Reset turns the journal on again, so a
// test that wants it off must call KeepJournal(false) after Reset and before its calls.
class JournalOffTest : public FakeCommandFixture {
protected:
    // A few calls of each shape: integer arguments, a record, a text, handlers.
    void MakeCalls() {
        RynEvtSetEventMask(0x20000);
        RynMsgPutMessage("prompt");
        RynCtlSetReadyFunc(fake::OtherReady, "");
        RynSgmCreateSegment(1, 2);
        // On a fresh host this is segment 2, the one named by the literal 2 in the calls below. If
        // picks have created segments first, that literal means one of theirs.
        RynSgmCreateSegment(1, 0);
        AdditionPointRecord record;
        std::memset(&record, 0, sizeof record);
        record.measuredPoint.x = 10;
        record.measuredPoint.y = 20;
        RynDimCreateAdditionPoint(2, &record, 0);
        // Element 101 is the dimension created just above when the host is fresh.
        RynElmGetSegment(101);
        RynSgmChangeLayer(2, 12);
        // The null buffer is the first of the two deliberate misuses.
        RynDimGetDimension(999, nullptr);
        double point[2] = {0, 0};
        RynEvtGetPoint(1, 5, point);  // outside any event
    }
};

using Numbers = std::array<intptr_t, 3>;

TEST_F(JournalOffTest, CallsKeepTheirNameNumbersAnswerAndRecord) {
    Host().KeepJournal(false);
    MakeCalls();
    struct Expected {
        const char* function;
        Numbers numbers;
        int answer;
        size_t recordSize;
    };
    // The numbers hold the integer arguments in order, and unused places stay 0:
    // RynSgmChangeLayer(2, 12) gives {2, 12, 0}. Handlers, texts and record pointers leave no
    // number behind.
    const Expected expected[] = {
        {"RynEvtSetEventMask", {0x20000, 0, 0}, 0, 0},
        {"RynMsgPutMessage", {0, 0, 0}, 0, 0},
        {"RynCtlSetReadyFunc", {0, 0, 0}, 0, 0},
        {"RynSgmCreateSegment", {1, 2, 0}, 1, 0},  // segments are numbered from 1
        {"RynSgmCreateSegment", {1, 0, 0}, 2, 0},
        {"RynDimCreateAdditionPoint", {2, 0, 0}, 101, sizeof(AdditionPointRecord)},  // ids from 101
        {"RynElmGetSegment", {101, 0, 0}, 2, 0},
        {"RynSgmChangeLayer", {2, 12, 0}, 0, 0},
        {"RynDimGetDimension", {999, 0, 0}, -1, 0},
        {"RynEvtGetPoint", {1, 5, 0}, -1, 0},
    };
    const auto& calls = Host().Calls();
    // The loop indexes the expected table by call, so the sizes must agree before it starts.
    ASSERT_EQ(std::size(expected), calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(expected[i].function);
        EXPECT_EQ(expected[i].function, calls[i].function);
        EXPECT_EQ(expected[i].numbers, calls[i].numbers);
        EXPECT_EQ(expected[i].answer, calls[i].answer);
        // The refused dimension lookup and the refused point query keep no record, so their size
        // is 0.
        EXPECT_EQ(expected[i].recordSize, calls[i].record.size());
        EXPECT_EQ("", calls[i].arguments);
        EXPECT_EQ("", calls[i].result);
        EXPECT_EQ("", calls[i].text);
    }
    // The drawing itself is still built without a journal, with the measured point intact.
    EXPECT_EQ(20.0, Host().Dimensions().at(0).record.measuredPoint.y);
    EXPECT_TRUE(Host().Journal().empty());
}

TEST_F(JournalOffTest, MisuseIsSeenAsWithTheJournal) {
    Host().KeepJournal(false);
    MakeCalls();
    // A null record buffer, and a query outside any event.
    ASSERT_EQ(2u, Host().ContractViolations().size());
    EXPECT_NE(std::string::npos, Host().ContractViolations()[0].find("RynDimGetDimension"));
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // message begins with the call; the rest of its wording is left open.
    EXPECT_EQ(0u, Host().ContractViolations()[1].rfind("RynEvtGetPoint(1, 5)", 0));
    EXPECT_TRUE(Host().Journal().empty());
}

TEST_F(JournalOffTest, TheStructuredPartIsTheSameWithTheJournalOn) {
    std::vector<simhost::HostCall> withJournal;
    // The run with the journal has to come first, because the second run is compared with what it
    // stored.
    for (const bool keep : {true, false}) {
        Host().Reset();
        Host().KeepJournal(keep);
        // The fake command starts afresh in each run too, so its execute handler is set again
        // below.
        fake::Reset();
        fake::Current().execute = [](int code, intptr_t handle) {
            double point[2];
            RynEvtGetPoint(code, handle, point);
            RynEvtGetElementId(code, handle);
            // The first pick creates segment 1 and continues; the second creates segment 2, which
            // is above 1, and is done. The answers thus also show that numbering restarts in each
            // run.
            return RynSgmCreateSegment(1, 2) > 1 ? EXEC_DONE : EXEC_CONTINUE;
        };
        ASSERT_EQ(0, Host().RunStartup(fake::Startup));
        EXPECT_EQ(EXEC_CONTINUE, Host().DeliverPick(1, 2, {3, 4, 5}));
        EXPECT_EQ(EXEC_DONE, Host().DeliverPick(6, 7));
        MakeCalls();
        if (keep) {
            // This must be a copy, because the Reset of the next run empties the host's list.
            withJournal = Host().Calls();
            continue;
        }
        const auto& calls = Host().Calls();
        ASSERT_EQ(withJournal.size(), calls.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            // The trace uses the stored call, which was made with the journal on and so still has
            // its arguments in words.
            SCOPED_TRACE(withJournal[i].Line());
            EXPECT_EQ(withJournal[i].function, calls[i].function);
            EXPECT_EQ(withJournal[i].numbers, calls[i].numbers);
            EXPECT_EQ(withJournal[i].answer, calls[i].answer);
            EXPECT_EQ(withJournal[i].record, calls[i].record);
        }
    }
}

TEST_F(JournalOffTest, ASinkStillGetsEveryLine) {
    Host().KeepJournal(false);
    std::vector<std::string> lines;
    Host().SetJournalSink([&](const std::string& line) { lines.push_back(line); });
    // With a sink set the line is still put together, so the arguments text is there at the end
    // although the journal stays empty. Calls arrive indented by two spaces, notes as they are.
    RynSgmCreateSegment(1, 2);
    Host().Note("note: by the test");
    EXPECT_EQ((std::vector<std::string>{"  RynSgmCreateSegment(1, 2) = 1", "note: by the test"}), lines);
    EXPECT_TRUE(Host().Journal().empty());
    EXPECT_EQ("1, 2", Host().Calls().back().arguments);
}

TEST_F(JournalOffTest, ResetKeepsTheJournalAgain) {
    Host().KeepJournal(false);
    Host().Reset();
    RynSgmCreateSegment(1, 2);
    EXPECT_EQ((std::vector<std::string>{"  RynSgmCreateSegment(1, 2) = 1"}), Host().Journal());
}

TEST_F(JournalOffTest, ResetGivesANewDrawingAfterABusyOne) {
    // The second round starts on what the first left behind, so the same ids and segment numbers
    // can only come out if Reset restarts both counts.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Host().Reset();
        Host().SetCurrentLayer(4);
        Host().AddSketch({});
        DimensionRecord placed;
        std::memset(&placed, 0, sizeof placed);
        EXPECT_EQ(101, Host().PlaceDimension(placed));
        EXPECT_EQ(102, Host().PlaceOtherElement());
        EXPECT_EQ(1, RynSgmCreateSegment(1, 2));
        EXPECT_EQ(2, RynSgmCreateSegment(1, 0));
        AdditionPointRecord record;
        std::memset(&record, 0, sizeof record);
        // Segment 1 is the preview, so this fills the preview dimensions and the next call the
        // final ones; both lists must be empty after the last Reset.
        EXPECT_EQ(103, RynDimCreateAdditionPoint(1, &record, 0));
        EXPECT_EQ(104, RynDimCreateAdditionPoint(2, &record, 0));
        FigureRecord figure;
        std::memset(&figure, 0, sizeof figure);
        EXPECT_EQ(105, RynFigCreateFigure(2, &figure));
        // A query outside any event leaves a misuse report for Reset to clear.
        RynEvtGetPoint(1, 1, nullptr);
        // The fault is set last so that it cannot affect the calls of this round, and it must be
        // back at 0 after Reset.
        Host().Faults().failFinalSegments = 3;
    }
    Host().Reset();
    EXPECT_TRUE(Host().Calls().empty());
    EXPECT_TRUE(Host().Journal().empty());
    EXPECT_TRUE(Host().ContractViolations().empty());
    EXPECT_TRUE(Host().Segments().empty());
    EXPECT_TRUE(Host().Dimensions().empty());
    EXPECT_TRUE(Host().PreviewDimensions().empty());
    EXPECT_TRUE(Host().Figures().empty());
    EXPECT_TRUE(Host().PlacedDimensions().empty());
    EXPECT_TRUE(Host().PlacedOtherElements().empty());
    EXPECT_TRUE(Host().Sketches().empty());
    EXPECT_EQ(0, Host().CurrentLayer());
    EXPECT_EQ(0, Host().Faults().failFinalSegments);
    EXPECT_EQ(1, RynSgmCreateSegment(1, 0));  // numbered from 1 again
    AdditionPointRecord record;
    std::memset(&record, 0, sizeof record);
    EXPECT_EQ(101, RynDimCreateAdditionPoint(1, &record, 0));  // and ids from 101
}

}  // namespace

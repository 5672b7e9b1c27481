// The person's session with the plug-in linked in: a click snapped as the window and the
// page snap it, All holes, undo, the count of picked points, and the record, which the
// runner's player replays to the same host calls.
#include "command/StepHandlers.h"
#include "simhost/core/SimHost.h"
#include "simhost/person/PersonSession.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/session/PluginKey.h"
#include "simhost/session/SessionPlayer.h"
#include "simhost/session/SessionScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using simhost::AllHolesOutcome;
using simhost::SimHost;

// Two holes and a plate edge: the drawing's extents run from (5, 5) to (95, 45), the
// circles taken whole (the first reaches down to y 8, the second to y 27).
constexpr char kPlate[] =
    "registry clear\n"
    "sketch-line 5 5 95 45\n"
    "sketch-circle 20 10 2\n"
    "sketch-circle 50 30 3\n";

// The lines are copies, so a list taken here stays valid after the host is reset. Comparing two
// such lists compares two runs call by call, in order.
std::vector<std::string> CallLines(const SimHost& host) {
    std::vector<std::string> lines;
    for (const simhost::HostCall& call : host.Calls()) lines.push_back(call.Line());
    return lines;
}

// A person at a screen after the session `setup`, with the record the screen keeps.
class Person {
public:
    // The record starts with the setup text because the setup below is played straight through the
    // player, not through the person's session. Without that seed a replay would run the person's
    // lines on an empty drawing.
    explicit Person(const std::string& setup) : record_(setup) {
        // The host is one instance shared by the whole test program, so the key and the host's
        // state from an earlier test must go before a player is built on them.
        simhost::ClearPluginKey();
        host_.Reset();
        player_ = std::make_unique<simhost::SessionPlayer>(host_, &Startup);
        simhost::PersonScreen screen;
        screen.word = "page";
        // The callback holds this object's address and appends to its record. A Person must
        // therefore stay where it was built: moved elsewhere, the session would go on writing to
        // the old object.
        screen.record = [this](const std::vector<std::string>& lines) {
            for (const std::string& line : lines) record_ += line + "\n";
        };
        // The session works on the same player that plays the setup below, so the person's first
        // click follows directly on the setup's last line.
        person_ = std::make_unique<simhost::PersonSession>(host_, *player_, screen);
        const simhost::SessionScript script = simhost::ParseSession(setup);
        EXPECT_TRUE(script.errors.empty());
        player_->Play(script);
    }

    simhost::PersonSession& operator*() { return *person_; }
    // In the tests, person->X reaches the session under test, while person.X reaches this helper's
    // host and record.
    simhost::PersonSession* operator->() { return person_.get(); }
    SimHost& Host() { return host_; }
    const std::string& Record() const { return record_; }
    // The record played by the runner's player on a new drawing: its host calls.
    std::vector<std::string> Replayed() {
        // Taken before the reset, since the replay runs on the very same host instance and wipes
        // its call list.
        const std::vector<std::string> calls = CallLines(host_);
        simhost::ClearPluginKey();
        host_.Reset();
        // A player of its own gives the replay nothing to lean on but the record's text: whatever
        // the session did without writing a line would show as a difference in the calls.
        simhost::SessionPlayer player(host_, &Startup);
        const simhost::SessionScript script = simhost::ParseSession(record_);
        EXPECT_TRUE(script.errors.empty()) << record_;
        player.Play(script);
        std::vector<std::string> replayed = CallLines(host_);
        // Put back what the person's host held, for a test that goes on.
        EXPECT_EQ(calls.size(), replayed.size());
        return replayed;
    }

private:
    SimHost& host_ = SimHost::Instance();
    // Declared before the session, which is built on it, so the session is destroyed first.
    std::unique_ptr<simhost::SessionPlayer> player_;
    std::unique_ptr<simhost::PersonSession> person_;
    std::string record_;
};

// Cuts from the first occurrence of the marker to the end, so the marker must not occur in the
// setup text. A marker that is missing makes substr throw std::out_of_range, which fails the test.
std::string Tail(const std::string& record, const std::string& marker) {
    return record.substr(record.find(marker));
}

// Compares whole lines, wherever they stand in the journal. A test that cares about the newest
// entry looks at Journal().back() instead.
bool JournalHas(const SimHost& host, const std::string& line) {
    return std::find(host.Journal().begin(), host.Journal().end(), line) != host.Journal().end();
}

TEST(PersonSessionTest, AClickSnapsWithinSixPixelsAtTheScreensScale) {
    struct Case {
        double x, y, pixelsPerUnit;
        const char* line;
    };
    // 6 pixels are 0.6 units at 10 pixels a unit, 6 units at 1.
    const Case cases[] = {
        {20.5, 10.2, 10.0, "pick 20 10"},      // 0.54 from the centre
        {20.5, 10.5, 10.0, "pick 20.5 10.5"},  // 0.71: too far
        {24, 10, 1.0, "pick 20 10"},          {24, 10, 10.0, "pick 24 10"},
        {24, 10, 0.0, "pick 24 10"},  // no scale: nothing snaps
    };
    // Each case gets a new Person, so its click is the first one on a fresh drawing and no earlier
    // pick can influence it.
    for (const Case& c : cases) {
        Person person(kPlate);
        const std::string before = person.Record();
        EXPECT_TRUE(person->Pick(c.x, c.y, c.pixelsPerUnit));
        // Exactly one line is added, and it holds the point after snapping. (24, 10) lies 4 units
        // from the centre: within reach at 1 pixel a unit, where 6 pixels are 6 units, but not at
        // 10, where they are 0.6. The record carries no scale, so a replay does not need the
        // screen's.
        EXPECT_EQ(before + c.line + "\n", person.Record()) << c.x << " " << c.y << " at " << c.pixelsPerUnit;
    }
}

TEST(PersonSessionTest, AimSaysWhereAClickWouldPickWithoutHandingAnythingOver) {
    Person person(kPlate);
    const simhost::DrawingScene scene = simhost::BuildDrawingScene(person.Host());
    // The aim is 0.4 and 0.2 units off the centre (50, 30), about 0.45 away and so inside the 0.6
    // units that 6 pixels cover at this scale.
    const simhost::PickChoice near = person->Aim(scene, 50.4, 29.8, 10.0);
    EXPECT_TRUE(near.snapped);
    EXPECT_EQ(simhost::PickChoice::Kind::Point, near.kind);
    EXPECT_EQ(50.0, near.x);
    EXPECT_EQ(30.0, near.y);
    // Ten units from the nearest centre, so the point comes back as it was given.
    const simhost::PickChoice away = person->Aim(scene, 40, 30, 10.0);
    EXPECT_FALSE(away.snapped);
    EXPECT_EQ(40.0, away.x);
    EXPECT_EQ(30.0, away.y);
    // Aiming must leave both the input count and the host's calls at zero, so a screen can ask on
    // every mouse move without starting the command.
    EXPECT_EQ(0, person->Inputs());
    EXPECT_TRUE(person.Host().Calls().empty());
}

TEST(PersonSessionTest, AllHolesTakesTheLowerLeftCornerEveryCentreAndTheConfirm) {
    Person person(kPlate);
    EXPECT_EQ(AllHolesOutcome::Done, person->AllHoles());
    EXPECT_EQ("pick-corner lower-left\npick-centres\nconfirm\n", Tail(person.Record(), "pick-corner"));
    EXPECT_EQ(2, person->PickedPointCount()) << "the corner is the origin, both centres are points";
    EXPECT_TRUE(JournalHas(person.Host(), "event 1: code 1 pick (5, 5), element 0, instance 0, detail 0"))
        << "the origin at the extents' lower-left corner";
    // The person goes on at the X row's step: the rows with the mouse.
    EXPECT_TRUE(person.Host().CommandRunning());
    // The current handler is no longer the first registered one, which shows that the command has
    // moved past the origin step. No dimension exists yet, because the rows are still to be
    // placed.
    EXPECT_NE(person.Host().RegisteredFirstReady(), person.Host().CurrentReady());
    EXPECT_TRUE(person.Host().Dimensions().empty());
    EXPECT_TRUE(person->Pick(50, -20, 10.0));
    EXPECT_TRUE(person->Pick(-20, 25, 10.0));
    EXPECT_FALSE(person.Host().CommandRunning()) << "the Y row ends the use";
    EXPECT_EQ(4u, person.Host().Dimensions().size()) << "two centres, each with an X and a Y value";
    // Must be read before Replayed, which resets the shared host.
    const std::vector<std::string> calls = CallLines(person.Host());
    EXPECT_EQ(calls, person.Replayed());
}

TEST(PersonSessionTest, AllHolesOnADrawingWithoutHolesOrPastTheOriginChangesNothing) {
    {
        // One line and no circle: there is a corner to take as origin but no centre to pick. The
        // holes have to be looked for before the corner is picked, or a refused request would
        // leave an origin behind.
        Person person("registry clear\nsketch-line 0 0 10 10\n");
        const std::string record = person.Record();
        EXPECT_EQ(AllHolesOutcome::NoHoles, person->AllHoles());
        EXPECT_EQ(record, person.Record());
        EXPECT_TRUE(person.Host().Calls().empty()) << "the plug-in was not even started";
    }
    {
        // Past the origin with a point picked.
        Person person(kPlate);
        // The first pick is the origin and the second a point, so the command is now beyond the
        // state in which All holes may begin, although the drawing does have holes.
        ASSERT_TRUE(person->Pick(0, 0, 10.0));
        ASSERT_TRUE(person->Pick(20, 10, 10.0));
        const std::string record = person.Record();
        const size_t calls = person.Host().Calls().size();
        EXPECT_EQ(AllHolesOutcome::NotAtOrigin, person->AllHoles());
        EXPECT_EQ(record, person.Record());
        EXPECT_EQ(calls, person.Host().Calls().size());
    }
}

TEST(PersonSessionTest, AllHolesRightAfterAnOriginOfThePersonsKeepsThatOrigin) {
    Person person(kPlate);
    ASSERT_TRUE(person->Pick(0, 0, 10.0));
    // With an origin already taken, the corner step is left out and only the centres and the
    // confirm follow. A corner pick here would reach the command as a point instead of an origin.
    EXPECT_EQ(AllHolesOutcome::Done, person->AllHoles());
    EXPECT_EQ("pick 0 0\npick-centres\nconfirm\n", Tail(person.Record(), "pick 0 0"));
    EXPECT_EQ(2, person->PickedPointCount());
}

TEST(PersonSessionTest, AllHolesInShapeIndicationStopsAtTheCornerAndGoesOnOnceBackInPoints) {
    // The command remembers shape indication from an earlier run.
    Person person(std::string(kPlate) + "registry set CursorTypeMsg \"1\"\n");
    // The corner is still picked and recorded before the outcome is known, so this result, unlike
    // the other two refusals, does change the drawing's session.
    EXPECT_EQ(AllHolesOutcome::ShapeIndication, person->AllHoles());
    EXPECT_EQ("pick-corner lower-left\n", Tail(person.Record(), "pick-corner"));
    ASSERT_TRUE(person->Confirm());  // back to point indication, the origin kept
    // The second call finds the origin from the first one and goes straight to the centres. Of the
    // two confirms in the record, the first is the person's and the second comes from All holes.
    EXPECT_EQ(AllHolesOutcome::Done, person->AllHoles());
    EXPECT_EQ("pick-corner lower-left\nconfirm\npick-centres\nconfirm\n",
              Tail(person.Record(), "pick-corner"));
    EXPECT_EQ(2, person->PickedPointCount());
    EXPECT_TRUE(person->Pick(50, -20, 10.0));
    EXPECT_TRUE(person->Pick(-20, 25, 10.0));
    EXPECT_EQ(4u, person.Host().Dimensions().size());
    const std::vector<std::string> calls = CallLines(person.Host());
    EXPECT_EQ(calls, person.Replayed());
}

// One whole use: the origin, two points, the confirm, both rows.
void OneUse(Person& person, double shift) {
    // A failed ASSERT leaves only this helper, not the test that called it. The shift moves both
    // rows outward: with 10, the X row lies at y -30 and the Y row at x -30, clear of an unshifted
    // use's rows at -20.
    ASSERT_TRUE(person->Pick(0, 0, 10.0));
    ASSERT_TRUE(person->Pick(20, 10, 10.0));
    ASSERT_TRUE(person->Pick(50, 30, 10.0));
    ASSERT_TRUE(person->Confirm());
    ASSERT_TRUE(person->Pick(50, -20 - shift, 10.0));
    ASSERT_TRUE(person->Pick(-20 - shift, 25, 10.0));
    ASSERT_FALSE(person.Host().CommandRunning());
}

TEST(PersonSessionTest, UndoTakesBackTheLastCompletedUseWithItsDimensions) {
    Person person(kPlate);
    OneUse(person, 0);
    // A copy, because the host's own list grows with the second use and shrinks with each undo.
    const std::vector<simhost::OrdinateDimension> first = person.Host().Dimensions();
    const size_t segments = person.Host().Segments().size();
    ASSERT_FALSE(first.empty());
    OneUse(person, 10);
    // The second use's share is the total less what the first use left. It is needed for the exact
    // journal text below.
    const size_t made = person.Host().Dimensions().size() - first.size();
    const size_t madeSegments = person.Host().Segments().size() - segments;
    ASSERT_GT(made, 0u);

    EXPECT_TRUE(person->Undo());
    EXPECT_EQ(first.size(), person.Host().Dimensions().size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].elementId, person.Host().Dimensions()[i].elementId) << "the first use's stay";
    EXPECT_EQ(segments, person.Host().Segments().size());
    EXPECT_TRUE(JournalHas(person.Host(), "undo: the last use of the command is taken back, " +
                                              std::to_string(madeSegments) + " segment(s) with " +
                                              std::to_string(made) +
                                              " dimension(s) and 0 figure(s) removed"));
    // The second undo reaches the use before, so uses come off one at a time, newest first.
    EXPECT_TRUE(person->Undo());
    EXPECT_TRUE(person.Host().Dimensions().empty());
    EXPECT_TRUE(person.Host().Segments().empty());
    EXPECT_TRUE(person->Undo()) << "the line is taken, though nothing is left";
    EXPECT_EQ("undo: nothing to take back", person.Host().Journal().back());
    EXPECT_EQ("undo\nundo\nundo\n", Tail(person.Record(), "undo"));

    // A new use after it numbers its elements on: the counters never go back.
    OneUse(person, 0);
    // Element numbers taken back by an undo are not handed out again, so even the first new
    // dimension is numbered above the last one of the removed use.
    EXPECT_GT(person.Host().Dimensions().front().elementId, first.back().elementId);
    const std::vector<std::string> calls = CallLines(person.Host());
    EXPECT_EQ(calls, person.Replayed());
}

TEST(PersonSessionTest, UndoInTheMiddleOfAUseLeavesItsStepAndTheNextPickIsANewOrigin) {
    Person person(kPlate);
    OneUse(person, 0);
    const size_t dimensions = person.Host().Dimensions().size();
    ASSERT_TRUE(person->Pick(0, 0, 10.0));
    ASSERT_TRUE(person->Pick(20, 10, 10.0));
    ASSERT_TRUE(person->Confirm());
    // One picked point and one placed row: the use now has real dimensions to remove as well as a
    // preview.
    ASSERT_TRUE(person->Pick(30, -30, 10.0));  // the X row, placed for good
    ASSERT_TRUE(person->Move(-30, 30));        // the Y row's preview
    ASSERT_FALSE(person.Host().PreviewDimensions().empty());
    // Only placed dimensions are counted. The preview is held in a list of its own and is not part
    // of the number in the journal.
    const size_t made = person.Host().Dimensions().size() - dimensions;
    const size_t madeSegments = person.Host().Segments().size() - 2;  // the first use made two rows
    ASSERT_GT(made, 0u);
    // Read before the undo, since the command leaves this step and the journal line names it.
    const std::string step = person.Host().CurrentReadyName();

    EXPECT_TRUE(person->Undo());
    EXPECT_FALSE(person.Host().CommandRunning());
    EXPECT_TRUE(person.Host().PreviewDimensions().empty()) << "the step's preview goes with it";
    EXPECT_EQ(dimensions, person.Host().Dimensions().size()) << "the completed use stays";
    EXPECT_EQ("undo: the command leaves its step " + step + "; this use's " + std::to_string(madeSegments) +
                  " segment(s) with " + std::to_string(made) + " dimension(s) and 0 figure(s) removed",
              person.Host().Journal().back());
    EXPECT_EQ(0, person->PickedPointCount()) << "the use it counted is gone";
    ASSERT_TRUE(person->Pick(10, 10, 10.0));
    EXPECT_TRUE(JournalHas(person.Host(), "start: the command starts at its first ready handler ready#1"));
    const std::vector<std::string> calls = CallLines(person.Host());
    EXPECT_EQ(calls, person.Replayed());
}

TEST(PersonSessionTest, ThePickedPointsAreCountedAsTheCommandTakesThem) {
    Person person(kPlate);
    EXPECT_EQ(0, person->PickedPointCount());
    ASSERT_TRUE(person->Pick(0, 0, 10.0));  // the origin
    EXPECT_EQ(0, person->PickedPointCount());
    ASSERT_TRUE(person->Pick(20, 10, 10.0));
    ASSERT_TRUE(person->Pick(50, 30, 10.0));
    EXPECT_EQ(2, person->PickedPointCount());
    // The click is 0.1 units off and snaps to exactly the point picked before. Picking a point
    // twice removes it, so the count goes from 2 to 1.
    ASSERT_TRUE(person->Pick(20.1, 10, 10.0));  // snaps to (20, 10): picked again, taken out
    EXPECT_EQ(1, person->PickedPointCount());
    ASSERT_TRUE(person->Move(1, 1));
    ASSERT_TRUE(person->Confirm());
    // From the confirm on, a pick places a row. The count stays at 1 through this step instead of
    // rising.
    ASSERT_TRUE(person->Pick(50, -20, 10.0));  // the X row: no point
    EXPECT_EQ(1, person->PickedPointCount());
    ASSERT_TRUE(person->Pick(-20, 25, 10.0));
    ASSERT_TRUE(person->Move(3, 3));  // a new use at its first step
    ASSERT_TRUE(person->Pick(0, 0, 10.0));
    // The first pick of the next use is its origin, so the count starts again at 0 and does not
    // carry over the 1 from the use just ended.
    EXPECT_EQ(0, person->PickedPointCount());
}

TEST(PersonSessionTest, UndoIsALineOfItsOwnInTheSessionFormat) {
    // Only the parser is tested here, without a host. The second line shows that trailing blanks
    // and a # comment are ignored.
    const simhost::SessionScript script = simhost::ParseSession("undo\nundo   # again\n");
    ASSERT_TRUE(script.errors.empty());
    ASSERT_EQ(2u, script.steps.size());
    EXPECT_EQ(simhost::SessionStep::Kind::Undo, script.steps[0].kind);
    EXPECT_FALSE(script.steps[0].DrivesCommand()) << "it asks the plug-in nothing";
    // The word takes no count: a number after it is an error that names the extra text, not a
    // request for two undos.
    const simhost::SessionScript refused = simhost::ParseSession("undo 2\n");
    ASSERT_EQ(1u, refused.errors.size());
    EXPECT_EQ("unexpected '2'; write: undo", refused.errors[0].message);
}

}  // namespace

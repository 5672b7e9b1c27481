/*
 * Turns a byte string into a session of the whole command in the simulated host and aborts at the
 * first broken invariant. The bytes first choose the dimensions placed in the drawing and whether
 * registration is refused, then a series of picks, motions, confirms, injected faults, settings
 * and restarts. Each event handed to the plug-in goes through one wrapper, which copies the global
 * point table beforehand and afterwards compares the answer, the table and the recorded host calls
 * with what that copy allows. Host, registry and plug-in state are global, so they are cleared
 * before and after a run; otherwise one input could influence the next.
 */
#include "fuzz/CommandFuzzer.h"

#include "command/StepHandlers.h"
#include "dimensioning/OrdinateFilter.h"
#include "dimensioning/PointTable.h"
#include "fuzz/ByteReader.h"
#include "fuzz/FuzzRegistry.h"
#include "fuzz/PluginGlobals.h"
#include "platform/CaughtExceptions.h"
#include "settings/CommandSettings.h"
#include "settings/SettingNames.h"
#include "simhost/core/SimHost.h"
#include "simhost/dialoguser/DialogAutomation.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Ends the process instead of throwing, so the catch-all around a delivery cannot swallow it and
// callers may rely on the condition once they get past the check.
void Fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

simhost::SimHost& Host() { return simhost::SimHost::Instance(); }

// Ids stay within 0 to 3, so different picks often share one.
int SmallId(ByteReader& in) { return static_cast<int>(in.Below(4)); }

double GridValue(ByteReader& in) { return static_cast<double>(in.Below(9)) - 4.0; }

// Mostly a small grid, so that re-picks and shared coordinates happen often.
double Coordinate(ByteReader& in) {
    // Bytes 0 to 191 give whole numbers from -4 to 4: 10 % 9 is 1, so byte 10 gives -3. The other
    // 64 choose a special case: 192 % 11 is 5, which reads a second byte for the grid value and
    // adds 0.000001. The small offsets lie at, just inside and just outside kSharingTolerance,
    // where the filter's decision can tip.
    const uint8_t choice = in.Byte();
    if (choice < 192) return static_cast<double>(choice % 9) - 4.0;
    switch (choice % 11) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return std::numeric_limits<double>::infinity();
        case 2:
            return -std::numeric_limits<double>::infinity();
        case 3:
            return 1e308;
        case 4:
            return -1e300;
        case 5:
            return GridValue(in) + 0.000001;
        case 6:
            return GridValue(in) - 0.000001;
        case 7:
            return GridValue(in) + 0.0000009;
        case 8:
            return GridValue(in) + 0.0000011;
        case 9:
            return -0.0;
        default:
            return GridValue(in) + 0.0000005;
    }
}

// hasPosition stays false for confirms and other events; a placement segment requested during one
// of those is a failure.
struct DeliveredEvent {
    bool hasPosition = false;
    double x = 0.0;
    double y = 0.0;
};

// Compares bytes, not values: a NaN coordinate matches its own copy, while -0.0 and 0.0 differ.
// The block is zeroed first because the plug-in also sends the bytes it does not set as zero.
bool SameBlock(const unsigned char* block, const PickedPoint& point) {
    AdditionPointBlock expected;
    std::memset(&expected, 0, sizeof expected);
    expected.x = point.x;
    expected.y = point.y;
    expected.elementId = point.elementId;
    expected.instanceId = point.instanceId;
    expected.detailId = point.detailId;
    return std::memcmp(block, &expected, sizeof expected) == 0;
}

// The dimensions a placement pass requested into one segment must be exactly the
// recorded points that the filter lets through, in table order.
void CheckRequestedDimensions(const PointTable& before, ExecuteHandler step, const DeliveredEvent& event,
                              size_t firstCall) {
    const auto& calls = Host().Calls();
    std::vector<std::vector<const simhost::HostCall*>> perSegment;
    std::vector<int> segmentNumbers;
    for (size_t i = firstCall; i < calls.size(); ++i) {
        const auto& call = calls[i];
        // Figures request their segments with 0, 0 and placement passes with 1 as the first
        // number, so shape indication is not mistaken for a pass.
        const bool figureSegment = call.numbers[0] == 0 && call.numbers[1] == 0;
        if (call.function == "RynSgmCreateSegment" && !figureSegment) {
            perSegment.emplace_back();
            segmentNumbers.push_back(call.answer);
        } else if (call.function == "RynDimCreateAdditionPoint") {
            if (perSegment.empty()) Fail("a dimension requested before any segment");
            // A pass fills its preview segment before it creates the final one, so a dimension
            // must name the latest segment.
            if (call.numbers[0] != segmentNumbers.back()) Fail("dimension in another segment");
            perSegment.back().push_back(&call);
        }
    }
    if (perSegment.empty()) return;
    const bool xPass = step == XPlacementExecute;
    if (!xPass && step != YPlacementExecute) Fail("dimensions requested outside a placement step");
    if (!event.hasPosition) Fail("dimensions requested for an event without a position");

    // The filter takes only an index and a coordinate and reads the points from the global table.
    // The step may have changed that table, so the copy from before the event is put in place for
    // the filter calls and the step's result is restored afterwards.
    const PointTable after = gPointTable;
    gPointTable = before;
    std::vector<int> expected;
    for (int k = 1; k <= before.count; ++k) {
        const int needs = xPass ? NeedsXDimension(k, event.y) : NeedsYDimension(k, event.x);
        if (needs == 1) expected.push_back(k);
    }
    gPointTable = after;

    // A motion leaves one preview set and a completed pass leaves a preview and a final set; each
    // is held against the same expected list. A segment answered with -1 must have received
    // nothing.
    for (size_t s = 0; s < perSegment.size(); ++s) {
        if (segmentNumbers[s] == -1) {
            if (!perSegment[s].empty()) Fail("dimensions requested into a failed segment");
            continue;
        }
        if (perSegment[s].size() != expected.size()) Fail("wrong number of dimensions in a set");
        for (size_t i = 0; i < expected.size(); ++i) {
            const auto& record = perSegment[s][i]->record;
            if (record.size() != sizeof(AdditionPointRecord)) Fail("dimension record of the wrong size");
            // The measured point's block starts at byte 40 of the record and the origin's at byte
            // 8. These offsets must follow any change to the layout of AdditionPointRecord.
            if (!SameBlock(record.data() + 40, before.slots[expected[i]]))
                Fail("dimension of the wrong point");
            if (!SameBlock(record.data() + 8, before.slots[0])) Fail("dimension from the wrong origin");
        }
    }
}

// Uses the same exact comparison as the removal of a re-picked point. Two NaN points therefore
// count as different and may both stay, while 0.0 and -0.0 count as equal.
void CheckTable() {
    if (gPointTable.count < 0 || gPointTable.count > kMaxPickedPoints) Fail("point count out of range");
    for (int i = 1; i <= gPointTable.count; ++i) {
        for (int j = i + 1; j <= gPointTable.count; ++j) {
            if (gPointTable.slots[i].x == gPointTable.slots[j].x &&
                gPointTable.slots[i].y == gPointTable.slots[j].y) {
                Fail("two equal points in the table");
            }
        }
    }
}

// Accepts -1 besides the three named codes. The host's and the exception counter's state are
// checked here too, so the function is also useful where no step has answered.
void CheckAnswer(int answer) {
    if (answer != EXEC_DONE && answer != EXEC_NEXT && answer != EXEC_CONTINUE && answer != -1) {
        Fail("an answer that is none of the three codes: " + std::to_string(answer));
    }
    if (!Host().ContractViolations().empty()) Fail("contract misuse: " + Host().ContractViolations().front());
    // Nothing here injects an exception: a boundary that caught one hides a fault.
    if (CaughtExceptionCount() != 0) Fail("an exception boundary of the plug-in caught an exception");
    if (answer == EXEC_NEXT && Host().InstalledExecute() == nullptr) Fail("EXEC_NEXT left no step installed");
}

template <typename Deliver>
void DeliverChecked(const DeliveredEvent& event, Deliver&& deliver) {
    // Table, step and call count are taken before delivery, because the event may change the table
    // and install another step. Without a running command, the event is expected to reach
    // OriginExecute.
    const PointTable before = gPointTable;
    const ExecuteHandler step = Host().CommandRunning() ? Host().InstalledExecute() : OriginExecute;
    const size_t firstCall = Host().Calls().size();
    int answer = 0;
    try {
        answer = deliver();
    } catch (...) {
        Fail("an exception left the plug-in");
    }
    CheckAnswer(answer);
    CheckTable();
    CheckRequestedDimensions(before, step, event, firstCall);
    // These two steps must leave the table bit for bit as it was, including slots beyond count.
    if ((step == XPlacementExecute || step == ShapeExecute) &&
        std::memcmp(&before, &gPointTable, sizeof before) != 0) {
        Fail("a step that only reads the table changed it");
    }
    // Keep the journal short; what matters was checked.
    Host().ClearCalls();
}

const char* const kOddTexts[] = {"",   "0", "1",     "01",   " 1",          "yes",         "x",
                                 "-1", "2", "12abc", "  -3", "99999999999", "-99999999999"};

std::string OddText(ByteReader& in) {
    const unsigned choice = in.Below(16);
    // Choices 0 to 12 take a listed text; 13, 14 and 15 give 254, 255 and 300 sevens, lengths
    // around 255 and well past it.
    if (choice < sizeof kOddTexts / sizeof kOddTexts[0]) return kOddTexts[choice];
    return std::string(choice == 13 ? 254 : choice == 14 ? 255 : 300, '7');
}

const char* const kValueNames[] = {kCurLayerValueName, kLayerValueName, kInputModeValueName};

std::vector<DialogAction> DialogActions(ByteReader& in) {
    std::vector<DialogAction> actions;
    const unsigned count = in.Below(6);
    const char* const keys[] = {"enter", "escape", "space", "tab", "alt+f4"};
    const int controls[] = {1, 2, 12014, 12015};
    for (unsigned i = 0; i < count; ++i) {
        DialogAction action;
        switch (in.Below(4)) {
            case 0:
                action.kind = DialogAction::Kind::Click;
                action.controlId = controls[in.Below(4)];
                break;
            case 1:
                action.kind = DialogAction::Kind::Type;
                action.controlId = 12015;
                action.text = OddText(in);
                break;
            case 2:
                action.kind = DialogAction::Kind::Key;
                action.key = keys[in.Below(5)];
                break;
            default:
                action.kind = DialogAction::Kind::Close;
                break;
        }
        actions.push_back(action);
    }
    return actions;
}

// Host, registry, plug-in state and scheduled dialog actions as before any run. Also at
// a run's end, so that a run frees what it allocated: libFuzzer runs an input a second
// time, looking for a leak, when it did not.
void ClearWorld() {
    Host().Reset();
    ResetFuzzRegistry();
    ScheduleDialogActions({});
    ResetPluginGlobals();
}

// Uses up the first 8 to 16 bytes of the input, one or two for each coordinate, so changing this
// shifts the meaning of saved inputs.
void ResetWorld(ByteReader& in, int placedDimensions[2], int& otherElement) {
    ClearWorld();
    // Nothing reads the journal: the checks read the calls' structured part.
    Host().KeepJournal(false);
    for (int i = 0; i < 2; ++i) {
        DimensionRecord record;
        std::memset(&record, 0, sizeof record);
        record.ref1X = Coordinate(in);
        record.ref1Y = Coordinate(in);
        record.ref2X = Coordinate(in);
        record.ref2Y = Coordinate(in);
        placedDimensions[i] = Host().PlaceDimension(record);
    }
    otherElement = Host().PlaceOtherElement();
}

void PlayCommandFromBytes(const uint8_t* data, size_t size) {
    ByteReader in(data, size);
    int placedDimensions[2] = {0, 0};
    int otherElement = 0;
    ResetWorld(in, placedDimensions, otherElement);

    // An exhausted reader answers 0, so an empty input takes the refusal path: Startup must answer
    // -1 and the run ends before the command starts.
    Host().Faults().refuseRegistration = in.Below(32) == 0;
    const int started = Host().RunStartup(Startup);
    if (started != (Host().Faults().refuseRegistration ? -1 : 0))
        Fail("Startup answered " + std::to_string(started));
    if (started != 0) return;
    Host().StartCommand();
    // A start gives no answer to test; the 0 is passed for the sake of the host and exception
    // checks.
    CheckAnswer(0);

    std::vector<DialogAction> dialogActions;
    // Cases 11 to 14 deliver nothing to the plug-in; they only prepare conditions for later
    // events, yet count towards the 400 that bound a run.
    for (int events = 0; !in.AtEnd() && events < 400; ++events) {
        DeliveredEvent event;
        switch (in.Below(16)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4: {
                // A braced list is evaluated from left to right, so x is read before y and the
                // same bytes replay the same event.
                event = {true, Coordinate(in), Coordinate(in)};
                const simhost::EventIds ids{SmallId(in), SmallId(in), SmallId(in)};
                DeliverChecked(event, [&] { return Host().DeliverPick(event.x, event.y, ids); });
                break;
            }
            case 5:
            case 6:
                event = {true, Coordinate(in), Coordinate(in)};
                DeliverChecked(event, [&] { return Host().DeliverMotion(event.x, event.y); });
                break;
            case 7:
            case 8:
                // A confirm at the origin opens the dialog: it plays what was scheduled, then
                // cancels, so no run ever waits for a user.
                ScheduleDialogActions(std::move(dialogActions));
                // A moved-from vector has unspecified contents; clearing it keeps a later confirm
                // from scheduling leftovers.
                dialogActions.clear();
                DeliverChecked(event, [&] { return Host().DeliverConfirm(); });
                break;
            case 9: {
                // Gives codes from -8 to 247, so negative ones occur as well.
                const int code = static_cast<int>(in.Byte()) - 8;
                DeliverChecked(event, [&] { return Host().DeliverOtherEvent(code); });
                break;
            }
            case 10: {
                const unsigned which = in.Below(4);
                // 0 and 1 pick a placed dimension, 2 the element that is no dimension, and 3 a
                // fixed number not obtained from the host.
                const int element = which < 2 ? placedDimensions[which] : which == 2 ? otherElement : 99999;
                event = {true, Coordinate(in), Coordinate(in)};
                DeliverChecked(event, [&] { return Host().DeliverElementPick(element, event.x, event.y); });
                break;
            }
            case 11:
                switch (in.Below(3)) {
                    case 0:
                        Host().Faults().failPreviewSegments = static_cast<int>(in.Below(3));
                        break;
                    case 1:
                        Host().Faults().failFinalSegments = static_cast<int>(in.Below(3));
                        break;
                    default:
                        // A toggle: the lookup keeps failing across events until this case is
                        // drawn again.
                        Host().Faults().failDimensionLookup = !Host().Faults().failDimensionLookup;
                        break;
                }
                break;
            case 12:
                SetFuzzRegistryText(kValueNames[in.Below(3)], OddText(in));
                break;
            case 13:
                InjectFuzzRegistryFault(in.Below(8), kValueNames[in.Below(3)]);
                break;
            case 14:
                dialogActions = DialogActions(in);
                break;
            default:
                // A restart may come at any point, even in the middle of a running command.
                Host().StartCommand();
                CheckAnswer(0);
                break;
        }
    }
}

}  // namespace

// The clearing sits outside the playing function so that it also follows the early return after a
// refused start-up.
void RunCommandFromBytes(const uint8_t* data, size_t size) {
    PlayCommandFromBytes(data, size);
    ClearWorld();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunCommandFromBytes(data, size);
    return 0;
}

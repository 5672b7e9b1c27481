// Reads a whole session script before anything runs, so that a script with a line
// the runner does not understand is refused as a whole.
#include "simhost/core/Cp949Text.h"
#include "simhost/numbers/NumberText.h"
#include "simhost/session/ScriptTokens.h"
#include "simhost/session/SessionScript.h"
#include "simhost/session/ShownText.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace simhost {
namespace {

// Thrown inside the parser only; it becomes the line's error. A string of its own,
// not what(): a message may show any byte, and what() ends at the first NUL.
struct LineError {
    std::string message;
    bool unknownCommand = false;  // the known commands are said once a script, after the first
};

std::string Quoted(const std::string& text) { return "'" + ShownText(text) + "'"; }

// Completes both messages of Arguments::Int, after "is out of range: " and after "is not ".
constexpr char kIntRange[] = "a whole number between -2147483648 and 2147483647";

// A cursor over the tokens that follow the command word. Take hands out the next token and moves
// on, Word, Double and Int build on it, and End refuses what is left over. Each of them throws
// LineError with a finished message, so the parse functions need no error paths of their own. The
// tokens are held by reference and must outlive the object.
class Arguments {
public:
    Arguments(const std::vector<ScriptToken>& tokens, std::string usage)
        : tokens_(tokens), usage_(std::move(usage)) {}

    bool AtEnd() const { return next_ >= tokens_.size(); }
    // Needs a token to be left: the index is not checked, so callers ask AtEnd first.
    const ScriptToken& Peek() const { return tokens_[next_]; }

    // The text in what names the argument in the message: for "move 3" the second Double call
    // gives "missing Y; write: move X Y".
    const ScriptToken& Take(const char* what) {
        if (AtEnd()) throw LineError{std::string("missing ") + what + "; write: " + usage_};
        return tokens_[next_++];
    }
    // Quotes make no difference here, so a quoted option name is read like a bare one.
    std::string Word(const char* what) { return Take(what).text; }

    // A quoted number is refused even when its text would parse. Infinities and NaN pass, as
    // ParseDouble takes them, so a command that needs a finite value has to test for it after the
    // call.
    double Double(const char* what) {
        const ScriptToken& token = Take(what);
        double value = 0.0;
        const NumberProblem problem =
            token.quoted ? NumberProblem::NotANumber : ParseDouble(token.text, value);
        const std::string shown = std::string(what) + " " + Quoted(token.text);
        switch (problem) {
            case NumberProblem::None:
                return value;
            case NumberProblem::OutOfRange:
                throw LineError{shown +
                                " is out of range: too large (a number is at most about 1.8e308 in size)"};
            case NumberProblem::TooNearZero:
                throw LineError{shown +
                                " is out of range: too close to 0 (a number other than 0 is at least about "
                                "4.9e-324 in size)"};
            default:
                throw LineError{shown + " is not a number"};
        }
    }

    int Int(const char* what) {
        const ScriptToken& token = Take(what);
        int value = 0;
        const NumberProblem problem = token.quoted ? NumberProblem::NotANumber : ParseInt(token.text, value);
        if (problem == NumberProblem::None) return value;
        const std::string shown = std::string(what) + " " + Quoted(token.text);
        if (problem == NumberProblem::OutOfRange) throw LineError{shown + " is out of range: " + kIntRange};
        throw LineError{shown + " is not " + kIntRange};
    }

    // Called once a command has read all it knows, so that surplus words are an error: "undo 3"
    // gives "unexpected '3'; write: undo". A parser whose loop runs until AtEnd has no need of it.
    void End() {
        if (!AtEnd()) throw LineError{"unexpected " + Quoted(Peek().text) + "; write: " + usage_};
    }

private:
    const std::vector<ScriptToken>& tokens_;
    std::string usage_;
    size_t next_ = 0;
};

// A quoted text of the script (UTF-8, \xNN bytes kept) as code page 949 bytes.
std::string Cp949Of(const ScriptToken& token) {
    // TokenizeLine fills pieces for quoted texts only, so a bare word is converted from its whole
    // text.
    if (!token.quoted) {
        const std::optional<std::string> converted = Utf8ToCp949(token.text);
        if (!converted) throw LineError{Quoted(token.text) + " cannot be written in code page 949"};
        return *converted;
    }
    // Raw pieces are copied as they are and the others converted one by one. Converting the joined
    // text would not work, since bytes given as \xB0\xA1 are already code page 949 and no UTF-8.
    // An empty quoted text has no pieces and gives an empty string.
    std::string bytes;
    for (const ScriptToken::Piece& piece : token.pieces) {
        if (piece.raw) {
            bytes += piece.bytes;
            continue;
        }
        const std::optional<std::string> converted = Utf8ToCp949(piece.bytes);
        if (!converted)
            throw LineError{"\"" + ShownText(piece.bytes) + "\" cannot be written in code page 949"};
        bytes += *converted;
    }
    return bytes;
}

// After the two coordinates come pairs of an option name and a whole number, in any order, each
// option at most once. The loop ends only when no token is left.
void ParsePick(Arguments& args, SessionStep& step) {
    step.kind = SessionStep::Kind::Pick;
    step.x = args.Double("X");
    step.y = args.Double("Y");
    bool seen[3] = {false, false, false};
    while (!args.AtEnd()) {
        const std::string option = args.Word("an option");
        const char* const names[] = {"element", "instance", "detail"};
        // Runs parallel to names, so one index picks both the word and the field: "detail 7" finds
        // index 2 and stores 7 in ids.detailId. A new option needs an entry in both arrays and a
        // larger seen.
        int* const targets[] = {&step.ids.elementId, &step.ids.instanceId, &step.ids.detailId};
        int which = -1;
        for (int i = 0; i < 3; ++i) {
            if (option == names[i]) which = i;
        }
        if (which < 0)
            throw LineError{"unknown pick option " + Quoted(option) + " (element, instance or detail)"};
        if (seen[which]) throw LineError{option + " is given twice"};
        seen[which] = true;
        *targets[which] = args.Int(names[which]);
    }
}

void ParseEvent(Arguments& args, SessionStep& step) {
    step.kind = SessionStep::Kind::Event;
    step.number = args.Int("CODE");
    // Picks and motions need a position, which a bare code cannot give, so these two codes are
    // sent to the commands that take X and Y.
    if (step.number == kEventPick) throw LineError{"event 1 is a pick; write: pick X Y"};
    if (step.number == kEventMotion) throw LineError{"event 2 is a cursor motion; write: move X Y"};
    args.End();
}

void ParsePickElement(Arguments& args, SessionStep& step) {
    step.kind = SessionStep::Kind::PickElement;
    step.ids.elementId = args.Int("ID");
    // The position may be left out as a whole, in which case x and y keep the values the step was
    // created with. Once "at" is written both numbers are required.
    if (!args.AtEnd()) {
        const std::string at = args.Word("at");
        if (at != "at") throw LineError{"unexpected " + Quoted(at) + "; write: pick-element ID [at X Y]"};
        step.x = args.Double("X");
        step.y = args.Double("Y");
    }
    args.End();
}

void ParsePlaceDimension(Arguments& args, SessionStep& step) {
    step.kind = SessionStep::Kind::PlaceDimension;
    // Clears the whole structure, so that fields the line does not set are 0; only the four
    // reference coordinates come from the script. This holds only while the structure is plain
    // data without constructors or owning members.
    std::memset(&step.dimension, 0, sizeof step.dimension);
    step.dimension.ref1X = args.Double("REF1X");
    step.dimension.ref1Y = args.Double("REF1Y");
    step.dimension.ref2X = args.Double("REF2X");
    step.dimension.ref2Y = args.Double("REF2Y");
    args.End();
}

void ParseSketchLine(Arguments& args, SessionStep& step) {
    // Both sketch commands share this step kind; sketch.kind tells a line from a circle.
    step.kind = SessionStep::Kind::Sketch;
    step.sketch.kind = Sketch::Kind::Line;
    step.sketch.x1 = args.Double("X1");
    step.sketch.y1 = args.Double("Y1");
    step.sketch.x2 = args.Double("X2");
    step.sketch.y2 = args.Double("Y2");
    args.End();
}

void ParseSketchCircle(Arguments& args, SessionStep& step) {
    step.kind = SessionStep::Kind::Sketch;
    step.sketch.kind = Sketch::Kind::Circle;
    // A circle keeps its centre in x1 and y1, the fields that hold a line's first end.
    step.sketch.x1 = args.Double("X");
    step.sketch.y1 = args.Double("Y");
    // Copied before Double moves past the token. At the end of the line there is nothing to peek
    // at, and Double then throws the missing argument error itself.
    const std::string text = args.AtEnd() ? std::string() : args.Peek().text;  // for the message
    step.sketch.radius = args.Double("R");
    // Double lets inf and nan through, so finiteness is tested along with the sign.
    if (!(std::isfinite(step.sketch.radius) && step.sketch.radius > 0.0))
        throw LineError{"R " + Quoted(text) + " is not a finite number greater than 0"};
    args.End();
}

void ParseDrawing(Arguments& args, SessionStep& step) {
    step.kind = SessionStep::Kind::Drawing;
    // The name keeps the bytes of the token and is not converted to code page 949, unlike the
    // registry and dialog texts.
    step.text = args.Take("FILE").text;
    if (step.text.empty()) throw LineError{"the drawing's file name is empty"};
    // \x00 in a quoted text puts a real NUL into the string, and a function that takes a C string
    // would see the name end there.
    if (step.text.find('\0') != std::string::npos) throw LineError{"a file name cannot hold \\x00"};
    args.End();
}

// pick-centres [min R] [max R]: both bounds belong to the range.
void ParsePickCentres(Arguments& args, SessionStep& step) {
    step.kind = SessionStep::Kind::PickCentres;
    bool seen[2] = {false, false};
    // The bounds as typed, kept for the message after the loop, where the tokens have already been
    // taken.
    std::string written[2];
    while (!args.AtEnd()) {
        const std::string bound = args.Word("a bound");
        const int which = bound == "min" ? 0 : bound == "max" ? 1 : -1;
        if (which < 0)
            throw LineError{"unknown bound " + Quoted(bound) + "; write: pick-centres [min R] [max R]"};
        if (seen[which]) throw LineError{bound + " is given twice"};
        seen[which] = true;
        const std::string text = args.AtEnd() ? std::string() : args.Peek().text;  // for the message
        const double radius = args.Double("R");
        // Zero is allowed as a bound, though sketch-circle refuses it as a radius.
        if (!(std::isfinite(radius) && radius >= 0.0))
            throw LineError{bound + " " + Quoted(text) + " is not a finite number of 0 or more"};
        (which == 0 ? step.minRadius : step.maxRadius) = radius;
        written[which] = text;
    }
    // Compared after the loop because the bounds may come in either order. Equal bounds pass: "min
    // 3 max 3" is the range of just the radius 3.
    if (step.minRadius > step.maxRadius)
        throw LineError{"min " + Quoted(written[0]) + " is greater than max " + Quoted(written[1]) +
                        ": no circle lies in that range"};
}

// pick-corner lower-left|upper-left|lower-right|upper-right
void ParsePickCorner(Arguments& args, SessionStep& step) {
    step.kind = SessionStep::Kind::PickCorner;
    using Place = SessionStep::Place;
    const std::pair<const char*, Place> corners[] = {{"lower-left", Place::LowerLeft},
                                                     {"upper-left", Place::UpperLeft},
                                                     {"lower-right", Place::LowerRight},
                                                     {"upper-right", Place::UpperRight}};
    const std::string corner = args.Word("the corner");
    for (const auto& [name, place] : corners) {
        if (corner != name) continue;
        step.place = place;
        // Reached only on a match, so a surplus word is reported after the corner is known;
        // running out of the loop means an unknown corner.
        args.End();
        return;
    }
    throw LineError{"unknown corner " + Quoted(corner) +
                    " (lower-left, upper-left, lower-right, upper-right)"};
}

// pick-row below|above|left|right [MARGIN]
void ParsePickRow(Arguments& args, SessionStep& step) {
    step.kind = SessionStep::Kind::PickRow;
    using Place = SessionStep::Place;
    const std::pair<const char*, Place> sides[] = {
        {"below", Place::Below}, {"above", Place::Above}, {"left", Place::Left}, {"right", Place::Right}};
    const std::string side = args.Word("the side");
    // The loop does not return on a match as in ParsePickCorner, because the optional margin still
    // has to be read for each side.
    bool known = false;
    for (const auto& [name, place] : sides) {
        if (side != name) continue;
        step.place = place;
        known = true;
    }
    if (!known) throw LineError{"unknown side " + Quoted(side) + " (below, above, left, right)"};
    if (!args.AtEnd()) {
        const std::string text = args.Peek().text;  // for the message
        // Without this argument step.margin keeps the value the step was created with.
        step.margin = args.Double("MARGIN");
        if (!(std::isfinite(step.margin) && step.margin > 0.0))
            throw LineError{"MARGIN " + Quoted(text) + " is not a finite number greater than 0"};
    }
    args.End();
}

void ParseFault(Arguments& args, SessionStep& step) {
    step.kind = SessionStep::Kind::Fault;
    const std::string what = args.Word("the fault");
    using Fault = SessionStep::FaultKind;
    // The faults that take a count; the two handled below the loop take none.
    const std::pair<const char*, Fault> counted[] = {{"preview-segment", Fault::PreviewSegment},
                                                     {"final-segment", Fault::FinalSegment},
                                                     {"figure-segment", Fault::FigureSegment}};
    for (const auto& [name, kind] : counted) {
        if (what != name) continue;
        step.fault = kind;
        // "fault final-segment" means one refused segment, the same as "fault final-segment 1". A
        // count of 0 or less is refused, as it would ask for no fault at all.
        step.number = args.AtEnd() ? 1 : args.Int("N");
        if (step.number < 1) throw LineError{"the count of refused segments must be 1 or more"};
        args.End();
        return;
    }
    if (what == "registration") {
        step.fault = Fault::Registration;
    } else if (what == "dimension-lookup") {
        step.fault = Fault::DimensionLookup;
    } else {
        throw LineError{"unknown fault " + Quoted(what) +
                        " (preview-segment, final-segment, figure-segment, registration, dimension-lookup)"};
    }
    // Covers the two faults without a count, so "fault registration 2" is an error.
    args.End();
}

// The value 0 to 15 of a hex digit in either case, or -1, which ParseDword uses to tell a bad
// digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads hex after 0x or 0X, otherwise signed decimal, and gives the 32 bits to store. Both
// messages are made up front because several branches throw them.
uint32_t ParseDword(const ScriptToken& token) {
    const std::string& text = token.text;
    const std::string notANumber = Quoted(text) + " is not a 32-bit number (decimal, or hex with 0x)";
    const std::string outOfRange =
        Quoted(text) + " is out of range: a 32-bit number is -2147483648 to 4294967295, or 0x0 to 0xFFFFFFFF";
    if (token.quoted) throw LineError{notANumber};
    // A bare "0x" is too short for this branch and goes on to the decimal check, which refuses it
    // because of the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        uint64_t value = 0;
        bool tooLarge = false;
        for (size_t i = 2; i < text.size(); ++i) {
            const int digit = HexValue(text[i]);
            if (digit < 0) throw LineError{notANumber};
            // The value is at most 0xFFFFFFFF before each step, so 16 times that plus 15 fits
            // easily in 64 bits. For 0x100000000 the ninth digit makes it 4294967296 and sets
            // tooLarge. Reading goes on, so a bad digit further along is still reported as not a
            // number.
            value = value * 16 + static_cast<uint64_t>(digit);
            tooLarge = tooLarge || value > 0xFFFFFFFFu;
            if (tooLarge) value = 0;  // keeps reading for a bad digit; never wraps
        }
        if (tooLarge) throw LineError{outOfRange};
        return static_cast<uint32_t>(value);
    }
    // Decimal: an optional sign and digits, no fraction or exponent.
    const size_t digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    // The first test catches an empty text and a lone sign, so text[0] exists below and at least
    // one digit follows.
    if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos)
        throw LineError{notANumber};
    int64_t value = 0;
    // from_chars accepts a leading minus but no plus, so only the plus is stepped over.
    const char* const first = text.data() + (text[0] == '+' ? 1 : 0);
    const std::from_chars_result result = numbers::ReadInteger(first, text.data() + text.size(), value);
    // The text is known to be digits with an optional sign, so an error code here can only mean
    // that it does not fit in 64 bits.
    if (result.ec != std::errc() || value < -2147483648LL || value > 4294967295LL)
        throw LineError{outOfRange};
    // The conversion wraps modulo 2^32, which gives a negative number its two's complement bits:
    // -1 becomes 4294967295 and -2147483648 becomes 0x80000000.
    return static_cast<uint32_t>(static_cast<int64_t>(value));
}

// Takes all tokens that are left, so "31 32" and "3132" give the same two bytes. A pair cannot
// span two tokens: "3 1" is refused for its odd lengths. No token at all gives empty data.
std::string ParseHex(Arguments& args) {
    std::string bytes;
    while (!args.AtEnd()) {
        const ScriptToken& token = args.Take("HEX");
        const std::string& text = token.text;
        if (token.quoted || text.size() % 2 != 0) {
            throw LineError{Quoted(text) + " is not hex bytes (pairs of hex digits such as 31 32 or 3132)"};
        }
        for (size_t i = 0; i < text.size(); i += 2) {
            const std::string pair = text.substr(i, 2);
            // With both characters known to be hex digits the conversion below cannot fail, which
            // is why its result is not looked at.
            if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                throw LineError{Quoted(text) +
                                " is not hex bytes (pairs of hex digits such as 31 32 or 3132)"};
            }
            unsigned byte = 0;
            numbers::ReadInteger(pair.data(), pair.data() + pair.size(), byte, 16);
            bytes += static_cast<char>(byte);
        }
    }
    return bytes;
}

// The action word decides the step kind and which fields are filled: data holds the text or the
// binary bytes, dword the number. Names and texts are converted to code page 949 here, so a
// character that has no form there fails while parsing and not in the middle of a run.
void ParseRegistry(Arguments& args, SessionStep& step) {
    const std::string what = args.Word("what to do");
    if (what == "clear") {
        step.kind = SessionStep::Kind::RegistryClear;
    } else if (what == "set") {
        step.kind = SessionStep::Kind::RegistrySet;
        step.name = Cp949Of(args.Take("NAME"));
        step.data = Cp949Of(args.Take("TEXT"));
        // A REG_SZ ends at its first NUL, so one inside the text would cut it short. Bytes of 00
        // can be written with set-binary.
        if (step.data.find('\0') != std::string::npos) throw LineError{"a REG_SZ text cannot hold \\x00"};
    } else if (what == "set-dword") {
        step.kind = SessionStep::Kind::RegistrySetDword;
        step.name = Cp949Of(args.Take("NAME"));
        step.dword = ParseDword(args.Take("N"));
    } else if (what == "set-binary") {
        step.kind = SessionStep::Kind::RegistrySetBinary;
        step.name = Cp949Of(args.Take("NAME"));
        // ParseHex leaves no token behind, so the End call below always passes for this action.
        step.data = ParseHex(args);
    } else {
        throw LineError{"unknown registry action " + Quoted(what) + " (clear, set, set-dword, set-binary)"};
    }
    args.End();
}

void ParseDialog(Arguments& args, SessionStep& step) {
    step.kind = SessionStep::Kind::Dialog;
    const std::string what = args.Word("the action");
    DialogAction& action = step.dialog;
    if (what == "click") {
        action.kind = DialogAction::Kind::Click;
        action.controlId = args.Int("ID");
    } else if (what == "type") {
        action.kind = DialogAction::Kind::Type;
        action.controlId = args.Int("ID");
        // Converted like a registry text, so \xNN bytes arrive unchanged.
        action.text = Cp949Of(args.Take("TEXT"));
    } else if (what == "key") {
        action.kind = DialogAction::Kind::Key;
        action.key = args.Word("the key");
        // The key stays a string and must match one of these exactly, in lower case. A key added
        // here also belongs in the message below and in the usage text of the command table.
        const char* const keys[] = {"enter", "escape", "space", "tab", "alt+f4"};
        bool known = false;
        for (const char* key : keys) known = known || action.key == key;
        if (!known)
            throw LineError{"unknown key " + Quoted(action.key) + " (enter, escape, space, tab, alt+f4)"};
    } else if (what == "close") {
        action.kind = DialogAction::Kind::Close;
    } else {
        throw LineError{"unknown dialog action " + Quoted(what) + " (click, type, key, close)"};
    }
    args.End();
}

// One row of the command table. The usage text is what Arguments puts after "write: " in its
// messages; parse receives the arguments without the command word, and fills the step or throws
// LineError.
struct Command {
    const char* name;
    const char* usage;
    void (*parse)(Arguments&, SessionStep&);
};

// One function for each step kind, made by the template, because the table holds plain function
// pointers that cannot carry a kind along.
template <SessionStep::Kind kind>
void NoArguments(Arguments& args, SessionStep& step) {
    step.kind = kind;
    args.End();
}

// ParseLine compares whole names, so "pick" never catches "pick-element" and the order matters
// only for the list in KnownCommands. The short parsers are lambdas without captures, since only
// those convert to the function pointer in Command.
const Command kCommands[] = {
    {"pick", "pick X Y [element E] [instance I] [detail D]", ParsePick},
    {"move", "move X Y",
     [](Arguments& args, SessionStep& step) {
         step.kind = SessionStep::Kind::Move;
         step.x = args.Double("X");
         step.y = args.Double("Y");
         args.End();
     }},
    {"confirm", "confirm", NoArguments<SessionStep::Kind::Confirm>},
    {"undo", "undo", NoArguments<SessionStep::Kind::Undo>},
    {"event", "event CODE", ParseEvent},
    {"pick-element", "pick-element ID [at X Y]", ParsePickElement},
    {"start", "start", NoArguments<SessionStep::Kind::Start>},
    {"place-dimension", "place-dimension REF1X REF1Y REF2X REF2Y", ParsePlaceDimension},
    {"place-element", "place-element", NoArguments<SessionStep::Kind::PlaceElement>},
    {"sketch-line", "sketch-line X1 Y1 X2 Y2", ParseSketchLine},
    {"sketch-circle", "sketch-circle X Y R", ParseSketchCircle},
    {"drawing", "drawing FILE", ParseDrawing},
    {"pick-centres", "pick-centres [min R] [max R]", ParsePickCentres},
    {"pick-corner", "pick-corner lower-left|upper-left|lower-right|upper-right", ParsePickCorner},
    {"pick-row", "pick-row below|above|left|right [MARGIN]", ParsePickRow},
    {"layer", "layer N",
     [](Arguments& args, SessionStep& step) {
         step.kind = SessionStep::Kind::Layer;
         step.number = args.Int("N");
         args.End();
     }},
    {"fault", "fault preview-segment|final-segment|figure-segment [N] | fault registration|dimension-lookup",
     ParseFault},
    {"registry",
     "registry clear | registry set NAME \"TEXT\" | registry set-dword NAME N | "
     "registry set-binary NAME HEX",
     ParseRegistry},
    {"dialog",
     "dialog click ID | dialog type ID \"TEXT\" | dialog key enter|escape|space|tab|alt+f4 | dialog close",
     ParseDialog},
};

// "note" is added by hand because ParseLine handles it before it looks at the table.
std::string KnownCommands() {
    std::string names;
    for (const Command& command : kCommands) names += std::string(names.empty() ? "" : ", ") + command.name;
    return names + ", note";
}

// Lines that only make sense before the command first runs.
bool IsSetupOnly(const SessionStep& step) {
    // Of the faults only registration is bound to the time before the start; the others may be set
    // between later steps.
    return step.kind == SessionStep::Kind::PlaceDimension || step.kind == SessionStep::Kind::PlaceElement ||
           step.kind == SessionStep::Kind::Drawing ||
           (step.kind == SessionStep::Kind::Fault && step.fault == SessionStep::FaultKind::Registration);
}

// Needs at least one token, which ParseSession ensures by skipping empty lines. The step may be
// half filled when this throws.
void ParseLine(const TokenizedLine& line, SessionStep& step) {
    const std::string& keyword = line.tokens.front().text;
    if (line.tokens.front().quoted) throw LineError{"a line starts with a command, not with a quoted text"};
    if (keyword == "note") {
        step.kind = SessionStep::Kind::Note;
        // A note is cut from the line's content and not from its tokens, so inner spacing and
        // quotes stay as written. The content starts with the four letters of the keyword, and
        // position 5 lies past the one white space character after it: "note  hi" leaves " hi",
        // and the next step strips the other space.
        step.text = line.content.size() > 4 ? line.content.substr(5) : std::string();
        const size_t start = step.text.find_first_not_of(" \t");
        step.text = start == std::string::npos ? std::string() : step.text.substr(start);
        return;
    }
    for (const Command& command : kCommands) {
        if (keyword != command.name) continue;
        // Arguments keeps a reference to this vector, so it has to be a named variable that lives
        // until parse returns.
        std::vector<ScriptToken> rest(line.tokens.begin() + 1, line.tokens.end());
        Arguments args(rest, command.usage);
        command.parse(args, step);
        return;
    }
    // The flag makes ParseSession add the list of known commands, or a pointer to the line that
    // already showed it.
    throw LineError{"unknown command " + Quoted(keyword), true};
}

// A script is UTF-8 and holds no NUL byte (which no line could mean); empty when
// the line is both, otherwise what is wrong and where.
std::string EncodingProblem(std::string_view raw) {
    for (size_t i = 0; i < raw.size();) {
        const size_t length = Utf8CharLength(raw, i);
        // A length of 0 marks a byte that starts no valid character. NUL is valid UTF-8 and has a
        // length, so it needs its own test; the same length then chooses between the two messages.
        if (length != 0 && raw[i] != '\0') {
            i += length;
            continue;
        }
        std::string_view shown = raw;
        if (!shown.empty() && shown.back() == '\r') shown.remove_suffix(1);
        // Columns count bytes from 1, not characters: after one three-byte character the next
        // column is 4.
        const std::string where = "column " + std::to_string(i + 1) + "): '" + ShownText(shown) + "'";
        if (length != 0) return "the line holds a NUL byte (" + where;
        return "the line is not UTF-8 (the byte " + ShownText(raw.substr(i, 1)) + " in " + where;
    }
    return {};
}

}  // namespace

// Tells whether a step counts as starting the command, after which ParseSession refuses set-up
// lines. A kind missing from this list counts as not driving, so a new one has to be added here if
// it does.
bool SessionStep::DrivesCommand() const {
    switch (kind) {
        case Kind::Pick:
        case Kind::Move:
        case Kind::Confirm:
        case Kind::Event:
        case Kind::PickElement:
        case Kind::Start:
        case Kind::PickCentres:
        case Kind::PickCorner:
        case Kind::PickRow:
            return true;
        default:
            return false;
    }
}

// Goes through the script line by line and collects errors instead of stopping at the first, so
// one pass reports a fault for each bad line. Such a line adds no step, which means steps may be
// incomplete whenever errors is not empty. Good steps keep the order of the script and carry their
// line number.
SessionScript ParseSession(std::string_view text) {
    SessionScript script;
    int lineNumber = 0;
    // This and the two below hold line numbers; lines count from 1, so 0 means not seen yet.
    int firstDrivingLine = 0;
    int drawingLine = 0;
    int firstUnknownCommand = 0;
    size_t position = 0;
    // Left in place, the mark would become part of the first word and make that command unknown.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) position = 3;  // a UTF-8 byte order mark
    while (position < text.size()) {
        size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(position, end - position);
        position = end + 1;
        // Counted before any check can skip the line, so blank, comment and faulty lines keep the
        // numbers an editor shows.
        ++lineNumber;

        // Runs before the split, so the tokenizer and its messages work on valid UTF-8 without NUL
        // bytes.
        if (const std::string problem = EncodingProblem(raw); !problem.empty()) {
            script.errors.push_back({lineNumber, problem});
            continue;
        }
        const TokenizedLine line = TokenizeLine(raw);
        if (!line.error.empty()) {
            script.errors.push_back({lineNumber, line.error});
            continue;
        }
        if (line.tokens.empty()) continue;
        SessionStep step;
        step.line = lineNumber;
        step.content = line.content;
        try {
            ParseLine(line, step);
        } catch (const LineError& error) {
            std::string message = error.message;
            if (error.unknownCommand && firstUnknownCommand != 0) {
                message += " (known: see line " + std::to_string(firstUnknownCommand) + ")";
            } else if (error.unknownCommand) {
                message += " (known: " + KnownCommands() + ")";
                firstUnknownCommand = lineNumber;
            }
            script.errors.push_back({lineNumber, message});
            continue;
        }
        // Lines that failed to parse have already been skipped, so a faulty pick does not count as
        // the start and causes no second error here.
        if (IsSetupOnly(step) && firstDrivingLine != 0) {
            const std::string what =
                step.kind == SessionStep::Kind::Fault ? "fault registration" : line.tokens.front().text;
            script.errors.push_back({lineNumber, what + " must come before the command starts (line " +
                                                     std::to_string(firstDrivingLine) + " starts it)"});
            continue;
        }
        if (step.kind == SessionStep::Kind::Drawing) {
            if (drawingLine != 0) {
                script.errors.push_back({lineNumber, "a session has one drawing; line " +
                                                         std::to_string(drawingLine) + " loads it"});
                continue;
            }
            drawingLine = lineNumber;
        }
        if (step.DrivesCommand() && firstDrivingLine == 0) firstDrivingLine = lineNumber;
        // The step is moved from here, so checks that read it have to stand above this line.
        script.steps.push_back(std::move(step));
    }
    return script;
}

// Gives the form FILE:LINE: message, such as "a.txt:3: missing Y; write: move X Y".
std::string FormatSessionError(const std::string& fileName, const SessionError& error) {
    return fileName + ":" + std::to_string(error.line) + ": " + error.message;
}

}  // namespace simhost

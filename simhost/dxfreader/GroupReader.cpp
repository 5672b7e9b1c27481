/*
 * Splits DXF text into pairs of a group code and a value, and converts values to numbers on
 * request. Next reads two lines at a time and remembers the last group, so that PushBack can have
 * it delivered once more. Values are views into the text given to the constructor, so that text
 * has to outlive the groups. Faults of any kind go through Fail, which throws with the file name
 * and a line number.
 */
#include "simhost/dxfreader/GroupReader.h"

#include "simhost/numbers/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace dxfreader {
namespace {

constexpr int kCommentCode = 999;

}  // namespace

std::string Printable(std::string_view value) {
    constexpr size_t kShownBytes = 40;
    std::string shown;
    for (char c : value.substr(0, kShownBytes)) {
        // Where char is signed, bytes from 0x80 up are negative; as unsigned they compare as
        // intended and come out as '?'.
        const auto byte = static_cast<unsigned char>(c);
        shown += byte >= 0x20 && byte < 0x7f ? c : '?';
    }
    if (value.size() > kShownBytes) shown += "...";
    return shown;
}

std::string Quoted(std::string_view value) { return "\"" + Printable(value) + "\""; }

std::string_view Trimmed(std::string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
    return text.substr(first, last - first);
}

GroupReader::GroupReader(std::string_view text, std::string fileName)
    : text_(text), fileName_(std::move(fileName)) {}

bool GroupReader::NextLine(std::string_view& line) {
    if (!NextDxfLine(text_, at_, line)) return false;
    ++lineNumber_;
    return true;
}

bool GroupReader::Next(Group& group) {
    // There is room for one group: pushing back twice before the next read still delivers it once.
    if (pushedBack_) {
        pushedBack_ = false;
        group = last_;
        return true;
    }
    for (;;) {
        std::string_view codeLine;
        if (!NextLine(codeLine)) return false;
        // Kept before the value is read, since NextLine moves the counter on and messages should
        // name the code's line.
        const long line = lineNumber_;
        const std::string_view code = Trimmed(codeLine);
        int value = 0;
        const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
        if (code.empty() || error != std::errc() || end != code.data() + code.size()) {
            // Blanks at the very end of the file end the reading quietly. A blank line with text
            // after it, where a code should stand, is a fault.
            if (code.empty() && at_ >= text_.size()) return false;  // a last empty line
            Fail(line, "a group code expected, found " + Quoted(codeLine));
        }
        std::string_view valueLine;
        if (!NextLine(valueLine))
            Fail(line, "the file ends after group code " + std::to_string(value) + " without its value");
        // Tested after the value line has been read, so that both lines of the comment are gone.
        // last_ is not touched and keeps the group before it.
        if (value == kCommentCode) continue;
        last_ = {value, valueLine, line};
        group = last_;
        return true;
    }
}

Group GroupReader::Expect(const char* where) {
    Group group;
    if (!Next(group)) Fail(lineNumber_, std::string("the file ends ") + where);
    return group;
}

void GroupReader::Fail(long line, const std::string& what) const {
    throw DxfError(fileName_ + ":" + std::to_string(line) + ": " + what);
}

double GroupReader::Number(const Group& group) const {
    const std::string_view text = Trimmed(group.value);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here and in
    // Integer.
    if (first != last && *first == '+') ++first;
    double value = 0.0;
    const auto [end, error] = simhost::numbers::Read(first, last, value);
    // The whole trimmed text must be used up: "12abc" fails because the reading ends before last.
    // An empty value fails as well.
    if (first == last || error != std::errc() || end != last || !std::isfinite(value)) {
        Fail(group.line,
             "group " + std::to_string(group.code) + " wants a finite number, found " + Quoted(group.value));
    }
    return value;
}

long GroupReader::Integer(const Group& group) const {
    const std::string_view text = Trimmed(group.value);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // A value too large for long arrives as an error code and is reported like any other text that
    // is no integer, "1.0" among them.
    if (first == last || error != std::errc() || end != last) {
        Fail(group.line,
             "group " + std::to_string(group.code) + " wants an integer, found " + Quoted(group.value));
    }
    return value;
}

}  // namespace dxfreader

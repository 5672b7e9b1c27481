// The groups of an ASCII DXF file: a group code on one line, its value on the next,
// lines ending in LF or CR LF. Comment groups (code 999) are passed over wherever they
// stand. A fault is reported as "FILE:LINE: what is wrong" by throwing DxfError, which
// the reader catches: nothing half-read leaves it.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dxfreader {

class DxfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Group {
    int code = 0;
    std::string_view value;  // without the line end
    long line = 0;           // the group code's line, from 1
};

class GroupReader {
public:
    GroupReader(std::string_view text, std::string fileName);

    // The next group that is no comment; false at the end of the text.
    bool Next(Group& group);
    // Next() gives the last group again.
    void PushBack() { pushedBack_ = true; }
    // The next group, which must be there: the end of the text is a fault there.
    Group Expect(const char* where);

    [[noreturn]] void Fail(long line, const std::string& what) const;
    const std::string& FileName() const { return fileName_; }

    // A value as a finite number, an integer, a name (spaces around it taken off).
    double Number(const Group& group) const;
    long Integer(const Group& group) const;

private:
    bool NextLine(std::string_view& line);

    std::string_view text_;
    std::string fileName_;
    size_t at_ = 0;
    long lineNumber_ = 0;
    Group last_;
    bool pushedBack_ = false;
};

// The line of `text` that starts at `at`, without its end (LF or CR LF), `at` moved past
// it; false at the end of the text. Inline: every reader of a file's lines is hot.
inline bool NextDxfLine(std::string_view text, size_t& at, std::string_view& line) {
    if (at >= text.size()) return false;
    const char* begin = text.data() + at;
    const void* newline = std::memchr(begin, '\n', text.size() - at);
    size_t length =
        newline ? static_cast<size_t>(static_cast<const char*>(newline) - begin) : text.size() - at;
    at += length + (newline ? 1 : 0);
    if (length > 0 && begin[length - 1] == '\r') --length;
    line = std::string_view(begin, length);
    return true;
}

std::string_view Trimmed(std::string_view text);
// A value as a message shows it: its first 40 bytes, printable ASCII (others '?');
// quoted, or as a name of its own (an entity type). Not the host's escaped text: the
// reader stands below the host, a value's code page may be unknown when it is shown, and
// a value can be a megabyte long.
std::string Printable(std::string_view value);
std::string Quoted(std::string_view value);

}  // namespace dxfreader

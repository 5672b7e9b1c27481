// The groups of an ASCII DXF file: a group code on one line, its value on the next,
// lines ending in LF or CR LF. Comment groups (code 999) are passed over wherever they
// stand. A fault is reported as "FILE:LINE: what is wrong" by throwing DxfError, which
// the reader catches: nothing half-read leaves it.
#pragma once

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

std::string_view Trimmed(std::string_view text);
// A value as a message shows it: its first 40 bytes, printable ASCII (others '?');
// quoted, or as a name of its own (an entity type). Not the host's escaped text: the
// reader stands below the host, a value's code page may be unknown when it is shown, and
// a value can be a megabyte long.
std::string Printable(std::string_view value);
std::string Quoted(std::string_view value);

}  // namespace dxfreader

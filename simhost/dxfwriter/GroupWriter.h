// DXF text, one group at a time: a group code on one line, its value on the next.
// Numbers are written the same way in every build and whatever the locale: the
// shortest form that reads back to the same double, with '.'; handles in upper-case
// hexadecimal.
#pragma once

#include <cstdint>
#include <string>

namespace simhost {

std::string DxfNumber(double value);
std::string DxfHandle(uint64_t handle);

class GroupWriter {
public:
    void Text(int code, const std::string& value);
    void Integer(int code, long long value);
    void Number(int code, double value);
    void Handle(int code, uint64_t handle);
    // x, y and z = 0 under the codes code, code + 10 and code + 20.
    void Point(int code, double x, double y);
    // Another writer's groups, as they are.
    void Append(const GroupWriter& other) { text_ += other.text_; }

    const std::string& Str() const { return text_; }

private:
    std::string text_;
};

}  // namespace simhost

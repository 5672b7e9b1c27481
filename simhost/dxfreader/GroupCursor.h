// The groups of an entity read in order (EntityParser's GroupsRead::InOrder), one after
// another: a group of a code taken when it comes next, numbers read as the reader reads
// them (a value that is no number is a fault of the file).
#pragma once

#include "simhost/dxfreader/DxfDrawing.h"
#include "simhost/dxfreader/GroupReader.h"

#include <optional>
#include <vector>

namespace dxfreader {

class GroupCursor {
public:
    GroupCursor(const std::vector<Group>& groups, const GroupReader& reader)
        : groups_(groups), reader_(reader) {}

    bool AtEnd() const { return at_ >= groups_.size(); }
    const Group& Peek() const { return groups_[at_]; }
    int PeekCode(size_t ahead = 0) const {
        return at_ + ahead < groups_.size() ? groups_[at_ + ahead].code : -1;
    }
    void Advance() { ++at_; }

    std::optional<double> TakeNumber(int code) {
        if (PeekCode() != code) return std::nullopt;
        return reader_.Number(groups_[at_++]);
    }
    std::optional<long> TakeInteger(int code) {
        if (PeekCode() != code) return std::nullopt;
        return reader_.Integer(groups_[at_++]);
    }
    double NumberOr(int code, double fallback) { return TakeNumber(code).value_or(fallback); }
    // A point of codes x and x + 10 (its z, x + 20, passed over) when it comes next.
    std::optional<Point> TakePoint(int code) {
        if (PeekCode() != code || PeekCode(1) != code + 10) return std::nullopt;
        const double x = reader_.Number(groups_[at_]);
        const double y = reader_.Number(groups_[at_ + 1]);
        at_ += 2;
        if (PeekCode() == code + 20) ++at_;
        return Point{x, y};
    }

private:
    const std::vector<Group>& groups_;
    const GroupReader& reader_;
    size_t at_ = 0;
};

}  // namespace dxfreader

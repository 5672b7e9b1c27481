// The test's own account of how a merged file differs from its input: the shortest
// edit script between their lines (Myers' algorithm), each line with its line end, or
// between their groups (a group code line and its value line as one).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace merge_test {

std::vector<std::string_view> LinesOf(std::string_view text);       // each with its line end
std::vector<std::string_view> GroupLinesOf(std::string_view text);  // two lines each

struct LineChange {
    size_t inputLine = 0;  // where, in the input's lines (or groups), from 0
    std::vector<std::string_view> removed;
    std::vector<std::string_view> inserted;
};

// The text with the values a merge may replace written as "<changeable>": $HANDSEED's,
// $EXTMIN's and $EXTMAX's x and y (in the HEADER section up to its first ENDSEC) and each table
// head's count (its first group 70), so that between such texts a merge shows as
// insertions alone. Up to the first line that is no group code.
std::string WithChangeableValuesBlanked(std::string_view text);

// The runs of lines (or groups) that differ, in order.
std::vector<LineChange> LineChanges(std::string_view input, std::string_view output);
std::vector<LineChange> GroupChanges(std::string_view input, std::string_view output);

}  // namespace merge_test

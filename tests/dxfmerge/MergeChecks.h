// What every merge must keep, checked by the test's own reading of the files: the
// output is the input with only insertions, but for the values a merge may change;
// handles unique and above every old one; table counts right; our reader reads it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace merge_test {

struct Group {
    int code = 0;
    std::string value;  // without its line end
};

// One entity, table entry or object: its 0 group and everything up to the next, with
// the section and table it stands in.
struct Record {
    std::string type;
    std::string section;
    std::string table;
    std::vector<Group> groups;

    std::string Value(int code) const;  // the first one's; "<none>"
    bool Has(int code) const;
};

std::vector<Group> GroupsOf(std::string_view text);  // 999 comments left out
std::vector<Record> RecordsOf(std::string_view text);

// Group 5 (but a DIMSTYLE's, which is a block's name in R12) and 105 of every record.
std::vector<uint64_t> HandlesOf(const std::vector<Record>& records);
std::string HeaderValue(std::string_view text, const std::string& variable, int code);

// Failures added for each: a change that is no insertion of whole groups nor one of the
// values a merge may change replaced (WithChangeableValuesBlanked); a handle used twice in the output; a new
// handle at or below one of the input's or its $HANDSEED; $HANDSEED not above every handle of the output; a
// table's count that is not its number of entries (when `countsRight`).
void ExpectOnlyInsertions(std::string_view input, std::string_view output);
void ExpectHandlesNew(std::string_view input, std::string_view output);
void ExpectCountsRight(std::string_view output);

// The records the output has that the input has not (by their groups), in order.
std::vector<Record> NewRecords(std::string_view input, std::string_view output);

}  // namespace merge_test

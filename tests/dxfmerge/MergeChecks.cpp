/*
 * Reads DXF text into groups and records and turns the rules a merge must keep into gtest
 * failures. GroupsOf pairs the lines, RecordsOf gathers the groups under each group 0 with their
 * section and table, and the checks of handles, counts and new records work on those records.
 * ExpectOnlyInsertions compares the text itself instead, so it also sees comments and the padding
 * of codes. Nothing is kept between calls: each check parses its texts afresh.
 */
#include "tests/dxfmerge/MergeChecks.h"

#include "tests/dxfmerge/LineDiff.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace merge_test {
namespace {

std::string_view WithoutLineEnd(std::string_view line) {
    // LF goes before CR, so "70\r\n" gives "70"; the other way round the CR would stay in the
    // value.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::string Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

// The value comes back untrimmed, so callers that compare numbers trim it first.
std::string Record::Value(int code) const {
    for (const Group& group : groups) {
        if (group.code == code) return group.value;
    }
    return "<none>";
}

bool Record::Has(int code) const {
    return std::any_of(groups.begin(), groups.end(),
                       [code](const Group& group) { return group.code == code; });
}

std::vector<Group> GroupsOf(std::string_view text) {
    const std::vector<std::string_view> lines = LinesOf(text);
    std::vector<Group> groups;
    // A last line without a partner is dropped. A code line that is no number makes std::stoi
    // throw, which ends the test.
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::stoi(Trim(WithoutLineEnd(lines[i])));
        if (code != 999) groups.push_back({code, std::string(WithoutLineEnd(lines[i + 1]))});
    }
    return groups;
}

std::vector<Record> RecordsOf(std::string_view text) {
    std::vector<Record> records;
    std::string section;
    std::string table;
    bool sectionName = false;
    for (const Group& group : GroupsOf(text)) {
        if (group.code == 0) {
            const std::string type = Trim(group.value);
            if (type == "SECTION") sectionName = true;
            // Cleared before the record is stored, so ENDSEC and ENDTAB themselves stand outside
            // what they close.
            if (type == "ENDSEC") section.clear();
            if (type == "ENDTAB") table.clear();
            records.push_back({type, section, table, {group}});
            continue;
        }
        if (records.empty()) continue;
        records.back().groups.push_back(group);
        // A SECTION record is stored before its name is known; the first group 2 after it names
        // both the record and those that follow.
        if (sectionName && group.code == 2) {
            section = Trim(group.value);
            records.back().section = section;
            sectionName = false;
        }
        if (records.back().type == "TABLE" && group.code == 2 && table.empty()) {
            table = Trim(group.value);
            records.back().table = table;
        }
    }
    return records;
}

std::vector<uint64_t> HandlesOf(const std::vector<Record>& records) {
    std::vector<uint64_t> handles;
    for (const Record& record : records) {
        // $HANDSEED's value is a group 5 too and would otherwise count as a handle in use.
        if (record.section == "HEADER") continue;
        for (const Group& group : record.groups) {
            if (group.code == 105 || (group.code == 5 && record.type != "DIMSTYLE"))
                handles.push_back(std::stoull(Trim(group.value), nullptr, 16));
        }
    }
    return handles;
}

std::string HeaderValue(std::string_view text, const std::string& variable, int code) {
    std::string current;
    for (const Group& group : GroupsOf(text)) {
        if (group.code == 0 && Trim(group.value) == "ENDSEC") break;
        if (group.code == 9) current = Trim(group.value);
        if (current == variable && group.code == code) return Trim(group.value);
    }
    return "<none>";
}

void ExpectOnlyInsertions(std::string_view input, std::string_view output) {
    // Group by group, the values a merge may replace blanked in both: whatever else
    // differs is inserted whole groups between the input's.
    const std::string before = WithChangeableValuesBlanked(input);
    const std::string after = WithChangeableValuesBlanked(output);
    for (const LineChange& change : GroupChanges(before, after)) {
        EXPECT_TRUE(change.removed.empty())
            << "the input's group " << change.inputLine << " changed: \"" << change.removed.front()
            << "\" and " << change.removed.size() - 1 << " more became " << change.inserted.size()
            << " groups";
    }
}

void ExpectHandlesNew(std::string_view input, std::string_view output) {
    const std::vector<uint64_t> old = HandlesOf(RecordsOf(input));
    const std::vector<uint64_t> all = HandlesOf(RecordsOf(output));
    const std::set<uint64_t> unique(all.begin(), all.end());
    EXPECT_EQ(all.size(), unique.size()) << "a handle is used twice";
    // New handles must pass both the highest old handle and the seed: with handles up to 41 and
    // seed 50 (hex) the limit is 50, with seed 3 it is 41.
    uint64_t highest = old.empty() ? 0 : *std::max_element(old.begin(), old.end());
    const std::string seed = HeaderValue(input, "$HANDSEED", 5);
    if (seed != "<none>") highest = std::max<uint64_t>(highest, std::stoull(seed, nullptr, 16));
    std::multiset<uint64_t> remaining(old.begin(), old.end());
    for (const uint64_t handle : all) {
        const auto found = remaining.find(handle);
        if (found != remaining.end()) {
            // Erasing by iterator takes out one occurrence, so a handle that appears once more
            // than in the input is judged as new.
            remaining.erase(found);
            continue;
        }
        EXPECT_GT(handle, highest) << std::hex << handle << " is new, but not above the input's handles";
    }
    EXPECT_TRUE(remaining.empty()) << "handles of the input are gone";
    const std::string newSeed = HeaderValue(output, "$HANDSEED", 5);
    if (newSeed != "<none>" && !all.empty()) {
        EXPECT_GT(std::stoull(newSeed, nullptr, 16), *std::max_element(all.begin(), all.end()));
    }
}

void ExpectCountsRight(std::string_view output) {
    const std::vector<Record> records = RecordsOf(output);
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].type != "TABLE") continue;
        long entries = 0;
        for (size_t j = i + 1; j < records.size() && records[j].type != "ENDTAB"; ++j) ++entries;
        EXPECT_EQ(std::to_string(entries), Trim(records[i].Value(70)))
            << "the " << records[i].table << " table";
    }
}

std::vector<Record> NewRecords(std::string_view input, std::string_view output) {
    // A multiset, since records such as ENDSEC repeat: three in the input and four in the output
    // leave one as new. As all values are compared, a TABLE whose count rose is reported as well.
    std::multiset<std::vector<std::pair<int, std::string>>> old;
    const auto key = [](const Record& record) {
        std::vector<std::pair<int, std::string>> groups;
        for (const Group& group : record.groups) groups.emplace_back(group.code, group.value);
        return groups;
    };
    for (const Record& record : RecordsOf(input)) old.insert(key(record));
    std::vector<Record> added;
    for (const Record& record : RecordsOf(output)) {
        const auto found = old.find(key(record));
        if (found != old.end()) {
            old.erase(found);
        } else {
            added.push_back(record);
        }
    }
    return added;
}

}  // namespace merge_test

/*
 * Compares two DXF texts for the merge tests and reports what was inserted and removed. The texts
 * are cut into lines or into groups of two lines, code and value, and both kinds of cut go through
 * one shortest-edit search. Values that a merge may rightly change can be blanked beforehand, so
 * that a plain comparison passes over them. The pieces are views into the caller's text, which
 * must outlive them and the changes built from them.
 */
#include "tests/dxfmerge/LineDiff.h"

#include <algorithm>
#include <charconv>

namespace merge_test {

// A line keeps its line end, so the lines put together give the text back byte for byte. "a\n\nb"
// gives "a\n", "\n" and "b"; an empty text gives no lines.
std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

std::vector<std::string_view> GroupLinesOf(std::string_view text) {
    std::vector<std::string_view> groups;
    const std::vector<std::string_view> lines = LinesOf(text);
    for (size_t i = 0; i < lines.size(); i += 2) {
        // The line is a view into text, so the distance between the two pointers is its offset. An
        // odd last line becomes a group of its own.
        const size_t begin = static_cast<size_t>(lines[i].data() - text.data());
        const size_t end = i + 1 < lines.size() ? begin + lines[i].size() + lines[i + 1].size() : text.size();
        groups.push_back(text.substr(begin, end - begin));
    }
    return groups;
}

std::string WithChangeableValuesBlanked(std::string_view text) {
    const std::vector<std::string_view> lines = LinesOf(text);
    const auto trimmed = [](std::string_view line) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        return line;
    };
    std::string out;
    std::string_view variable;
    // Set by a 0 SECTION group and good for the very next group only, whose code 2 value is then
    // the section's name.
    bool sectionName = false;
    bool inHeader = false;    // in the HEADER section, up to its first ENDSEC
    bool headerOver = false;  // past it: no header to other readers
    bool tableHead = false;
    bool counted = false;
    size_t i = 0;
    for (; i + 1 < lines.size(); i += 2) {
        const std::string_view codeText = trimmed(lines[i]);
        int code = 0;
        const auto [end, error] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
        // The first code line that is no whole number ends the reading in groups. The loop at the
        // end copies the rest unchanged, so it is still compared.
        if (codeText.empty() || error != std::errc() || end != codeText.data() + codeText.size()) break;
        const std::string_view value = trimmed(lines[i + 1]);
        if (sectionName && code == 2) inHeader = value == "HEADER" && !headerOver;
        sectionName = code == 0 && value == "SECTION";
        if (code == 9 && inHeader) variable = value;
        if (code == 0 && value == "ENDSEC" && inHeader) {
            headerOver = true;
            inHeader = false;
        }
        if (code == 0) {
            variable = {};
            tableHead = value == "TABLE";
            counted = false;
        }
        bool changeable = (variable == "$HANDSEED" && code == 5) ||
                          ((variable == "$EXTMIN" || variable == "$EXTMAX") && (code == 10 || code == 20));
        // Only the first 70 after TABLE is the table's count. A 70 in the table's entries is kept,
        // because their 0 group clears tableHead.
        if (tableHead && code == 70 && !counted) {
            changeable = true;
            counted = true;
        }
        out += lines[i];
        if (changeable) {
            const std::string_view line = lines[i + 1];
            // The line end stays, so a changed one still shows: "42\r\n" becomes
            // "<changeable>\r\n". For an empty value find_last_not_of gives npos, and npos + 1 is
            // 0.
            const size_t content = line.find_last_not_of("\r\n") + 1;
            out += "<changeable>";
            out += line.substr(content);  // its line end
        } else {
            out += lines[i + 1];
        }
    }
    for (; i < lines.size(); ++i) out += lines[i];
    return out;
}

namespace {

// Myers' greedy search: round d finds how far d edits reach on each diagonal, and the first round
// to reach both ends is the shortest. For A B against A X B, round 0 stops after A, round 1
// inserts X and slides over B. The rounds are kept for the way back, so memory grows with the
// square of the edits.
std::vector<LineChange> Changes(const std::vector<std::string_view>& a,
                                const std::vector<std::string_view>& b) {
    const long n = static_cast<long>(a.size());
    const long m = static_cast<long>(b.size());
    // rounds[d][k + d]: how far (x) the path of d edits on diagonal k = x - y reaches.
    std::vector<std::vector<long>> rounds;
    const auto reach = [&rounds](long d, long k) {
        return rounds[static_cast<size_t>(d)][static_cast<size_t>(k + d)];
    };
    for (long d = 0;; ++d) {
        rounds.emplace_back(static_cast<size_t>(2 * d + 1), 0);
        bool done = false;
        for (long k = -d; k <= d; k += 2) {
            long x = 0;
            if (d > 0)
                x = (k == -d || (k != d && reach(d - 1, k - 1) < reach(d - 1, k + 1)))
                        ? reach(d - 1, k + 1)
                        : reach(d - 1, k - 1) + 1;
            long y = x - k;
            while (x < n && y < m && a[static_cast<size_t>(x)] == b[static_cast<size_t>(y)]) ++x, ++y;
            rounds.back()[static_cast<size_t>(k + d)] = x;
            done |= x >= n && y >= m;
        }
        if (done) break;
    }
    // Backwards: each edit (an inserted line of the output, a removed one of the input).
    struct Step {
        bool insert;
        long x, y;
    };
    std::vector<Step> steps;
    long x = n, y = m;
    for (long d = static_cast<long>(rounds.size()) - 1; d > 0; --d) {
        const long k = x - y;
        // Must be the same choice as in the forward search, ties included, or the way back leaves
        // the path that was found.
        const bool down = k == -d || (k != d && reach(d - 1, k - 1) < reach(d - 1, k + 1));
        const long previousK = down ? k + 1 : k - 1;
        const long previousX = reach(d - 1, previousK);
        const long previousY = previousX - previousK;
        steps.push_back({down, previousX, previousY});
        x = previousX;
        y = previousY;
    }
    std::reverse(steps.begin(), steps.end());
    std::vector<LineChange> changes;
    for (const Step& step : steps) {
        const size_t at = static_cast<size_t>(step.x);
        // An edit that starts where the last change ends joins it. A change at 5 with two lines
        // removed covers 5 and 6, so an edit at 7 extends it. Insertions don't move this end.
        if (changes.empty() || changes.back().inputLine + changes.back().removed.size() != at)
            changes.push_back({at, {}, {}});
        if (step.insert) {
            changes.back().inserted.push_back(b[static_cast<size_t>(step.y)]);
        } else {
            changes.back().removed.push_back(a[at]);
        }
    }
    return changes;
}

}  // namespace

std::vector<LineChange> LineChanges(std::string_view input, std::string_view output) {
    return Changes(LinesOf(input), LinesOf(output));
}

// The positions in the result count groups here, not lines.
std::vector<LineChange> GroupChanges(std::string_view input, std::string_view output) {
    return Changes(GroupLinesOf(input), GroupLinesOf(output));
}

}  // namespace merge_test

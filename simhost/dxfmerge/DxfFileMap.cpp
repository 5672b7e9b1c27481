/*
 * Walks the code and value line pairs of a DXF file once and notes byte offsets, names and
 * handles. Next reads a pair, and Group passes it on by the state so far: group 0 opens and closes
 * sections, tables and entries, and the other groups fill in whatever is open. Check then judges
 * the finished map, since release, handles and tables are only known together at the end. The
 * first refusal ends the work, and the map returned with it may be partly filled. Offsets refer to
 * the bytes as passed in and no longer fit once those are edited.
 */
#include "simhost/dxfmerge/DxfFileMap.h"

#include "simhost/dxfreader/GroupReader.h"
#include "simhost/dxfreader/TextDecoding.h"
#include "simhost/numbers/NumberText.h"

#include "standin/codepage/CodePage.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace simhost {
namespace {

constexpr int kCommentCode = 999;
constexpr long kDefaultRelease = 1009;  // R12: what a file without $ACADVER is taken for
// R13: from here on handles are taken for granted and Check asks for block records.
constexpr long kFirstSubclassRelease = 1012;
// New handles need room above the largest one.
constexpr uint64_t kLargestUsableHandle = std::numeric_limits<uint64_t>::max() >> 1;

// The whole text must be hexadecimal digits: "1F" gives 31, while an empty text, "0x1F" or more
// than 64 bits gives nothing.
std::optional<uint64_t> HexValue(std::string_view text) {
    text = dxfreader::Trimmed(text);
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Codes whose values are handles of other objects: soft and hard pointers and owners,
// the plot style, the 480s, and extended data's handles.
bool IsReferenceCode(int code) {
    return (code >= 320 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481 ||
           code == 1005;
}

// Makes file content fit for a refusal message: at most 40 bytes, with control and non-ASCII bytes
// shown as question marks.
std::string Printable(std::string_view value) {
    std::string shown;
    for (char c : value.substr(0, 40)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte >= 0x20 && byte < 0x7f ? c : '?';
    }
    return shown;
}

// One instance serves one pass: the state is never reset, and the bytes are only viewed, so they
// must outlive Run.
class Mapper {
public:
    explicit Mapper(std::string_view bytes) : bytes_(bytes) {}

    DxfFileMap Run() {
        FirstLineEnd();
        while (Next()) {
            // A refusal from Group is noticed here, after one more pair has been read; one from
            // Next ends the loop and is caught by the test below it.
            if (!map_.refusal.empty()) return map_;
            Group();
        }
        if (!map_.refusal.empty()) return map_;
        if (section_ != nullptr) Refuse("the " + Printable(section_->name) + " section has no ENDSEC");
        Check();
        return map_;
    }

private:
    // Keeps the first reason, as later ones may only follow from it. It does not stop anything:
    // the caller has to return by itself.
    void Refuse(const std::string& why) {
        if (map_.refusal.empty()) map_.refusal = why;
    }
    std::string AtLine() const { return "line " + std::to_string(codeLineNumber_); }

    // The first line decides for the whole file; without any newline the answer is LF.
    void FirstLineEnd() {
        const size_t newline = bytes_.find('\n');
        map_.crlf = newline != std::string_view::npos && newline > 0 && bytes_[newline - 1] == '\r';
    }

    bool NextLine(std::string_view& line, size_t& begin) {
        const size_t from = at_;
        if (!dxfreader::NextDxfLine(bytes_, at_, line)) return false;
        // The offset from before the read, so that the recorded positions point at the start of a
        // line and not behind it.
        begin = from;
        ++lineNumber_;
        return true;
    }

    // The next group that is no comment.
    bool Next() {
        for (;;) {
            std::string_view codeLine;
            if (!NextLine(codeLine, codeStart_)) return false;
            codeLineNumber_ = lineNumber_;
            const std::string_view code = dxfreader::Trimmed(codeLine);
            const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), code_);
            if (code.empty() || error != std::errc() || end != code.data() + code.size()) {
                if (code.empty() && at_ >= bytes_.size()) return false;  // a last empty line
                if (pastEof_) return false;                              // as readers, who stop at EOF
                Refuse(AtLine() + " holds no group code");
                return false;
            }
            if (!NextLine(value_, valueStart_)) {
                if (!pastEof_) Refuse("the file ends after a group code without its value");
                return false;
            }
            // Set before the comment test, so a comment pair at the end of the file lies within
            // the groups too.
            map_.groupsEnd = at_;
            if (code_ == 0 && !codeStyleSeen_) {
                // Looks at the untrimmed line: "  0" counts as padded, "0" does not. Later group
                // codes no longer change the answer.
                map_.paddedCodes = codeLine.size() > 1 && (codeLine[0] == ' ' || codeLine[0] == '\t');
                codeStyleSeen_ = true;
            }
            if (code_ != kCommentCode) return true;
        }
    }

    // Uses the untrimmed value, so blanks around it belong to the span and would be replaced along
    // with it.
    ValueSpan Span() const { return {valueStart_, valueStart_ + value_.size()}; }

    void Group() {
        const std::string_view value = dxfreader::Trimmed(value_);
        if (pastEof_) {
            // Readers stop at EOF: what follows is no part of the drawing, but its handles
            // are not given again.
            if (const std::optional<uint64_t> number =
                    code_ == 5 || code_ == 105 || IsReferenceCode(code_) ? HexValue(value) : std::nullopt)
                map_.largestHandle = std::max(map_.largestHandle, *number);
            return;
        }
        // Tested before the header state, because the ENDSEC that closes the header is a group 0
        // as well.
        if (code_ == 0) {
            Object(value);
        } else if (expectSectionName_) {
            expectSectionName_ = false;
            if (code_ != 2) return Refuse(AtLine() + ": a SECTION without its name");
            NewSection(value);
        } else if (inHeader_) {
            HeaderGroup(value);
        } else {
            ObjectGroup(value);
        }
    }

    void NewSection(std::string_view name) {
        for (const FileSection& section : map_.sections) {
            if (section.name == name)
                return Refuse("it has two " + Printable(name) +
                              " sections: where the new entities belong is not clear");
        }
        // The start was stored by Object one group earlier, at the SECTION line itself; end and
        // after stay 0 until ENDSEC.
        map_.sections.push_back({std::string(name), sectionStart_, 0, 0});
        section_ = &map_.sections.back();
        inHeader_ = name == "HEADER";
    }

    void Object(std::string_view type) {
        if (type == "SECTION") {
            if (section_ != nullptr)
                return Refuse(AtLine() + ": a SECTION inside the " + Printable(section_->name) + " section");
            // The section cannot be recorded yet, as its name only comes with the next group.
            sectionStart_ = codeStart_;
            expectSectionName_ = true;
            return;
        }
        if (type == "ENDSEC") {
            if (section_ == nullptr) return;  // a stray one after the header: passed over, as read
            if (table_ != nullptr && table_->end == 0) table_ = nullptr;  // a table without its ENDTAB
            section_->end = codeStart_;
            // By now the value line has been read, so the position is that of the line after
            // ENDSEC.
            section_->after = at_;
            // The header state stays on until the next section is named, so header variables
            // behind a stray ENDSEC still reach HeaderGroup, which uses this flag to leave their
            // places out.
            afterHeader_ = inHeader_;
            section_ = nullptr;
            entryType_.clear();
            return;
        }
        // Inside a section EOF is treated as an ordinary object; the section then stays open and
        // Run refuses the file for its lack of ENDSEC.
        if (type == "EOF" && section_ == nullptr) {
            map_.eof = codeStart_;
            pastEof_ = true;
            return;
        }
        entryType_ = std::string(type);
        // Cleared for every new object, so that groups of a table head or of an object outside the
        // tables do not land in the previous entry.
        entry_ = nullptr;
        if (section_ == nullptr) return;
        if (section_->name == "TABLES") {
            if (type == "TABLE") {
                // A TABLE that comes before the previous one's ENDTAB simply takes over; the
                // earlier one keeps end 0, which Check refuses for the tables it lists.
                map_.tables.push_back({});
                table_ = &map_.tables.back();
                tableHead_ = true;
                tableName_ = true;
            } else if (type == "ENDTAB") {
                if (table_ != nullptr) table_->end = codeStart_;
                table_ = nullptr;
            } else if (table_ != nullptr) {
                // The first object after TABLE ends the head; from here on names and handles go to
                // the entry and not to the table.
                tableHead_ = false;
                table_->entries.push_back({});
                entry_ = &table_->entries.back();
            }
        } else if (section_->name == "BLOCKS" && type == "BLOCK") {
            // Only the next group 2 is the block's name; those of the entities inside the block
            // are passed over.
            blockName_ = true;
        }
    }

    void HeaderGroup(std::string_view value) {
        if (code_ == 9) {
            // Stays in force until the next group 9, since one variable can have several value
            // groups, such as 10 and 20 of $EXTMIN.
            variable_ = std::string(value);
            return;
        }
        if (variable_ == "$ACADVER" && code_ == 1) {
            version_ = std::string(value);
        } else if (variable_ == "$DWGCODEPAGE" && code_ == 3) {
            const std::optional<unsigned> page = dxfreader::CodePageOfName(value);
            // An unknown page is not stored, so the map does not tell it from a header without
            // one.
            if (page && codepage::FindCodePage(*page) != nullptr) map_.codePage = page;
        } else if (variable_ == "$HANDLING" && code_ == 70) {
            handling_ = value != "0";
        } else if (variable_ == "$HANDSEED" && code_ == 5) {
            const std::optional<uint64_t> seed = HexValue(value);
            if (!seed) return Refuse("its $HANDSEED " + Printable(value) + " is no hexadecimal number");
            // Past a stray ENDSEC other readers see no header: such values are left alone.
            if (!afterHeader_) map_.handseed = Span();
            // Counts even behind a stray ENDSEC, where no span is kept: the test for handle room
            // in Check takes the largest seed seen.
            map_.handseedValue = std::max(map_.handseedValue, *seed);
        } else if (!afterHeader_ && (variable_ == "$EXTMIN" || variable_ == "$EXTMAX") &&
                   (code_ == 10 || code_ == 20)) {
            // The first index is 0 for $EXTMIN and 1 for $EXTMAX, the second 0 for x and 1 for y;
            // group 20 of $EXTMAX goes to [1][1].
            HeaderNumber& number = map_.extents[variable_ == "$EXTMAX" ? 1 : 0][code_ == 20 ? 1 : 0];
            number.span = Span();
            const char* first = value.data();
            const char* last = value.data() + value.size();
            if (first != last && *first == '+') ++first;
            const auto [end, error] = numbers::Read(first, last, number.value);
            // A value that is empty, a lone plus or followed by other characters counts as not
            // read, yet its span remains known.
            number.read = first != last && error == std::errc() && end == last;
        }
    }

    void ObjectGroup(std::string_view value) {
        // Group 5 of a dimension style is the name of its arrow block in R12; its handle is 105.
        const bool handle = code_ == 105 || (code_ == 5 && entryType_ != "DIMSTYLE");
        if (handle || IsReferenceCode(code_)) {
            const std::optional<uint64_t> number = HexValue(value);
            // Only an object's own handle is worth a refusal; a reference that cannot be read is
            // passed over.
            if (!number && handle && section_ != nullptr)
                return Refuse(AtLine() + ": the handle " + Printable(value) +
                              " is no hexadecimal number, so new handles could not be told from it");
            // References count as much as handles, so the number of an object that is pointed to
            // but absent is not given out again.
            if (number && *number > map_.largestHandle) map_.largestHandle = *number;
            if (number && handle) Owned(*number);
        }
        // Separate from the handle test above, because one group can matter to both: the 390 of
        // layer "0" raises the largest handle and is also kept as its plot style.
        if (table_ != nullptr && code_ == 2) {
            if (tableHead_ && tableName_) {
                table_->name = std::string(value);
                tableName_ = false;
            } else if (entry_ != nullptr && entry_->name.empty()) {
                // The first name that is not empty stays; a later group 2 of the same entry does
                // not replace it.
                entry_->name = std::string(value);
                if (entryType_ == "BLOCK_RECORD") map_.blockNames.push_back(entry_->name);
            }
        } else if (table_ != nullptr && tableHead_ && code_ == 70 && !table_->countSeen) {
            // The head's first 70 is its count; one that is no number is left alone.
            table_->countSeen = true;
            table_->count = Span();
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), table_->countValue);
            // An empty span marks the count as unusable; countValue may hold a partly read number
            // then and means something only when the span is found.
            if (error != std::errc() || end != value.data() + value.size()) table_->count = {};
        } else if (entry_ != nullptr && code_ == 390 && entryType_ == "LAYER" && entry_->name == "0") {
            if (const std::optional<uint64_t> style = HexValue(value)) table_->layerZeroPlotStyle = *style;
        } else if (blockName_ && code_ == 2) {
            map_.blockNames.push_back(std::string(value));
            blockName_ = false;
        }
    }

    // A handle given to the object being read: its table's, or its entry's.
    void Owned(uint64_t handle) {
        // Outside the tables a handle matters only for the largest one, which ObjectGroup has
        // already updated.
        if (table_ == nullptr) return;
        if (tableHead_ && table_->handle == 0) table_->handle = handle;
        // The first handle wins, with 0 standing for none yet.
        if (entry_ != nullptr && entry_->handle == 0) entry_->handle = handle;
    }

    void Check() {
        if (version_.empty()) {
            map_.release = kDefaultRelease;
        } else {
            long number = 0;
            // The length is tested first because the parse reads up to the sixth byte. "AC1015"
            // gives 1015; "AC10x5" stops early and is refused.
            const bool form =
                version_.size() == 6 && version_.compare(0, 2, "AC") == 0 &&
                std::from_chars(version_.data() + 2, version_.data() + 6, number).ptr == version_.data() + 6;
            if (!form) return Refuse("its release " + Printable(version_) + " ($ACADVER) is not known");
            map_.release = number;
        }
        // From R13 on $HANDLING is not consulted; before that, handles are on only when it has a
        // value other than 0.
        map_.handling = map_.release >= kFirstSubclassRelease || handling_;
        if (map_.largestHandle > kLargestUsableHandle || map_.handseedValue > kLargestUsableHandle)
            return Refuse("its handles leave no room for new ones");
        for (const FileTable& table : map_.tables) {
            // Other tables may lack their ENDTAB without a refusal.
            const bool changed = table.name == "LAYER" || table.name == "STYLE" || table.name == "DIMSTYLE" ||
                                 table.name == "BLOCK_RECORD";
            if (changed && table.end == 0) return Refuse("its " + table.name + " table has no ENDTAB");
        }
        // Older releases are done here: the block record and BLOCKS demands below do not apply to
        // them.
        if (map_.release < kFirstSubclassRelease) return;
        // From R13 on every entity is owned by a block record, the model space's first.
        const FileTable* records = map_.Table("BLOCK_RECORD");
        bool modelSpace = false;
        if (records != nullptr) {
            for (const TableEntryName& entry : records->entries)
                modelSpace |= FoldedName(entry.name) == "*model_space" && entry.handle != 0;
        }
        // A record with the right name but no handle is not enough, as an owner is referred to by
        // its handle.
        if (!modelSpace)
            return Refuse(
                "it has no block record of the model space (with its handle), which would own the new "
                "entities");
        if (map_.Section("BLOCKS") == nullptr) return Refuse("it has no BLOCKS section");
    }

    std::string_view bytes_;
    DxfFileMap map_;
    size_t at_ = 0;
    long lineNumber_ = 0;
    long codeLineNumber_ = 0;
    size_t codeStart_ = 0;
    size_t valueStart_ = 0;
    int code_ = 0;
    std::string_view value_;

    size_t sectionStart_ = 0;
    bool expectSectionName_ = false;
    // This pointer, table_ and entry_ point into the vectors of map_. Adding an element can move
    // the others, so each is set anew right after a push_back.
    FileSection* section_ = nullptr;
    bool inHeader_ = false;
    bool afterHeader_ = false;  // past the HEADER's first ENDSEC, a stray one (the reader reads on)
    std::string variable_;
    std::string version_;
    bool handling_ = false;
    std::string entryType_;
    FileTable* table_ = nullptr;
    TableEntryName* entry_ = nullptr;
    bool tableHead_ = false;
    bool tableName_ = false;
    bool blockName_ = false;
    bool codeStyleSeen_ = false;
    bool pastEof_ = false;  // the first group 0, whose code line shows the padding
};

}  // namespace

// Matches the name exactly, case included. The pointer leads into this map's own vector, is null
// when there is no such section, and lasts no longer than the map.
const FileSection* DxfFileMap::Section(std::string_view name) const {
    for (const FileSection& section : sections) {
        if (section.name == name) return &section;
    }
    return nullptr;
}

// Repeated tables are not refused, so for a name that occurs twice this gives the first.
const FileTable* DxfFileMap::Table(std::string_view name) const {
    for (const FileTable& table : tables) {
        if (table.name == name) return &table;
    }
    return nullptr;
}

// Changes A to Z and leaves other bytes alone: "*MODEL_SPACE" and "*Model_Space" both become
// "*model_space".
std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// The map holds offsets and copied names but no views, so it stays valid after the bytes are gone.
DxfFileMap MapDxfFile(std::string_view bytes) { return Mapper(bytes).Run(); }

}  // namespace simhost

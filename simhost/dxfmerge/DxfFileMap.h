// Where things are in a DXF file's own bytes, found in one pass over its groups without
// changing a byte: its sections, the header variables a merge updates, the tables and
// the names and handles of their entries, the blocks' names, the largest handle, how
// its lines end and whether its group codes are padded. A file whose groups the pass
// cannot follow, or into which entities cannot be placed safely, has a refusal instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simhost {

// A group's value in the file: from `begin` to `end`, its line end excluded.
struct ValueSpan {
    size_t begin = 0;
    size_t end = 0;
    bool Found() const { return end != 0; }
};

struct FileSection {
    std::string name;
    size_t start = 0;  // its "0 SECTION" group code line
    size_t end = 0;    // its "0 ENDSEC" group code line; 0 when the file ends inside it
    size_t after = 0;  // the byte after the ENDSEC's line
};

struct TableEntryName {
    std::string name;
    uint64_t handle = 0;  // 0: none
};

struct FileTable {
    std::string name;
    uint64_t handle = 0;
    ValueSpan count;  // its head's group 70, when it is a number
    long countValue = 0;
    bool countSeen = false;
    size_t end = 0;  // its "0 ENDTAB" group code line; 0 when it has none
    std::vector<TableEntryName> entries;
    uint64_t layerZeroPlotStyle = 0;  // a LAYER table's: the 390 of layer "0"
};

struct HeaderNumber {
    ValueSpan span;
    double value = 0.0;
    bool read = false;
};

struct DxfFileMap {
    std::string refusal;               // why entities cannot be merged into it; empty when they can
    long release = 0;                  // of $ACADVER: 1009 for "AC1009"; 1009 when the header lacks it
    bool handling = false;             // the file's objects have handles (R13 on, or $HANDLING 1)
    std::optional<unsigned> codePage;  // $DWGCODEPAGE's, when named and known
    ValueSpan handseed;
    uint64_t handseedValue = 0;
    HeaderNumber extents[2][2];  // [$EXTMIN, $EXTMAX][x, y]
    std::vector<FileSection> sections;
    std::vector<FileTable> tables;
    std::vector<std::string> blockNames;  // BLOCK's and BLOCK_RECORD's
    uint64_t largestHandle = 0;           // of every group 5 and 105 and every reference to one
    bool crlf = false;                    // lines end in CR LF (the first line's)
    bool paddedCodes = true;              // group codes right-aligned ("  0"), as the first 0 is
    size_t eof = std::string_view::npos;  // the "0 EOF" group code line
    size_t groupsEnd = 0;                 // the byte after the last group's value line

    const FileSection* Section(std::string_view name) const;
    const FileTable* Table(std::string_view name) const;
};

DxfFileMap MapDxfFile(std::string_view bytes);

// DXF names are one name whatever the case of their ASCII letters.
std::string FoldedName(std::string_view name);

}  // namespace simhost

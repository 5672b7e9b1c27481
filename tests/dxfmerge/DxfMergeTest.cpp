// The new entities merged into small files of every kind: the output is the input with
// insertions only (but for $HANDSEED, $EXTMIN, $EXTMAX and table counts), in the file's
// release, line ends and code page, and our reader reads it with the new dimensions.
#include "simhost/dxfmerge/DxfMerge.h"
#include "simhost/dxfreader/DxfReader.h"
#include "tests/dxfmerge/LineDiff.h"
#include "tests/dxfmerge/MergeChecks.h"
#include "tests/dxfmerge/MergeFixtures.h"
#include "tests/support/Cp949.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace merge_test {
namespace {

// Adds nothing to the fixture: a FileCase brings the input text and two flags. subclasses tells
// whether records must carry 100 and 330 groups, handles whether they must carry handles.
class MergeFileTest : public ::testing::TestWithParam<FileCase> {};

// Gives 0 where the reader skipped no dimension and so has no entry for the type. The count after
// a merge less the count before it then holds for a reader that draws dimensions as well as for
// one that skips them.
long SkippedDimensions(const dxfreader::DxfDrawing& drawing) {
    for (const auto& [type, count] : drawing.skipped) {
        if (type == "DIMENSION") return count;
    }
    return 0;
}

// The checks on the raw text: what the merge keeps, what it numbers and counts, and how its own
// lines are written. What the new records hold is left to the next test.
TEST_P(MergeFileTest, OnlyInsertsAndKeepsEveryByte) {
    const FileCase& file = GetParam();
    const simhost::MergedDxf merged =
        simhost::MergeIntoDxf(file.input, simhost::CreatedEntitiesOf(FinishedScene()));
    ASSERT_TRUE(merged.merged) << merged.refusal;
    // MergeRefusal judges the same input without the new entities, and must agree with the merge:
    // no reason to refuse where the merge went through.
    EXPECT_EQ("", simhost::MergeRefusal(file.input));
    ExpectOnlyInsertions(file.input, merged.text);
    ExpectHandlesNew(file.input, merged.text);
    ExpectCountsRight(merged.text);
    // The file's line ends throughout.
    const bool crlf = file.input.find("\r\n") != std::string::npos;
    // Every line end must be of one kind. A CRLF input needs as many CRLFs as line ends, any other
    // input none. A merge that wrote "0\r\nLINE\n" would count 2 line ends but 1 CRLF and fail for
    // both kinds of file.
    size_t lineEnds = 0, crlfs = 0;
    for (size_t i = 0; i < merged.text.size(); ++i) {
        if (merged.text[i] != '\n') continue;
        ++lineEnds;
        crlfs += i > 0 && merged.text[i - 1] == '\r' ? 1 : 0;
    }
    EXPECT_EQ(crlf ? lineEnds : 0u, crlfs);
    // Group codes padded as the file pads them.
    const bool padded = file.input.find("  0") < file.input.find("\n0");
    // Compared by groups, not by lines, so that an inserted piece begins with its code line. With
    // single lines a code could not be told from a value.
    for (const LineChange& change : GroupChanges(file.input, merged.text)) {
        for (const std::string_view group : change.inserted) {
            std::string_view code = LinesOf(group)[0];
            // LinesOf leaves the line end on the line, two characters for CRLF and one for LF. It
            // must go before the width is measured.
            code.remove_suffix(crlf ? 2 : 1);
            if (padded) {
                // At least three characters, not exactly three: "  0" and "100" fill the width,
                // while a four-digit code such as 1001 runs past it.
                EXPECT_LE(3u, code.size()) << code;
            } else {
                EXPECT_NE(' ', code[0]) << code;
            }
        }
    }
}

// Sorts the new records into lists by section and type, then checks the lists against each other:
// a dimension must name its block, and the block must belong to its block record. Records that fit
// no list in ENTITIES land in others, so that a stray entity shows up there.
TEST_P(MergeFileTest, InsertsTheDimensionsWithTheirBlocksAndTheFigureOnly) {
    const FileCase& file = GetParam();
    const simhost::MergedDxf merged =
        simhost::MergeIntoDxf(file.input, simhost::CreatedEntitiesOf(FinishedScene()));
    ASSERT_TRUE(merged.merged) << merged.refusal;
    std::vector<Record> dimensions, figures, blocks, records, layers, others;
    std::map<std::string, std::vector<std::string>> blockContents;
    std::string block;
    std::string blockHandle;
    for (const Record& record : NewRecords(file.input, merged.text)) {
        // The frames of sections and tables are new where the file lacked them. They are passed
        // over because the group checks below are meant for the records inside them.
        if (record.type == "SECTION" || record.type == "ENDSEC" || record.type == "TABLE" ||
            record.type == "ENDTAB")
            continue;
        // Neither subclass markers nor owners before R13; handles where the file has them.
        EXPECT_EQ(file.subclasses, record.Has(100)) << record.type;
        EXPECT_EQ(file.subclasses, record.Has(330)) << record.type;
        // A DIMSTYLE has its handle in group 105, the other records in group 5.
        EXPECT_EQ(file.handles, record.Has(record.type == "DIMSTYLE" ? 105 : 5)) << record.type;
        if (record.section == "ENTITIES") {
            if (file.subclasses) {
                EXPECT_EQ("1A", record.Value(330)) << "owned by the model space";
            }
            (record.type == "DIMENSION"                                 ? dimensions
             : record.type == "LWPOLYLINE" || record.type == "POLYLINE" ? figures
                                                                        : others)
                .push_back(record);
        } else if (record.section == "BLOCKS") {
            // A BLOCK comes before its contents, so its name and owner are remembered for the
            // records that follow, until the next BLOCK replaces them.
            if (record.type == "BLOCK") {
                block = record.Value(2);
                blockHandle = record.Value(330);
                blocks.push_back(record);
            } else if (record.type != "ENDBLK") {
                blockContents[block].push_back(record.type);
                if (file.subclasses) {
                    EXPECT_EQ(blockHandle, record.Value(330)) << "owned by its block's record";
                }
            }
        } else if (record.type == "BLOCK_RECORD") {
            records.push_back(record);
        } else if (record.type == "LAYER") {
            layers.push_back(record);
        }
    }
    ASSERT_EQ(2u, dimensions.size());
    // Group 70 is a sum of bits: 6 for ordinate, 32 for a block of its own, 64 for X. The first
    // dimension has 6 + 32 + 64 = 102, the second measures Y and has 6 + 32 = 38.
    EXPECT_EQ("102", dimensions[0].Value(70));  // ordinate, its own block, X
    EXPECT_EQ("38", dimensions[1].Value(70));
    EXPECT_EQ("20", dimensions[0].Value(1));
    EXPECT_EQ("30", dimensions[1].Value(1));
    ASSERT_EQ(2u, blocks.size());
    // Dimensions, blocks and block records are matched by position, so the merge must write all
    // three in the same order. Group 2 ties the dimension to its block.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(blocks[i].Value(2), dimensions[i].Value(2));
        EXPECT_EQ("1", blocks[i].Value(70));  // anonymous
        EXPECT_EQ((std::vector<std::string>{"LINE", "TEXT"}), blockContents[blocks[i].Value(2)]);
        if (file.subclasses) {
            ASSERT_EQ(2u, records.size());
            EXPECT_EQ(records[i].Value(2), blocks[i].Value(2));
            // The block record owns the block: the handle in the record's group 5 is the owner in
            // the block's group 330.
            EXPECT_EQ(records[i].Value(5), blocks[i].Value(330));
        }
    }
    EXPECT_EQ(file.subclasses ? 2u : 0u, records.size());
    // The figure: one closed polyline, as the release has them.
    ASSERT_EQ(1u, figures.size());
    EXPECT_EQ(file.subclasses ? "LWPOLYLINE" : "POLYLINE", figures[0].type);
    EXPECT_EQ(file.subclasses ? 0u : 5u, others.size());  // 4 VERTEX and a SEQEND
    for (const Record& other : others)
        EXPECT_TRUE(other.type == "VERTEX" || other.type == "SEQEND") << other.type;
    // No origin mark, sketch line or placed dimension: only layer 3 is new.
    ASSERT_EQ(1u, layers.size());
    EXPECT_EQ("3", layers[0].Value(2));
}

// Reads the input and the output with the same reader and compares the two drawings. The text
// checks can't show that the new records make sense to a reader; this one does.
TEST_P(MergeFileTest, OurReaderReadsEveryEntityAndTheNewDimensions) {
    const FileCase& file = GetParam();
    const simhost::MergedDxf merged =
        simhost::MergeIntoDxf(file.input, simhost::CreatedEntitiesOf(FinishedScene()));
    ASSERT_TRUE(merged.merged) << merged.refusal;
    const dxfreader::ReadResult before = dxfreader::ReadDxf(file.input, "in.dxf");
    const dxfreader::ReadResult after = dxfreader::ReadDxf(merged.text, "out.dxf");
    ASSERT_EQ(dxfreader::ReadStatus::Read, before.status) << before.message;
    ASSERT_EQ(dxfreader::ReadStatus::Read, after.status) << after.message;
    // Has to stop the test, not just fail it: the loop below indexes the entities after the merge
    // by those before it.
    ASSERT_GE(after.drawing.entities.size(), before.drawing.entities.size());
    // Index i means the same entity on both sides only because the new ones come after the old
    // ones. A merge that put them first would fail here.
    for (size_t i = 0; i < before.drawing.entities.size(); ++i) {
        EXPECT_EQ(before.drawing.entities[i].shape.index(), after.drawing.entities[i].shape.index()) << i;
        // Layers are compared by name, since an entity holds only an index into its drawing's
        // layers, and a new layer may shift those indexes.
        EXPECT_EQ(before.drawing.layers[before.drawing.entities[i].layer].name,
                  after.drawing.layers[after.drawing.entities[i].layer].name)
            << i;
    }
    // A reader that leaves dimensions out counts them; one that draws them draws each
    // one's block, a leader and a value. Beside them the figure's polyline.
    const long skipped = SkippedDimensions(after.drawing) - SkippedDimensions(before.drawing);
    const long drawn = static_cast<long>(after.drawing.entities.size() - before.drawing.entities.size());
    // Only two outcomes pass. Dimensions skipped: 2 more skipped and 1 entity, the figure.
    // Dimensions drawn: none more skipped and 2 * 2 + 1 = 5 entities. A mix, such as one drawn and
    // one skipped, fails.
    EXPECT_TRUE((skipped == 2 && drawn == 1) || (skipped == 0 && drawn == 5)) << skipped << " " << drawn;
    // The figure must be the last entity; std::get throws if the last shape is anything but a
    // polyline. Four vertices, as the closing side is not stored as a fifth.
    EXPECT_EQ(std::get<dxfreader::Polyline>(after.drawing.entities.back().shape).vertices.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Files, MergeFileTest, ::testing::ValuesIn(FileCases()),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                             // The name becomes part of the test's name, so googletest needs it
                             // unique among the cases and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Two bounds have to grow and two must stay. The ones that grow are compared as numbers, because
// the exact place depends on the width and height of the value texts.
TEST(MergeHeader, ExtentsGrowToTakeInTheNewEntitiesAndKeepWhatNeedNotChange) {
    const std::string input = DxfText(R2000("AC1015", "ANSI_1252", "50"));
    const simhost::MergedDxf merged =
        simhost::MergeIntoDxf(input, simhost::CreatedEntitiesOf(FinishedScene()));
    ASSERT_TRUE(merged.merged);
    // The Y row ends at x = -15 with its value left of it; the X row at y = 70 with its value above.
    EXPECT_LT(std::stod(HeaderValue(merged.text, "$EXTMIN", 10)), -15.0);
    // Compared as text: a bound that need not move keeps its very spelling, "0.0" and not "0".
    EXPECT_EQ("0.0", HeaderValue(merged.text, "$EXTMIN", 20));
    EXPECT_EQ("100.0", HeaderValue(merged.text, "$EXTMAX", 10));
    EXPECT_GT(std::stod(HeaderValue(merged.text, "$EXTMAX", 20)), 70.0);
}

// An X range from 1e+20 to -1e+20 is upside down, the usual mark of extents never worked out. The
// merge must not take these numbers as bounds, or the new entities would be lost in them.
TEST(MergeHeader, ExtentsAFileLeftUnknownGrowFromTheDrawingAsRead) {
    Groups groups = R2000("AC1015", "ANSI_1252", "50");
    for (auto& [code, value] : groups) {
        if (value == "100.0" || value == "60.0") value = "-1e+20";
        if (code == 10 && value == "0.0") value = "1e+20";
    }
    simhost::CreatedEntities created = simhost::CreatedEntitiesOf(FinishedScene());
    // The drawing as read spans X from -50 to 300 and Y from -40 to 200. These bounds reach
    // further than the new entities, so they must turn up in the header as they are: -50, 300 and
    // 200.
    created.drawingExtents.Include(-50.0, -40.0);
    created.drawingExtents.Include(300.0, 200.0);
    const simhost::MergedDxf merged = simhost::MergeIntoDxf(DxfText(groups), created);
    EXPECT_EQ("-50", HeaderValue(merged.text, "$EXTMIN", 10));
    EXPECT_EQ("300", HeaderValue(merged.text, "$EXTMAX", 10));
    EXPECT_EQ("200", HeaderValue(merged.text, "$EXTMAX", 20));
}

// Past a stray ENDSEC other readers see no header: its values stay as they are, $HANDSEED too.
TEST(MergeHeader, ValuesPastAStrayEndsecInTheHeaderAreLeftAlone) {
    const std::string input = DxfText(WithStrayEndsec(R2000("AC1015", "ANSI_1252", "50")));
    const simhost::MergedDxf merged =
        simhost::MergeIntoDxf(input, simhost::CreatedEntitiesOf(FinishedScene()));
    ASSERT_TRUE(merged.merged);
    // Cuts out the text from $EXTMIN up to the next ENDSEC, the header values that lie past the
    // stray one. The cut must be equal before and after the merge.
    const auto headerRest = [](const std::string& text) {
        const size_t from = text.find("$EXTMIN");
        return text.substr(from, text.find("ENDSEC", from) - from);
    };
    EXPECT_EQ(headerRest(input), headerRest(merged.text));
    // $HANDSEED (50) is among them, left as it is, but the new handles lie above it.
    for (const Record& record : NewRecords(input, merged.text)) {
        if (record.Has(5) && record.type != "TABLE") {
            // Handles are hexadecimal, hence base 16: "50" is 80, and the lowest handle that
            // passes is 51.
            EXPECT_GT(std::stoull(record.Value(5), nullptr, 16), 0x50u) << record.type;
        }
    }
}

// A file of a header alone, without EOF and without its last line's end, or with a blank
// last line: the sections it lacks follow its last group, each line whole.
TEST(MergeSections, AFileThatEndsWithoutEofGetsTheSectionsAfterItsLastGroup) {
    const std::string header = DxfText(R12Header(false));
    // The first input loses its final line end, so its last value runs to the end of the text. The
    // second gains a line of one blank, which has no line end either and is no group.
    for (const std::string& input : {header.substr(0, header.size() - 1), header + " "}) {
        const simhost::MergedDxf merged =
            simhost::MergeIntoDxf(input, simhost::CreatedEntitiesOf(FinishedScene()));
        ASSERT_TRUE(merged.merged) << merged.refusal;
        // Compared with its last line ended, which the insertion after it needs.
        ExpectOnlyInsertions(input.back() == '\n' || input.back() == ' ' ? input : input + "\n", merged.text);
        const dxfreader::ReadResult read = dxfreader::ReadDxf(merged.text, "out.dxf");
        ASSERT_EQ(dxfreader::ReadStatus::Read, read.status) << read.message;
        EXPECT_EQ(5u, read.drawing.entities.size());  // each dimension's leader and value, the figure
        std::vector<std::string> sections;
        // Only the header was there, so the other three names show both that the sections were
        // added and that they stand in the standard order.
        for (const Record& record : RecordsOf(merged.text)) {
            if (record.type == "SECTION") sections.push_back(record.section);
        }
        EXPECT_EQ((std::vector<std::string>{"HEADER", "TABLES", "BLOCKS", "ENTITIES"}), sections);
    }
}

// Readers stop at EOF: a section after it, and bytes that are no groups, are no part of the
// drawing, and the new entities go before EOF.
TEST(MergeSections, WhatFollowsEofIsLeftAsItIs) {
    const std::string input =
        DxfText(Joined({R12Header(false), Eof(), R12Entities(false), Eof()})) + "trailing bytes\n";
    const simhost::MergedDxf merged =
        simhost::MergeIntoDxf(input, simhost::CreatedEntitiesOf(FinishedScene()));
    ASSERT_TRUE(merged.merged) << merged.refusal;
    ExpectOnlyInsertions(input, merged.text);
    // Finds the first EOF of the output. If the new entities had been put before the second one,
    // the text from here on would differ from the input's.
    const size_t eof = merged.text.find("EOF\n");
    ASSERT_NE(std::string::npos, eof);
    EXPECT_EQ(input.substr(input.find("EOF\n")), merged.text.substr(eof));
    const dxfreader::ReadResult read = dxfreader::ReadDxf(merged.text, "out.dxf");
    ASSERT_EQ(dxfreader::ReadStatus::Read, read.status) << read.message;
    // The ENTITIES section behind the first EOF adds nothing to the count: two leaders, two values
    // and the figure.
    EXPECT_EQ(5u, read.drawing.entities.size());
}

// A section of a name of no standard place is passed: the sections a merge adds go by the
// standard ones.
TEST(MergeSections, ASectionOfAnotherNameIsNoPlaceToGoBy) {
    const Groups other = {{0, "SECTION"}, {2, "MYDATA"}, {999, "kept"}, {0, "ENDSEC"}};
    const std::string input = DxfText(Joined({other, R12Entities(false), Eof()}));
    const simhost::MergedDxf merged =
        simhost::MergeIntoDxf(input, simhost::CreatedEntitiesOf(FinishedScene()));
    ASSERT_TRUE(merged.merged) << merged.refusal;
    ExpectOnlyInsertions(input, merged.text);
    std::vector<std::string> sections;
    for (const Record& record : RecordsOf(merged.text)) {
        if (record.type == "SECTION") sections.push_back(record.section);
    }
    // TABLES and BLOCKS are missing from the input and must go before ENTITIES. MYDATA stays
    // first, and nothing is placed by it.
    EXPECT_EQ((std::vector<std::string>{"MYDATA", "TABLES", "BLOCKS", "ENTITIES"}), sections);
}

// Shape indication alone: its figure and its layer, no style a dimension would need.
TEST(MergeSections, FiguresAloneBringOnlyTheirLayer) {
    simhost::DrawingScene scene = FinishedScene();
    // Cleared before CreatedEntitiesOf runs, since the layers and styles to create are worked out
    // from the scene.
    scene.dimensions.clear();
    const std::string input = DxfText(Joined({R12Header(true), R12Tables(true), R12Entities(true), Eof()}));
    const simhost::MergedDxf merged = simhost::MergeIntoDxf(input, simhost::CreatedEntitiesOf(scene));
    ASSERT_TRUE(merged.merged);
    ExpectOnlyInsertions(input, merged.text);
    std::vector<std::string> types;
    for (const Record& record : NewRecords(input, merged.text)) {
        // Differences in the header are values the merge may change, not new records, and would
        // only blur the list.
        if (record.type != "HEADER" && record.section != "HEADER") types.push_back(record.type);
    }
    EXPECT_EQ((std::vector<std::string>{"TABLE", "LAYER", "POLYLINE", "VERTEX", "VERTEX", "VERTEX", "VERTEX",
                                        "SEQEND"}),
              types);
}

// The seed says 3 although handles up to 41 (hexadecimal) are in use. A merge that trusted it
// would give out handles twice, so it has to look at the handles themselves and raise the seed
// past them too.
TEST(MergeHeader, NewHandlesLieAboveEveryHandleWhenTheHandseedIsTooSmall) {
    const std::string input = DxfText(R2000("AC1015", "ANSI_1252", "3"));
    const simhost::MergedDxf merged =
        simhost::MergeIntoDxf(input, simhost::CreatedEntitiesOf(FinishedScene()));
    ASSERT_TRUE(merged.merged);
    for (const Record& record : NewRecords(input, merged.text)) {
        if (record.Has(5) && record.type != "TABLE") {
            EXPECT_GT(std::stoull(record.Value(5), nullptr, 16), 0x41u);
        }
    }
    EXPECT_GT(std::stoull(HeaderValue(merged.text, "$HANDSEED", 5), nullptr, 16), 0x41u);
}

// A new layer named in Korean, in each release's encoding.
std::string MergedWithKoreanLayer(const std::string& release, const std::string& codePage) {
    simhost::CreatedEntities created = simhost::CreatedEntitiesOf(FinishedScene());
    const std::string name = "치수";
    // The layer and everything that names it are renamed together: the dimensions, the entities in
    // their blocks and the free entities. Otherwise some would still point to layer "3", which is
    // no longer created.
    for (simhost::DxfLayer& layer : created.layers) {
        if (layer.name == "3") layer.name = name;
    }
    for (simhost::DxfDimension& dimension : created.dimensions) {
        dimension.layer = name;
        for (simhost::DxfEntity& entity : dimension.block) entity.layer = name;
    }
    for (simhost::DxfEntity& entity : created.entities) entity.layer = name;
    const simhost::MergedDxf merged = simhost::MergeIntoDxf(DxfText(R2000(release, codePage, "50")), created);
    // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and can't
    // be used in a function that returns a string.
    EXPECT_TRUE(merged.merged);
    return merged.text;
}

// \U+XXXX for each character, the code points worked out from the UTF-8 bytes here.
std::string Escaped(const std::string& utf8) {
    std::string out;
    // Steps by three bytes, so it works only for text whose characters all take three bytes in
    // UTF-8, as Hangul does. An ASCII letter in the name would throw the steps out.
    for (size_t i = 0; i < utf8.size(); i += 3) {
        // The first byte gives 4 bits, the other two 6 each. For 치, bytes EC B9 98: C << 12 is
        // C000, 39 << 6 is E40, and 18 is added, which makes CE58 and the escape \U+CE58.
        const unsigned point = (static_cast<unsigned char>(utf8[i]) & 0x0F) << 12 |
                               (static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6 |
                               (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
        char escape[10];
        std::snprintf(escape, sizeof escape, "\\U+%04X", point);
        out += escape;
    }
    return out;
}

TEST(MergeTexts, InTheFilesOwnCodePageEscapedWhereItLacksTheCharacter) {
    const std::string korean = MergedWithKoreanLayer("AC1015", "ANSI_949");
    // The line ends on both sides make sure that the name is the whole value and not a part of
    // another text.
    EXPECT_NE(std::string::npos, korean.find("\n" + Cp949("치수") + "\n"));
    EXPECT_EQ(std::string::npos, korean.find("\\U+"));
    const std::string western = MergedWithKoreanLayer("AC1015", "ANSI_1252");
    EXPECT_NE(std::string::npos, western.find("\n" + Escaped("치수") + "\n"));
    // From AC1021 on the text is UTF-8 whatever code page the header names, so the name stands
    // unescaped even under ANSI_1252.
    const std::string utf8 = MergedWithKoreanLayer("AC1021", "ANSI_1252");
    EXPECT_NE(std::string::npos, utf8.find("\n치수\n"));
    EXPECT_EQ(std::string::npos, utf8.find("\\U+"));
}

TEST(MergeBlocks, NewBlockNamesFollowTheFilesOwnDimensionBlocks) {
    Groups groups = R2000("AC1015", "ANSI_1252", "50");
    // An existing dimension's block record *D7 (its block left out: only the name counts).
    for (size_t i = 0; i < groups.size(); ++i) {
        // The code 100 group just before it tells the block record's name from other places where
        // *Paper_Space stands. The new record is inserted right behind that name.
        if (groups[i].second == "*Paper_Space" && groups[i].first == 2 && groups[i - 1].first == 100) {
            groups.insert(groups.begin() + static_cast<long>(i) + 1, {{0, "BLOCK_RECORD"},
                                                                      {5, "30"},
                                                                      {330, "4"},
                                                                      {100, "AcDbSymbolTableRecord"},
                                                                      {100, "AcDbBlockTableRecord"},
                                                                      {2, "*d7"}});
            break;
        }
    }
    const std::string input = DxfText(groups);
    const simhost::MergedDxf merged =
        simhost::MergeIntoDxf(input, simhost::CreatedEntitiesOf(FinishedScene()));
    ASSERT_TRUE(merged.merged);
    std::vector<std::string> names;
    for (const Record& record : NewRecords(input, merged.text)) {
        if (record.type == "DIMENSION") names.push_back(record.Value(2));
    }
    // The existing name is spelled *d7 in lower case and must count all the same, so the numbers
    // go on at 8.
    EXPECT_EQ((std::vector<std::string>{"*D8", "*D9"}), names);
}

// What a check found, its failures caught rather than counted.
std::string FailuresOf(const std::function<void()>& check) {
    ::testing::TestPartResultArray results;
    {
        // Failures go to results only while the reporter lives. The inner braces end it before the
        // messages are read, so that later failures count for the test again.
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check();
    }
    std::string messages;
    // No failure leaves the string empty, which is what the test below takes as a pass.
    for (int i = 0; i < results.size(); ++i) messages += results.GetTestPartResult(i).message();
    return messages;
}

// The checks themselves see what they are for: a byte changed outside the values a merge
// may change, a handle given twice; and nothing in a merge as it is.
TEST(MergeChecks, SeeAChangedByteAndAHandleGivenTwice) {
    const std::string input = DxfText(R2000("AC1015", "ANSI_1252", "50"));
    const std::string merged = simhost::MergeIntoDxf(input, simhost::CreatedEntitiesOf(FinishedScene())).text;
    EXPECT_EQ("", FailuresOf([&] {
                  ExpectOnlyInsertions(input, merged);
                  ExpectHandlesNew(input, merged);
              }));
    std::string radius = merged;
    radius.replace(radius.find("\n 40\n3.0\n"), 10, "\n 40\n3.5\n");
    EXPECT_NE(std::string::npos, FailuresOf([&] { ExpectOnlyInsertions(input, radius); }).find("changed"));
    std::string twice = merged;
    // "DIMENSION", its line end, "  5" and another line end make 9 + 1 + 3 + 1 = 14 characters, so
    // this is where the handle's first digit stands.
    const size_t handle = twice.find("DIMENSION\n  5\n") + 14;
    twice.replace(handle, twice.find('\n', handle) - handle, "20");  // the circle's
    EXPECT_NE(std::string::npos, FailuresOf([&] { ExpectHandlesNew(input, twice); }).find("used twice"));
}

// An input that must be refused, with the part of the message that has to appear. It is searched
// for inside the refusal, so the words around it may change freely.
struct RefusedCase {
    const char* name;
    std::string input;
    const char* why;
};

std::vector<RefusedCase> RefusedCases() {
    const Groups header = R2000Header("AC1015", "ANSI_1252", "50");
    Groups layersOnly = R2000Tables("HOLES");
    layersOnly.resize(28);  // the LAYER table alone
    layersOnly.push_back({0, "ENDSEC"});
    Groups badHandle = R2000Entities("HOLES", "NOTE");
    // Relies on the fixture's order of groups: number 3 must be a handle. G is no hexadecimal
    // digit, so 2G can't be read as one.
    badHandle[3].second = "2G";
    return {
        {"NoModelSpaceRecord",
         DxfText(Joined({header, layersOnly, R2000Blocks(), R2000Entities("HOLES", "NOTE"), Eof()})),
         "it has no block record of the model space"},
        {"NoBlocksSection",
         DxfText(Joined({header, R2000Tables("HOLES"), R2000Entities("HOLES", "NOTE"), Eof()})),
         "it has no BLOCKS section"},
        {"TwoEntitiesSections",
         DxfText(Joined({header, R2000Tables("HOLES"), R2000Blocks(), R2000Entities("HOLES", "NOTE"),
                         R2000Entities("HOLES", "NOTE"), Eof()})),
         "it has two ENTITIES sections"},
        {"HandleNoNumber", DxfText(Joined({header, R2000Tables("HOLES"), R2000Blocks(), badHandle, Eof()})),
         "the handle 2G is no hexadecimal number"},
        {"UnknownRelease", DxfText(R2000("ACXXXX", "ANSI_1252", "50")),
         "its release ACXXXX ($ACADVER) is not known"},
        {"EntitiesWithoutEnd",
         DxfText(Joined({R12Header(false), {{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}}})),
         "the ENTITIES section has no ENDSEC"},
    };
}

class MergeRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// A refusal must leave no half-made text behind, and MergeRefusal must give the same words as the
// merge itself, so that a caller can ask beforehand.
TEST_P(MergeRefusedTest, SaysWhyAndWritesNothing) {
    const RefusedCase& file = GetParam();
    const simhost::MergedDxf merged =
        simhost::MergeIntoDxf(file.input, simhost::CreatedEntitiesOf(FinishedScene()));
    EXPECT_FALSE(merged.merged);
    EXPECT_EQ("", merged.text);
    EXPECT_NE(std::string::npos, merged.refusal.find(file.why)) << merged.refusal;
    EXPECT_EQ(merged.refusal, simhost::MergeRefusal(file.input));
}

INSTANTIATE_TEST_SUITE_P(Files, MergeRefusedTest, ::testing::ValuesIn(RefusedCases()),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace merge_test

// The DXF file of the finished drawing, read back group by group.
#include "simhost/core/SimHost.h"
#include "simhost/dxfwriter/DxfEntities.h"
#include "simhost/dxfwriter/DxfWriter.h"
#include "simhost/dxfwriter/GroupWriter.h"
#include "simhost/scene/SceneBuilder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// DXF text puts a group's code on one line and its value on the next. The value stays as text, so
// that the tests can compare exact spellings; they convert it to a number where they need one.
struct Group {
    int code = 0;
    std::string value;
};

// One entity, table entry or object: its 0 group and everything up to the next.
struct Record {
    std::string type;
    // The name that followed the last SECTION group. It tells apart entities of one type, such as
    // a LINE in ENTITIES from a LINE inside a block in BLOCKS.
    std::string section;
    // In file order, with repeated codes kept, because vertices, names and subclass markers repeat
    // a code and their order matters.
    std::vector<Group> groups;

    std::string Value(int code, size_t nth = 0) const {
        for (const Group& group : groups) {
            if (group.code == code && nth-- == 0) return group.value;
        }
        return "<none>";
    }
    std::vector<std::string> Values(int code) const {
        std::vector<std::string> values;
        for (const Group& group : groups) {
            if (group.code == code) values.push_back(group.value);
        }
        return values;
    }
    std::pair<double, double> Point(int code) const {
        return {std::stod(Value(code)), std::stod(Value(code + 10))};
    }
};

// Splits the text into pairs of lines. It relies on every line, the last one too, ending in a
// newline; text that stops inside a pair fails the test and gives the groups read so far.
std::vector<Group> Groups(const std::string& text) {
    std::vector<Group> groups;
    size_t at = 0;
    while (at < text.size()) {
        const size_t codeEnd = text.find('\n', at);
        const size_t valueEnd = text.find('\n', codeEnd + 1);
        // Both results need the check: when codeEnd is npos, codeEnd + 1 wraps to 0 and the second
        // search starts at the top of the text, where it may well find something.
        if (codeEnd == std::string::npos || valueEnd == std::string::npos) {
            ADD_FAILURE() << "a group without its value at byte " << at;
            break;
        }
        // std::stoi skips the blanks that pad a code, so "  0" gives 0 and " 13" gives 13. The
        // value is taken as it stands, blanks included.
        groups.push_back(
            {std::stoi(text.substr(at, codeEnd - at)), text.substr(codeEnd + 1, valueEnd - codeEnd - 1)});
        at = valueEnd + 1;
    }
    return groups;
}

// Starts a new record at each 0 group and gives it the groups that follow. Groups before the first
// 0 group are dropped.
std::vector<Record> Records(const std::vector<Group>& groups) {
    std::vector<Record> records;
    std::string section;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].code == 0) {
            // The name is read one group ahead, so the SECTION record already carries its own
            // section. It stays in force past ENDSEC until the next SECTION, and so the closing
            // EOF counts to the last section.
            if (groups[i].value == "SECTION" && i + 1 < groups.size()) section = groups[i + 1].value;
            records.push_back({groups[i].value, section, {}});
        } else if (!records.empty()) {
            records.back().groups.push_back(groups[i]);
        }
    }
    return records;
}

// The value of a header variable: the group after its 9 group.
std::string HeaderValue(const std::vector<Group>& groups, const std::string& name, size_t nth = 0) {
    // Adding to i, not subtracting from the size, keeps the bound right for a short or empty list.
    // With nth 0 and 1, $EXTMIN gives its x and its y.
    for (size_t i = 0; i + 1 + nth < groups.size(); ++i) {
        if (groups[i].code == 9 && groups[i].value == name) return groups[i + 1 + nth].value;
    }
    return "<none>";
}

// Ranges of codes whose values are floating-point numbers. Flags such as 70, colours (62) and
// handles (5, 105, 330) fall outside them.
bool IsNumberCode(int code) {
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239);
}

class DxfWriterTest : public ::testing::Test {
protected:
    // All tests share the one host instance, so what an earlier test drew must be gone before the
    // next one draws.
    void SetUp() override { Host().Reset(); }
    simhost::SimHost& Host() { return simhost::SimHost::Instance(); }

    // Inside the fixture this name hides the struct Record, which is why the tests write ::Record
    // for the parsed one. The angle is in degrees: 0 measures along X, 90 along Y.
    static AdditionPointRecord Record(double ox, double oy, double mx, double my, double offset,
                                      double angle) {
        AdditionPointRecord record;
        // Fields that the helper does not set reach the host as zero, not as stack garbage.
        std::memset(&record, 0, sizeof record);
        record.originPoint.x = ox;
        record.originPoint.y = oy;
        record.measuredPoint.x = mx;
        record.measuredPoint.y = my;
        record.placementOffset = offset;
        record.angle = angle;
        return record;
    }

    // Returns the host's number for the new dimension, which is above zero on success and is the
    // number that the warnings name.
    int Dimension(int segment, const AdditionPointRecord& record) {
        return RynDimCreateAdditionPoint(segment, &record, 0);
    }

    int Figure(int segment, double x, double y) {
        FigureRecord figure;
        std::memset(&figure, 0, sizeof figure);
        figure.kind = 1;
        figure.x = x;
        figure.y = y;
        return RynFigCreateFigure(segment, &figure);
    }

    // The pointers lead into the caller's vector, which must outlive them and must not grow
    // meanwhile. They keep the file's order.
    static std::vector<const ::Record*> OfType(const std::vector<::Record>& records, const std::string& type,
                                               const std::string& section) {
        std::vector<const ::Record*> found;
        for (const ::Record& record : records) {
            if (record.type == type && record.section == section) found.push_back(&record);
        }
        return found;
    }

    // The entities between a block's BLOCK and its ENDBLK.
    static std::vector<const ::Record*> BlockContents(const std::vector<::Record>& records,
                                                      const std::string& name) {
        // BLOCK and ENDBLK themselves are left out, and an unknown name gives an empty list. Each
        // BLOCK decides afresh whether what follows belongs to the wanted name.
        std::vector<const ::Record*> contents;
        bool inside = false;
        for (const ::Record& record : records) {
            if (record.type == "BLOCK")
                inside = record.Value(2) == name;
            else if (record.type == "ENDBLK")
                inside = false;
            else if (inside)
                contents.push_back(&record);
        }
        return contents;
    }
};

TEST_F(DxfWriterTest, NumbersAreShortestWithAPointAndHandlesUpperCaseHex) {
    // Negative zero loses its sign, and 0.1 + 0.2 needs all 17 digits to read back as the same
    // double, while 0.1-like values stay short.
    const std::pair<double, const char*> numbers[] = {{10, "10"},        {0.5, "0.5"},
                                                      {-3.25, "-3.25"},  {-0.0, "0"},
                                                      {1e300, "1e+300"}, {0.1 + 0.2, "0.30000000000000004"},
                                                      {1e-7, "1e-07"}};
    for (const auto& [value, text] : numbers) EXPECT_EQ(text, simhost::DxfNumber(value)) << text;
    const std::pair<uint32_t, const char*> handles[] = {
        {1, "1"}, {255, "FF"}, {0xABC, "ABC"}, {0x10000, "10000"}};
    for (const auto& [handle, text] : handles) EXPECT_EQ(text, simhost::DxfHandle(handle)) << text;
}

// Under a locale that writes a decimal comma, the DXF still has points. Natively the build
// makes such a locale (OM_TEST_LOCALES), so the machine needs none of its own.
TEST_F(DxfWriterTest, NumbersKeepTheirPointInALocaleWithADecimalComma) {
#if defined(OM_TEST_LOCALES)
    // The C library looks here for locales when setlocale runs, so this has to come before the
    // first attempt to switch.
    setenv("LOCPATH", OM_TEST_LOCALES, 1);
#endif
    // Copied into a string, because later setlocale calls may overwrite the buffer that the
    // returned pointer leads to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    bool comma = false;
    // The same locale goes by different names on different platforms. A name that setlocale
    // accepts is still tried by printing 0.5, since only "0,5" proves the comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "German_Germany.1252", "German"}) {
        if (std::setlocale(LC_ALL, name) == nullptr) continue;
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.1f", 0.5);
        if (std::string(printed) == "0,5") {
            comma = true;
            break;
        }
    }
    if (!comma) {
        // A locale that was accepted but prints a point may still be set here, so the old one
        // comes back before the skip as well.
        std::setlocale(LC_ALL, before.c_str());
        GTEST_SKIP() << "no locale with a decimal comma here";
    }
    Dimension(RynSgmCreateSegment(1, 0), Record(0, 0, 10.5, 20.25, 30.125, 0));
    const std::string text = simhost::DrawingDxf(Host()).text;
    // The locale belongs to the whole process. It is put back once the text is made and before the
    // checks, so that a failing check cannot leave it to later tests.
    std::setlocale(LC_ALL, before.c_str());
#if defined(OM_TEST_LOCALES)
    unsetenv("LOCPATH");
#endif
    EXPECT_EQ("0.5", simhost::DxfNumber(0.5));
    // Codes are padded to three columns, hence the blank before 13 and 23. The point must survive
    // both in the coordinates and in the value text.
    EXPECT_NE(std::string::npos, text.find("\n 13\n10.5\n 23\n20.25\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\n  1\n10.5\n")) << "the value text too";
}

TEST_F(DxfWriterTest, EachOrdinateDimensionIsADimensionEntityWithItsOwnBlock) {
    // Both segments start on layer 3. Only the first moves to 12, after its dimension exists, so
    // the dimension must follow its segment's layer at the time of writing.
    Host().SetCurrentLayer(3);
    const int moved = RynSgmCreateSegment(1, 0);
    const int x = Dimension(moved, Record(1, 2, 11, 32, 40, 0));
    const int stays = RynSgmCreateSegment(1, 0);
    const int y = Dimension(stays, Record(1, 2, 11, 32.5, 5, 90));
    RynSgmChangeLayer(moved, 12);
    ASSERT_GT(x, 0);
    ASSERT_GT(y, 0);
    const simhost::DxfOutput dxf = simhost::DrawingDxf(Host());
    EXPECT_TRUE(dxf.warnings.empty());
    const std::vector<::Record> records = Records(Groups(dxf.text));
    const std::vector<const ::Record*> dimensions = OfType(records, "DIMENSION", "ENTITIES");
    // An assertion that stops the test, because the loop below indexes both dimensions.
    ASSERT_EQ(2u, dimensions.size()) << dxf.text;

    // Worked from the records above: X measures 11 - 1 = 10 and its leader ends at y = 2 + 40 =
    // 42; Y measures 32.5 - 2 = 30.5 and its leader ends at x = 1 - 5 = -4.
    struct Expected {
        // The bits of group 70: 6 for an ordinate dimension, 32 for a block that no other
        // dimension uses, 64 for the X ordinate. That makes 102 for X and 38 for Y.
        int type;
        std::string layer;
        std::pair<double, double> origin, measured, leaderEnd;
        std::string text;
    };
    // X: 6 | 32 | 64, its leader ends at origin y + offset; Y: 6 | 32, at origin x - offset.
    const Expected expected[] = {{102, "12", {1, 2}, {11, 32}, {11, 42}, "10"},
                                 {38, "3", {1, 2}, {11, 32.5}, {-4, 32.5}, "30.5"}};
    std::set<std::string> blocks;
    for (size_t i = 0; i < 2; ++i) {
        const ::Record& dimension = *dimensions[i];
        EXPECT_EQ(std::to_string(expected[i].type), dimension.Value(70));
        EXPECT_EQ(expected[i].layer, dimension.Value(8));
        EXPECT_EQ(expected[i].origin, dimension.Point(10));
        EXPECT_EQ(expected[i].measured, dimension.Point(13));
        EXPECT_EQ(expected[i].leaderEnd, dimension.Point(14));
        EXPECT_EQ(expected[i].text, dimension.Value(1));
        EXPECT_EQ((std::vector<std::string>{"AcDbEntity", "AcDbDimension", "AcDbOrdinateDimension"}),
                  dimension.Values(100));

        const std::string block = dimension.Value(2);
        EXPECT_TRUE(std::regex_match(block, std::regex("\\*D[0-9]+"))) << block;
        // insert reports false for a name already in the set, so two dimensions sharing a block
        // fail here.
        EXPECT_TRUE(blocks.insert(block).second) << "a block of its own: " << block;
        // A multiset keeps duplicates, so the comparison below demands exactly one LINE and one
        // TEXT, in either order.
        std::multiset<std::string> types;
        std::string text;
        for (const ::Record* entity : BlockContents(records, block)) {
            types.insert(entity->type);
            if (entity->type == "TEXT") text = entity->Value(1);
        }
        EXPECT_EQ((std::multiset<std::string>{"LINE", "TEXT"}), types) << block;
        EXPECT_EQ(expected[i].text, text) << "the value, not MTEXT";
        // The block's name must also have its entry in the BLOCK_RECORD table; a block in the
        // BLOCKS section alone does not pass.
        bool recorded = false;
        for (const ::Record* record : OfType(records, "BLOCK_RECORD", "TABLES"))
            recorded |= record->Value(2) == block;
        EXPECT_TRUE(recorded) << block;
    }

    std::set<std::string> layers;
    for (const ::Record* layer : OfType(records, "LAYER", "TABLES")) layers.insert(layer->Value(2));
    EXPECT_EQ((std::set<std::string>{"0", "3", "12"}), layers);
}

TEST_F(DxfWriterTest, TheFileHasTheSectionsTablesAndObjectsThatReadersNeed) {
    Host().SetCurrentLayer(4);
    Dimension(RynSgmCreateSegment(1, 0), Record(0, 0, 10, 20, 30, 0));
    Figure(RynSgmCreateSegment(0, 0), 10, 20);
    DimensionRecord placed;
    std::memset(&placed, 0, sizeof placed);
    // All other fields are zero, so the reference points are (0, 0) and (50, 0), the ends of the
    // dashed line looked for below.
    placed.ref2X = 50;
    Host().PlaceDimension(placed);
    simhost::Sketch sketch;
    sketch.kind = simhost::Sketch::Kind::Circle;
    sketch.x1 = 10;
    sketch.y1 = 20;
    sketch.radius = 3;
    Host().AddSketch(sketch);

    const std::string text = simhost::DrawingDxf(Host()).text;
    const std::vector<Group> groups = Groups(text);
    const std::vector<::Record> records = Records(groups);
    // rfind from position 0 can match at the very start only, which makes this a test of the
    // text's beginning.
    EXPECT_EQ(0u, text.rfind("  0\nSECTION\n  2\nHEADER\n", 0));
    // "  0\nEOF\n" is 8 bytes long, so nothing may follow it.
    EXPECT_EQ(text.size() - 8, text.rfind("  0\nEOF\n"));
    std::vector<std::string> sections;
    for (size_t i = 0; i + 1 < groups.size(); ++i) {
        if (groups[i].code == 0 && groups[i].value == "SECTION") sections.push_back(groups[i + 1].value);
    }
    EXPECT_EQ((std::vector<std::string>{"HEADER", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}), sections);
    EXPECT_EQ("AC1015", HeaderValue(groups, "$ACADVER"));
    // The two variables must agree: 4 is millimetres, and 1 chooses metric patterns and line
    // types.
    EXPECT_EQ("4", HeaderValue(groups, "$INSUNITS"));
    EXPECT_EQ("1", HeaderValue(groups, "$MEASUREMENT"));
    // The DXF variables for drawing times begin with $TD. A clock value would also break the
    // comparison of two runs at the end of this test.
    EXPECT_EQ(std::string::npos, text.find("$TD")) << "no dates or times";

    // Handles: unique, upper-case hex, below $HANDSEED; every owner is one of them.
    std::set<std::string> handles;
    unsigned long highest = 0;
    for (const ::Record& record : records) {
        if (record.section == "HEADER") continue;  // $HANDSEED's value is a 5 group too
        for (const Group& group : record.groups) {
            // A handle stands under 5, or under 105 in the DIMSTYLE record. Both kinds go into one
            // set, because they share one number space.
            if (group.code != 5 && group.code != 105) continue;
            EXPECT_TRUE(std::regex_match(group.value, std::regex("[0-9A-F]+"))) << group.value;
            EXPECT_TRUE(handles.insert(group.value).second) << "used twice: " << group.value;
            highest = std::max(highest, std::stoul(group.value, nullptr, 16));
        }
    }
    // $HANDSEED is the next handle that a program may give out, so it has to lie above all those
    // in use.
    EXPECT_GT(std::stoul(HeaderValue(groups, "$HANDSEED"), nullptr, 16), highest);
    // A second pass, because an owner may stand later in the file than what it owns. "0" means
    // that there is no owner.
    for (const ::Record& record : records) {
        for (const std::string& owner : record.Values(330))
            EXPECT_TRUE(owner == "0" || handles.count(owner) == 1) << record.type << " owned by " << owner;
    }

    // Every table: its handle, owned by nobody, AcDbSymbolTable; the DIMSTYLE record's
    // handle under 105.
    std::set<std::string> tables;
    for (const ::Record* table : OfType(records, "TABLE", "TABLES")) {
        tables.insert(table->Value(2));
        EXPECT_NE("<none>", table->Value(5)) << table->Value(2);
        EXPECT_EQ("0", table->Value(330)) << table->Value(2);
        EXPECT_EQ("AcDbSymbolTable", table->Value(100)) << table->Value(2);
    }
    EXPECT_EQ((std::set<std::string>{"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE",
                                     "BLOCK_RECORD"}),
              tables);
    const std::vector<const ::Record*> styles = OfType(records, "DIMSTYLE", "TABLES");
    ASSERT_EQ(1u, styles.size());
    EXPECT_NE("<none>", styles[0]->Value(105));
    EXPECT_EQ("<none>", styles[0]->Value(5));
    std::set<std::string> spaces;
    for (const ::Record* record : OfType(records, "BLOCK_RECORD", "TABLES")) spaces.insert(record->Value(2));
    // One ordinate dimension gives one anonymous block, *D1. The figure, the sketch and the placed
    // dimension are drawn without blocks.
    EXPECT_EQ((std::set<std::string>{"*Model_Space", "*Paper_Space", "*D1"}), spaces);

    // The root dictionary first, with the group dictionary.
    const std::vector<const ::Record*> dictionaries = OfType(records, "DICTIONARY", "OBJECTS");
    ASSERT_FALSE(dictionaries.empty());
    EXPECT_EQ("0", dictionaries[0]->Value(330));
    const std::vector<std::string> names = dictionaries[0]->Values(3);
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "ACAD_GROUP"));

    // The other things drawn: the sketch circle, the figure's diamond on its layer, the
    // placed dimension dashed between its reference points.
    bool circle = false, diamond = false, dashed = false;
    for (const ::Record* entity : OfType(records, "CIRCLE", "ENTITIES"))
        circle |= entity->Value(8) == "sketch" && entity->Point(10) == std::pair(10.0, 20.0) &&
                  entity->Value(40) == "3";
    for (const ::Record* entity : OfType(records, "LWPOLYLINE", "ENTITIES")) {
        // A polyline repeats groups 10 and 20 for each vertex, so all of them are read. Four
        // vertices whose mean is (10, 20), with the closed flag 1 in group 70, make the diamond.
        const std::vector<std::string> xs = entity->Values(10), ys = entity->Values(20);
        double sumX = 0, sumY = 0;
        for (size_t i = 0; i < xs.size(); ++i) sumX += std::stod(xs[i]), sumY += std::stod(ys[i]);
        diamond |= entity->Value(8) == "4" && entity->Value(70) == "1" && xs.size() == 4 &&
                   std::fabs(sumX / 4 - 10) < 1e-9 && std::fabs(sumY / 4 - 20) < 1e-9;
    }
    for (const ::Record* entity : OfType(records, "LINE", "ENTITIES"))
        dashed |= entity->Value(6) == "DASHED" && entity->Point(10) == std::pair(0.0, 0.0) &&
                  entity->Point(11) == std::pair(50.0, 0.0);
    EXPECT_TRUE(circle) << text;
    EXPECT_TRUE(diamond) << text;
    EXPECT_TRUE(dashed) << text;
    // An entity names its line type in group 6, and that name has to be defined in the LTYPE
    // table.
    bool lineType = false;
    for (const ::Record* record : OfType(records, "LTYPE", "TABLES"))
        lineType |= record->Value(2) == "DASHED";
    EXPECT_TRUE(lineType);

    // The extents take in every point.
    const double minX = std::stod(HeaderValue(groups, "$EXTMIN", 0)),
                 minY = std::stod(HeaderValue(groups, "$EXTMIN", 1));
    const double maxX = std::stod(HeaderValue(groups, "$EXTMAX", 0)),
                 maxY = std::stod(HeaderValue(groups, "$EXTMAX", 1));
    for (const ::Record& record : records) {
        // Blocks count as well, since the leaders and value texts of the ordinate dimensions stand
        // there and not in ENTITIES.
        if (record.section != "ENTITIES" && record.section != "BLOCKS") continue;
        const std::vector<std::string> xs = record.Values(10), ys = record.Values(20);
        for (size_t i = 0; i < xs.size(); ++i) {
            EXPECT_GE(std::stod(xs[i]), minX) << record.type;
            EXPECT_LE(std::stod(xs[i]), maxX) << record.type;
            EXPECT_GE(std::stod(ys[i]), minY) << record.type;
            EXPECT_LE(std::stod(ys[i]), maxY) << record.type;
        }
    }
    EXPECT_EQ(text, simhost::DrawingDxf(Host()).text) << "the same bytes each time";
}

TEST_F(DxfWriterTest, WhatIsNotFiniteOrBeyondTheDrawableRangeIsLeftOutWithAWarning) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const int segment = RynSgmCreateSegment(1, 0);
    const int kept = Dimension(segment, Record(0, 0, 10, 20, 30, 0));
    const int notANumber = Dimension(segment, Record(0, 0, kNaN, 20, 30, 0));
    const int endless = Dimension(segment, Record(0, 0, 10, 20, kInf, 90));
    const int overflowing = Dimension(segment, Record(0, 1e308, 10, 20, 1e308, 0));  // row at 2e308
    // 1e308 - (-1e308) overflows to infinity although each coordinate is finite, so the measured
    // value needs its own check.
    const int huge = Dimension(segment, Record(-1e308, 0, 1e308, 20, 30, 0));  // finite, its value is not
    const int farRow = Dimension(segment, Record(0, 0, 10, 20, -2e12, 0));     // finite, beyond 1e12
    // The limit of 1e12 includes its end and applies to the coordinates, not to the value: 1e12 -
    // (-1e12) is 2e12, and the dimension still stays.
    const int edge = Dimension(segment, Record(-1e12, 0, 1e12, 20, 30, 0));    // on the edge: kept
    const int figure = Figure(RynSgmCreateSegment(0, 0), kInf, 0);
    const int farFigure = Figure(RynSgmCreateSegment(0, 0), 0, -3e12);
    simhost::Sketch sketch;
    // The sketch keeps its default kind, a line; the coordinates not set here are zero, as the
    // warning's (nan, 0) to (5, 0) shows.
    sketch.x1 = kNaN;
    sketch.x2 = 5;
    Host().AddSketch(sketch);
    simhost::Sketch wide;
    wide.kind = simhost::Sketch::Kind::Circle;
    wide.radius = 1e13;
    Host().AddSketch(wide);

    const simhost::DxfOutput dxf = simhost::DrawingDxf(Host());
    const std::vector<::Record> records = Records(Groups(dxf.text));
    // The dimensions are told apart by their value texts: "10" is the ordinary one and
    // "2000000000000" the one on the edge.
    std::set<std::string> drawn;
    for (const ::Record* dimension : OfType(records, "DIMENSION", "ENTITIES"))
        drawn.insert(dimension->Value(1));
    EXPECT_EQ((std::set<std::string>{"10", "2000000000000"}), drawn)
        << "dimensions " << kept << " and " << edge;
    std::set<std::pair<double, double>> circles;  // the origins' marks, none beyond the range
    for (const ::Record* circle : OfType(records, "CIRCLE", "ENTITIES")) circles.insert(circle->Point(10));
    EXPECT_EQ((std::set<std::pair<double, double>>{{0, 0}, {-1e12, 0}}), circles);
    EXPECT_TRUE(OfType(records, "LWPOLYLINE", "ENTITIES").empty()) << "no figure";

    // Joined into one text, so that the searches below do not depend on the order of the warnings.
    std::string all;
    for (const std::string& warning : dxf.warnings) all += warning + "\n";
    // Five dimensions, two figures and two sketches are left out, one warning each.
    ASSERT_EQ(9u, dxf.warnings.size()) << all;
    // The blank after the number keeps, say, dimension 1 from being found in a warning about
    // dimension 12.
    for (const int left : {notANumber, endless, overflowing, huge, farRow})
        EXPECT_NE(std::string::npos, all.find("dimension " + std::to_string(left) + " ")) << left;
    EXPECT_NE(std::string::npos, all.find("figure " + std::to_string(figure) + " at (inf, 0)"));
    EXPECT_NE(std::string::npos, all.find("figure " + std::to_string(farFigure) + " at (0, -3e+12)"));
    EXPECT_NE(std::string::npos, all.find("the sketch line from (nan, 0) to (5, 0)"));
    EXPECT_NE(std::string::npos, all.find("the sketch circle around (0, 0) of radius 1e+13"));
    for (const std::string& warning : dxf.warnings)
        EXPECT_NE(std::string::npos, warning.find(" is left out of the drawing: ")) << warning;
    EXPECT_EQ(simhost::BuildDrawingScene(Host()).leftOut, dxf.warnings) << "the scene's, as the SVG's";

    for (const ::Record& record : records) {
        for (const Group& group : record.groups) {
            if (!IsNumberCode(group.code)) continue;
            // std::stod stops at the first character it cannot use, so the count must equal the
            // whole length. It also accepts "inf" and "nan", which is why the value is tested for
            // being finite as well.
            size_t used = 0;
            const double value = std::stod(group.value, &used);
            EXPECT_EQ(group.value.size(), used) << record.type << " " << group.code << " " << group.value;
            EXPECT_TRUE(std::isfinite(value)) << record.type << " " << group.code << " " << group.value;
        }
    }
}

// At 45 degrees neither X nor Y is measured. A plain line from the origin to the measured point
// and the text "angle 45" stand directly in ENTITIES, on the segment's layer.
TEST_F(DxfWriterTest, ADimensionAtAnotherAngleIsDrawnButIsNoOrdinateDimension) {
    Host().SetCurrentLayer(2);
    Dimension(RynSgmCreateSegment(1, 0), Record(0, 0, 10, 20, 30, 45));
    const std::vector<::Record> records = Records(Groups(simhost::DrawingDxf(Host()).text));
    EXPECT_TRUE(OfType(records, "DIMENSION", "ENTITIES").empty());
    bool line = false, text = false;
    for (const ::Record* entity : OfType(records, "LINE", "ENTITIES"))
        line |= entity->Value(8) == "2" && entity->Point(10) == std::pair(0.0, 0.0) &&
                entity->Point(11) == std::pair(10.0, 20.0);
    for (const ::Record* entity : OfType(records, "TEXT", "ENTITIES"))
        text |= entity->Value(8) == "2" && entity->Value(1) == "angle 45";
    EXPECT_TRUE(line);
    EXPECT_TRUE(text);
}

// The DXF draws the scene's marks at the scene's sizes, a picture unit being 1 / scale
// drawing units, in the scene's colours, and each label where the scene places it, with
// y turned up.
TEST_F(DxfWriterTest, TheMarksLabelsAndColoursAreTheScenesStyleInDrawingUnits) {
    const int segment = RynSgmCreateSegment(1, 0);
    Dimension(segment, Record(0, 0, 40, 10, 30, 0));   // X: row end (40, 30), its label reads up from there
    Dimension(segment, Record(0, 0, 40, 10, 20, 90));  // Y: row end (-20, 10), its label ends there
    Figure(segment, 20, 20);
    DimensionRecord placed;
    std::memset(&placed, 0, sizeof placed);
    placed.ref1X = 10;
    placed.ref2X = 30;
    placed.ref2Y = 20;
    Host().PlaceDimension(placed);
    simhost::Sketch sketch;
    sketch.x2 = 50;
    Host().AddSketch(sketch);
    using namespace simhost;
    // Taken after the last thing is drawn, because the scale follows from the bounds of the whole
    // scene. A scale of 4 would give a unit of 0.25, so a mark of 2 picture units would be 0.5 in
    // the drawing.
    const double unit = 1 / ViewOf(BuildDrawingScene(Host()).bounds).scale;
    const std::vector<::Record> records = Records(Groups(DrawingDxf(Host()).text));

    std::map<std::string, std::string> layerColours;
    // Group 62 is the layer's colour index. A layer missing from the file gives an empty text in
    // the map, which matches no index.
    for (const ::Record* layer : OfType(records, "LAYER", "TABLES"))
        layerColours[layer->Value(2)] = layer->Value(62);
    EXPECT_EQ(std::to_string(kSketchColour.colourIndex), layerColours["sketch"]);
    EXPECT_EQ(std::to_string(kPlacedColour.colourIndex), layerColours["placed"]);
    for (const ::Record* linetype : OfType(records, "LTYPE", "TABLES")) {
        if (linetype->Value(2) != "DASHED") continue;
        // The first 49 group is the dash; the second is the gap, which a line type writes as a
        // negative length.
        EXPECT_DOUBLE_EQ(kPlacedDash * unit, std::stod(linetype->Value(49)));
        EXPECT_DOUBLE_EQ(-kPlacedGap * unit, std::stod(linetype->Value(49, 1)));
    }

    // The origin's ring and cross, in its colour.
    std::vector<std::pair<double, double>> rings;
    for (const ::Record* circle : OfType(records, "CIRCLE", "ENTITIES")) {
        if (circle->Value(8) == "0") {
            EXPECT_DOUBLE_EQ(kOriginRadius * unit, std::stod(circle->Value(40)));
            EXPECT_EQ(std::to_string(kOriginColour.colourIndex), circle->Value(62));
        } else if (circle->Value(8) == kPlacedLayer) {
            EXPECT_DOUBLE_EQ(kPlacedMarkRadius * unit, std::stod(circle->Value(40)));
        }
        rings.push_back(circle->Point(10));
    }
    EXPECT_EQ((std::vector<std::pair<double, double>>{{10, 0}, {30, 20}, {0, 0}}), rings);
    const double cross = kOriginCrossHalf * unit;
    std::set<std::vector<double>> arms;
    for (const ::Record* line : OfType(records, "LINE", "ENTITIES")) {
        // In ENTITIES, layer 0 holds just the two arms of the cross as lines, since the leaders
        // are inside the blocks. With the origin at zero the arm ends are exactly plus and minus
        // cross, so no tolerance is needed.
        if (line->Value(8) != "0") continue;
        EXPECT_EQ(std::to_string(kOriginColour.colourIndex), line->Value(62));
        arms.insert(
            {line->Point(10).first, line->Point(10).second, line->Point(11).first, line->Point(11).second});
    }
    EXPECT_EQ((std::set<std::vector<double>>{{-cross, 0, cross, 0}, {0, -cross, 0, cross}}), arms);

    const std::vector<const ::Record*> figures = OfType(records, "LWPOLYLINE", "ENTITIES");
    ASSERT_EQ(1u, figures.size());
    // The first vertex is the right-hand corner and the second the top one, so the half diagonal
    // is added to x in the first and to y in the second.
    EXPECT_DOUBLE_EQ(20 + kFigureHalfDiagonal * unit, std::stod(figures[0]->Value(10)));
    EXPECT_DOUBLE_EQ(20 + kFigureHalfDiagonal * unit, std::stod(figures[0]->Value(20, 1)));

    // The values in the dimensions' blocks, as tall as the picture's capitals.
    std::vector<const ::Record*> values;
    for (const ::Record* dimension : OfType(records, "DIMENSION", "ENTITIES")) {
        for (const ::Record* entity : BlockContents(records, dimension->Value(2))) {
            if (entity->type == "TEXT") values.push_back(entity);
        }
    }
    // In the order of creation, X before Y, which the indexes below rely on.
    ASSERT_EQ(2u, values.size());
    for (const ::Record* value : values)
        EXPECT_DOUBLE_EQ(kValueCapitalHeight * unit, std::stod(value->Value(40)));
    EXPECT_EQ("40", values[0]->Value(1));
    EXPECT_EQ("90", values[0]->Value(50)) << "reads upwards";
    // The text runs upwards, so the gap beside the leader is added to x and the gap beyond the
    // row's end to y.
    EXPECT_DOUBLE_EQ(40 + kLabelBesideLeader * unit, values[0]->Point(10).first);
    EXPECT_DOUBLE_EQ(30 + kLabelBeyondRow * unit, values[0]->Point(10).second);
    EXPECT_EQ("10", values[1]->Value(1));
    EXPECT_EQ("2", values[1]->Value(72)) << "it ends at its anchor";
    // A right-aligned text (72 is 2) is placed by its second point, groups 11 and 21, so the
    // anchor is read there. The row runs to the left, hence both gaps are subtracted.
    EXPECT_DOUBLE_EQ(-20 - kLabelBeyondRow * unit, values[1]->Point(11).first);
    EXPECT_DOUBLE_EQ(10 - kLabelBesideLeader * unit, values[1]->Point(11).second);
}

}  // namespace

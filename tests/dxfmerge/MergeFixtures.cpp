/*
 * Builds DXF files by hand as lists of code and value pairs, one function for each section, and
 * the scene whose dimensions a merge writes into them. Joined strings the sections together,
 * WithComments and WithStrayEndsec alter the finished list, and DxfText turns it into text last;
 * FileCases combines these into the table of inputs. The handles are literals that refer to each
 * other across the functions (owners, layer to plot style, block to block record), so changing one
 * means changing its references and keeping it below the usual seed.
 */
#include "tests/dxfmerge/MergeFixtures.h"

#include "tests/support/Cp949.h"

#include <string>

namespace merge_test {

std::string DxfText(const Groups& groups, bool crlf, bool padded) {
    const std::string end = crlf ? "\r\n" : "\n";
    std::string text;
    for (const auto& [code, value] : groups) {
        std::string number = std::to_string(code);
        // Code 0 becomes "  0" and 70 becomes " 70". The size test also keeps the unsigned
        // subtraction from wrapping for codes of more than three digits.
        if (padded && number.size() < 3) number.insert(0, 3 - number.size(), ' ');
        text += number + end + value + end;
    }
    return text;
}

// The parts follow each other in file order, and an empty part adds nothing, which R12Tables
// relies on.
Groups Joined(std::initializer_list<Groups> parts) {
    Groups joined;
    for (const Groups& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

Groups R12Header(bool handling, const std::string& handseed) {
    Groups groups = {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"},
                     {9, "$EXTMIN"}, {10, "0"},     {20, "0"},       {30, "0"},
                     {9, "$EXTMAX"}, {10, "100"},   {20, "60"},      {30, "0"}};
    // Without handles both variables are absent and `handseed` is ignored. The default seed 30
    // lies above the R12 parts' highest handle, 10 (both hex).
    if (handling) {
        groups.insert(groups.end(), {{9, "$HANDLING"}, {70, "1"}, {9, "$HANDSEED"}, {5, handseed}});
    }
    groups.insert(groups.end(), {{0, "ENDSEC"}});
    return groups;
}

// Each table's 70 must equal the entries written after it (one LTYPE, two LAYER), or
// ExpectCountsRight fails on the input's own tables. Handles are 1 to 5, tables and entries
// numbered in one run.
Groups R12Tables(bool handles) {
    // Gives an empty list when there are no handles, so the same layout serves both kinds of file.
    const auto handle = [handles](const std::string& value) {
        return handles ? Groups{{5, value}} : Groups{};
    };
    return Joined({{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"}},
                   handle("1"),
                   {{70, "1"}, {0, "LTYPE"}},
                   handle("2"),
                   {{2, "CONTINUOUS"},
                    {70, "0"},
                    {3, "Solid line"},
                    {72, "65"},
                    {73, "0"},
                    {40, "0.0"},
                    {0, "ENDTAB"},
                    {0, "TABLE"},
                    {2, "LAYER"}},
                   handle("3"),
                   {{70, "2"}, {0, "LAYER"}},
                   handle("4"),
                   {{2, "0"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"}, {0, "LAYER"}},
                   handle("5"),
                   {{2, "HOLES"}, {70, "0"}, {62, "1"}, {6, "CONTINUOUS"}, {0, "ENDTAB"}, {0, "ENDSEC"}}});
}

// `handseed` is hex text: "50" is 80 and lies above the highest handle of the other parts, 41
// (65), while "3" lies below handles in use.
Groups R2000Header(const std::string& release, const std::string& codePage, const std::string& handseed) {
    return {{0, "SECTION"}, {2, "HEADER"},  {9, "$ACADVER"}, {1, release}, {9, "$DWGCODEPAGE"},
            {3, codePage},  {9, "$EXTMIN"}, {10, "0.0"},     {20, "0.0"},  {30, "0.0"},
            {9, "$EXTMAX"}, {10, "100.0"},  {20, "60.0"},    {30, "0.0"},  {9, "$HANDSEED"},
            {5, handseed},  {0, "ENDSEC"}};
}

// Group 330 names the owner: layers 10 and 11 belong to table 2, style 12 to table 3, block
// records 1A and 1B to table 4, and the tables to 0. Layer "0" refers by its 390 to the
// placeholder 41 of R2000Objects, while `layer` has no such group. Each table's 70 must match its
// entries, as in R12Tables.
Groups R2000Tables(const std::string& layer) {
    return {{0, "SECTION"},
            {2, "TABLES"},
            {0, "TABLE"},
            {2, "LAYER"},
            {5, "2"},
            {330, "0"},
            {100, "AcDbSymbolTable"},
            {70, "2"},
            {0, "LAYER"},
            {5, "10"},
            {330, "2"},
            {100, "AcDbSymbolTableRecord"},
            {100, "AcDbLayerTableRecord"},
            {2, "0"},
            {70, "0"},
            {62, "7"},
            {6, "Continuous"},
            {390, "41"},
            {0, "LAYER"},
            {5, "11"},
            {330, "2"},
            {100, "AcDbSymbolTableRecord"},
            {100, "AcDbLayerTableRecord"},
            {2, layer},
            {70, "0"},
            {62, "1"},
            {6, "Continuous"},
            {0, "ENDTAB"},
            {0, "TABLE"},
            {2, "STYLE"},
            {5, "3"},
            {330, "0"},
            {100, "AcDbSymbolTable"},
            {70, "1"},
            {0, "STYLE"},
            {5, "12"},
            {330, "3"},
            {100, "AcDbSymbolTableRecord"},
            {100, "AcDbTextStyleTableRecord"},
            {2, "Standard"},
            {70, "0"},
            {40, "0.0"},
            {41, "1.0"},
            {50, "0.0"},
            {71, "0"},
            {42, "2.5"},
            {3, "txt"},
            {4, ""},
            {0, "ENDTAB"},
            {0, "TABLE"},
            {2, "BLOCK_RECORD"},
            {5, "4"},
            {330, "0"},
            {100, "AcDbSymbolTable"},
            {70, "2"},
            {0, "BLOCK_RECORD"},
            {5, "1A"},
            {330, "4"},
            {100, "AcDbSymbolTableRecord"},
            {100, "AcDbBlockTableRecord"},
            {2, "*Model_Space"},
            {0, "BLOCK_RECORD"},
            {5, "1B"},
            {330, "4"},
            {100, "AcDbSymbolTableRecord"},
            {100, "AcDbBlockTableRecord"},
            {2, "*Paper_Space"},
            {0, "ENDTAB"},
            {0, "ENDSEC"}};
}

Groups R2000Blocks() {
    Groups groups = {{0, "SECTION"}, {2, "BLOCKS"}};
    const auto block = [&groups](const std::string& record, const std::string& begin, const std::string& end,
                                 const std::string& name) {
        // BLOCK and ENDBLK have handles of their own but share one owner, the block record of the
        // same name in R2000Tables; 1A and 1B below must stay in step with that table.
        groups.insert(groups.end(), {{0, "BLOCK"},
                                     {5, begin},
                                     {330, record},
                                     {100, "AcDbEntity"},
                                     {8, "0"},
                                     {100, "AcDbBlockBegin"},
                                     {2, name},
                                     {70, "0"},
                                     {10, "0.0"},
                                     {20, "0.0"},
                                     {30, "0.0"},
                                     {3, name},
                                     {1, ""},
                                     {0, "ENDBLK"},
                                     {5, end},
                                     {330, record},
                                     {100, "AcDbEntity"},
                                     {8, "0"},
                                     {100, "AcDbBlockEnd"}});
    };
    block("1A", "1C", "1D", "*Model_Space");
    block("1B", "1E", "1F", "*Paper_Space");
    groups.push_back({0, "ENDSEC"});
    return groups;
}

// The circle's centre (15, 20) is what MergeRunTest picks, so moving it means changing those
// picks. `layer` should be one that R2000Tables defines.
Groups R2000Entities(const std::string& layer, const std::string& text) {
    return {{0, "SECTION"},      {2, "ENTITIES"}, {0, "CIRCLE"},       {5, "20"},         {330, "1A"},
            {100, "AcDbEntity"}, {8, layer},      {100, "AcDbCircle"}, {10, "15.0"},      {20, "20.0"},
            {30, "0.0"},         {40, "3.0"},     {0, "TEXT"},         {5, "21"},         {330, "1A"},
            {100, "AcDbEntity"}, {8, layer},      {100, "AcDbText"},   {10, "5.0"},       {20, "50.0"},
            {30, "0.0"},         {40, "2.5"},     {1, text},           {100, "AcDbText"}, {0, "ENDSEC"}};
}

// The dictionary 40 refers to 41 by its 350, and 41 names 40 as owner. 41 is the highest handle of
// an R2000 file, which any seed meant to be valid must exceed.
Groups R2000Objects() {
    return {{0, "SECTION"}, {2, "OBJECTS"},          {0, "DICTIONARY"}, {5, "40"},
            {330, "0"},     {100, "AcDbDictionary"}, {281, "1"},        {3, "ACAD_PLOTSTYLENAME"},
            {350, "41"},    {0, "ACDBPLACEHOLDER"},  {5, "41"},         {330, "40"},
            {0, "ENDSEC"}};
}

simhost::DrawingScene FinishedScene() {
    simhost::DrawingScene scene;
    scene.bounds.Include(0.0, 0.0);
    scene.bounds.Include(100.0, 60.0);
    simhost::SceneDimension x;
    x.elementId = 101;
    x.layer = 3;
    x.axis = simhost::DimensionAxis::X;
    x.origin = {0.0, 0.0};
    x.measured = {20.0, 20.0};
    x.rowEnd = {20.0, 70.0};
    x.offset = 70.0;
    x.value = 20.0;
    x.valueText = "20";
    // Copies of the points, so they are set after `measured` and `rowEnd`.
    x.leader = {x.measured, x.rowEnd};
    x.labelAt = x.rowEnd;
    // Starts as a copy of the finished X dimension and so keeps its layer and origin; whatever
    // differs must be set again.
    simhost::SceneDimension y = x;
    y.elementId = 102;
    y.axis = simhost::DimensionAxis::Y;
    y.angle = 90.0;
    y.measured = {40.0, 30.0};
    y.rowEnd = {-15.0, 30.0};
    y.value = 30.0;
    y.valueText = "30";
    y.labelRunsPositive = false;
    // The copy still holds the X dimension's points here, so both are rebuilt from the new ones.
    y.leader = {y.measured, y.rowEnd};
    y.labelAt = y.rowEnd;
    scene.dimensions = {x, y};
    simhost::SceneFigure figure;
    figure.elementId = 103;
    figure.layer = 3;
    figure.at = {40.0, 30.0};
    scene.figures = {figure};
    simhost::SceneLayer layer;
    layer.layer = 3;
    // These counts must agree with the dimensions and figures put into the scene above.
    layer.dimensions = 2;
    layer.figures = 1;
    layer.paletteSlot = 2;
    scene.layers = {layer};
    // The origin, the sketch and the placed dimension are there to be left out: an entity written
    // for one of them would show up in NewRecords.
    scene.origins = {{0.0, 0.0}};
    simhost::Sketch sketch;
    sketch.x2 = 10.0;
    scene.sketches = {sketch};
    scene.placed = {{104, {0.0, 0.0}, {5.0, 5.0}}};
    return scene;
}

Groups R12Entities(bool handles) {
    Groups groups = {{0, "SECTION"}, {2, "ENTITIES"}, {0, "CIRCLE"}};
    if (handles) groups.push_back({5, "10"});
    groups.insert(groups.end(),
                  {{8, "HOLES"}, {10, "15.0"}, {20, "20.0"}, {30, "0.0"}, {40, "3.0"}, {0, "ENDSEC"}});
    return groups;
}

Groups Eof() { return {{0, "EOF"}}; }

// `layer` goes to the table and to the entities alike, so the entities' layer is always defined.
Groups R2000(const std::string& release, const std::string& codePage, const std::string& handseed,
             const std::string& layer, const std::string& text) {
    return Joined({R2000Header(release, codePage, handseed), R2000Tables(layer), R2000Blocks(),
                   R2000Entities(layer, text), R2000Objects(), Eof()});
}

// A comment before everything and some between groups, as programs write them.
Groups WithComments(Groups groups) {
    groups.insert(groups.begin(), {999, "made by hand for a test"});
    // With the first comment already in front, place 10 of an R2000 file falls between $EXTMIN's
    // 20 and 30, so a reader must skip comments even inside a variable's values.
    groups.insert(groups.begin() + 10, {999, "a comment in the header"});
    // Expects EOF to be the last group.
    groups.insert(groups.end() - 1, {999, "a comment before EOF"});
    return groups;
}

// An ENDSEC inside the header, before $EXTMIN, as old versions of one DXF library wrote it.
Groups WithStrayEndsec(Groups groups) {
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i] == std::pair<int, std::string>{9, "$EXTMIN"}) {
            groups.insert(groups.begin() + static_cast<long>(i), {0, "ENDSEC"});
            // Needed for the loop to end: the insertion moves $EXTMIN to the next index, where it
            // would be found again and again.
            break;
        }
    }
    return groups;
}

// MergeFixturesMain makes file names of the case names, so they must be unique and fit for a path.
std::vector<FileCase> FileCases() {
    const Groups emptyBlocks = {{0, "SECTION"}, {2, "BLOCKS"}, {0, "ENDSEC"}};
    // HandseedTooSmall and R12EntitiesAlone also cover unpadded codes. R2007Utf8 keeps ANSI_1252
    // in its header although its text is UTF-8, as from AC1021 on the text is UTF-8 whatever the
    // code page says; R2000Korean has its strings converted to match ANSI_949.
    return {
        {"R12WithHandles",
         DxfText(Joined({R12Header(true), R12Tables(true), emptyBlocks, R12Entities(true), Eof()})), false,
         true},
        {"R12WithoutHandles",
         DxfText(Joined({R12Header(false), R12Tables(false), emptyBlocks, R12Entities(false), Eof()})), false,
         false},
        {"R12WithoutBlocksOrTables", DxfText(Joined({R12Header(false), R12Entities(false), Eof()})), false,
         false},
        {"R12EntitiesAlone", DxfText(Joined({R12Entities(false), Eof()}), false, false), false, false},
        {"R2000LfWithComments", DxfText(WithComments(R2000("AC1015", "ANSI_1252", "50"))), true, true},
        {"R2000CrLfWithComments", DxfText(WithComments(R2000("AC1015", "ANSI_1252", "50")), true), true,
         true},
        {"R2007Utf8", DxfText(R2000("AC1021", "ANSI_1252", "50", "구멍", "치수 ⌀6")), true, true},
        {"R2000Korean", DxfText(R2000("AC1015", "ANSI_949", "50", Cp949("구멍"), Cp949("재질: 알루미늄"))),
         true, true},
        {"HandseedTooSmall", DxfText(R2000("AC1015", "ANSI_1252", "3"), true, false), true, true},
        {"StrayEndsecInTheHeader", DxfText(WithStrayEndsec(R2000("AC1015", "ANSI_1252", "50"))), true, true},
    };
}

}  // namespace merge_test

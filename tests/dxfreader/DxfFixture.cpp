/*
 * Builds DXF texts out of code and value pairs and runs them through the reader. Groups writes the
 * pieces, Dxf wraps them in sections in the order HEADER, TABLES, BLOCKS, ENTITIES, and Read
 * parses the result. Values are written as given, unchecked, so tests can make faulty files too.
 */
#include "tests/dxfreader/DxfFixture.h"

#include <gtest/gtest.h>

namespace drawing_test {

std::string Groups(GroupList groups) {
    std::string text;
    for (const auto& [code, value] : groups) text += std::to_string(code) + "\n" + value + "\n";
    return text;
}

std::string Dxf(const DxfParts& parts) {
    std::string text;
    // An empty part drops its whole section; only ENTITIES is written in any case.
    if (!parts.header.empty())
        text += Groups({{0, "SECTION"}, {2, "HEADER"}}) + parts.header + Groups({{0, "ENDSEC"}});
    if (!parts.layers.empty()) {
        text += Groups({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}}) + parts.layers +
                Groups({{0, "ENDTAB"}, {0, "ENDSEC"}});
    }
    if (!parts.blocks.empty())
        text += Groups({{0, "SECTION"}, {2, "BLOCKS"}}) + parts.blocks + Groups({{0, "ENDSEC"}});
    text += Groups({{0, "SECTION"}, {2, "ENTITIES"}}) + parts.entities + Groups({{0, "ENDSEC"}, {0, "EOF"}});
    return text;
}

std::string EntitiesOnly(const std::string& entities) { return Dxf({"", "", "", entities}); }

// The base point is written with six decimals, so 2 becomes "2.000000" and finer values are
// rounded.
std::string Block(const std::string& name, double baseX, double baseY, const std::string& entities) {
    return Groups({{0, "BLOCK"},
                   {8, "0"},
                   {2, name},
                   {70, "0"},
                   {10, std::to_string(baseX)},
                   {20, std::to_string(baseY)}}) +
           entities + Groups({{0, "ENDBLK"}});
}

dxfreader::DxfDrawing Read(const std::string& file) {
    dxfreader::ReadResult result = dxfreader::ReadDxf(file, "t.dxf");
    // ASSERT needs a void function, so a failed read is recorded and the caller goes on with the
    // drawing it got.
    EXPECT_EQ(result.status, dxfreader::ReadStatus::Read) << result.message;
    // A member of a local is not moved by itself on return; without the move the drawing would be
    // copied.
    return std::move(result.drawing);
}

}  // namespace drawing_test

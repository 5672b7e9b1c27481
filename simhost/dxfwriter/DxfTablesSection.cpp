// The DXF file's TABLES section: the viewport, line types, layers, text and dimension
// styles, the application and the block records, each entry owned by its table.
#include "simhost/dxfwriter/DxfDocument.h"

#include <algorithm>

namespace simhost {

// Writes the single active view, which sets what a CAD program shows on opening.
void DxfDocument::ViewportTable(GroupWriter& out) {
    DxfEntityGroups groups(out, nextHandle_);
    const uint64_t table = groups.TableHead("VPORT", 1);
    groups.Entry("VPORT", table, "AcDbViewportTableRecord", "*Active");
    // The view opens on the whole drawing.
    // Halves first, so that huge extents cannot overflow; 20 % of room around them.
    const SceneBounds& extents = content_.extents;
    const double centreX = extents.minX / 2 + extents.maxX / 2;
    const double centreY = extents.minY / 2 + extents.maxY / 2;
    constexpr double kAspect = 4.0 / 3.0;
    // Works on half sizes, with the width converted to the height that would show it. Extents of
    // 400 by 100 give max(50, 200 / (4/3)) = 150, and 150 * 2.4 = 360: a view 480 wide, the 400
    // plus 20 %.
    double height =
        std::max(extents.maxY / 2 - extents.minY / 2, (extents.maxX / 2 - extents.minX / 2) / kAspect);
    // A single point has no height, and a height beyond 1e300 is not scaled, which keeps the
    // product finite; both get 100.
    height = height > 0.0 && height < 1e300 ? height * 2.4 : 100.0;
    out.Number(10, 0.0);
    out.Number(20, 0.0);
    out.Number(11, 1.0);
    out.Number(21, 1.0);
    out.Number(12, centreX);
    out.Number(22, centreY);
    out.Number(13, 0.0);
    out.Number(23, 0.0);
    out.Number(14, 10.0);
    out.Number(24, 10.0);
    out.Number(15, 10.0);
    out.Number(25, 10.0);
    out.Point(16, 0.0, 0.0);
    out.Number(36, 1.0);  // looking down the Z axis
    out.Point(17, 0.0, 0.0);
    out.Number(40, height);
    out.Number(41, kAspect);
    out.Number(42, 50.0);
    out.Text(0, "ENDTAB");
}

void DxfDocument::LinetypeTable(GroupWriter& out) {
    const bool dashed = UsesDashes();
    DxfEntityGroups groups(out, nextHandle_);
    // The count has to match the entries below: three standard ones, and DASHED only when an
    // entity uses it.
    const uint64_t table = groups.TableHead("LTYPE", dashed ? 4 : 3);
    for (const char* name : {"ByBlock", "ByLayer", "Continuous"}) {
        groups.Entry("LTYPE", table, "AcDbLinetypeTableRecord", name);
        out.Text(3, std::string(name) == "Continuous" ? "Solid line" : "");
        // 65 is the letter A, the one alignment code the format knows.
        out.Integer(72, 65);
        out.Integer(73, 0);
        out.Number(40, 0.0);
    }
    if (dashed) {
        groups.Entry("LTYPE", table, "AcDbLinetypeTableRecord", kDashed);
        out.Text(3, "Dashed __ __ __");
        out.Integer(72, 65);
        // Two elements, so exactly two 49 groups must follow.
        out.Integer(73, 2);
        // The length is the sum without signs. A dash of 3 and a gap of 2 give 5, then 3 and -2, a
        // negative element being the gap.
        out.Number(40, content_.dash + content_.gap);
        out.Number(49, content_.dash);
        out.Integer(74, 0);
        out.Number(49, -content_.gap);
        out.Integer(74, 0);
    }
    out.Text(0, "ENDTAB");
}

void DxfDocument::LayerTable(GroupWriter& out) {
    DxfEntityGroups groups(out, nextHandle_);
    const uint64_t table = groups.TableHead("LAYER", content_.layers.size());
    // The plot style's handle has been reserved by the constructor, although Objects writes the
    // object itself much later.
    for (const DxfLayer& layer : content_.layers) groups.LayerEntry(table, layer, normalPlotStyle_);
    groups.EndTable();
}

void DxfDocument::StyleTable(GroupWriter& out) {
    DxfEntityGroups groups(out, nextHandle_);
    // TableHead runs while the arguments are evaluated, so the head still lands before the entry.
    // The style's handle is kept for DimensionStyleTable.
    style_ = groups.StyleEntry(groups.TableHead("STYLE", 1), content_.textHeight);
    groups.EndTable();
}

// Head and ENDTAB with a count of 0, for a table that has to be present but holds nothing.
void DxfDocument::EmptyTable(GroupWriter& out, const char* name) {
    DxfEntityGroups groups(out, nextHandle_);
    groups.TableHead(name, 0);
    groups.EndTable();
}

void DxfDocument::ApplicationTable(GroupWriter& out) {
    DxfEntityGroups groups(out, nextHandle_);
    const uint64_t table = groups.TableHead("APPID", 1);
    // Readers expect the application name ACAD to be registered.
    groups.Entry("APPID", table, "AcDbRegAppTableRecord", "ACAD");
    out.Text(0, "ENDTAB");
}

void DxfDocument::DimensionStyleTable(GroupWriter& out) {
    DxfEntityGroups groups(out, nextHandle_);
    groups.DimensionStyleEntry(groups.TableHead("DIMSTYLE", 1), content_.textHeight, style_);
    groups.EndTable();
}

void DxfDocument::BlockRecordTable(GroupWriter& out) {
    DxfEntityGroups groups(out, nextHandle_);
    // Model space and paper space come on top of one record per dimension.
    const uint64_t table = groups.TableHead("BLOCK_RECORD", 2 + content_.dimensions.size());
    modelSpace_ = groups.BlockRecordEntry(table, "*Model_Space");
    paperSpace_ = groups.BlockRecordEntry(table, "*Paper_Space");
    // The names count from 1 and the vector from 0: element 0 is the record of *D1. Entities
    // builds its block names by the same rule, so the two have to stay in step.
    for (size_t i = 0; i < content_.dimensions.size(); ++i)
        dimensionBlocks_.push_back(groups.BlockRecordEntry(table, DimensionBlockName(i + 1)));
    groups.EndTable();
}

// StyleTable must come before DimensionStyleTable, which refers to its style, and BlockRecordTable
// sets the model space handle that Entities later uses as owner.
GroupWriter DxfDocument::Tables() {
    GroupWriter out;
    Section(out, "TABLES");
    ViewportTable(out);
    LinetypeTable(out);
    LayerTable(out);
    StyleTable(out);
    EmptyTable(out, "VIEW");
    EmptyTable(out, "UCS");
    ApplicationTable(out);
    DimensionStyleTable(out);
    BlockRecordTable(out);
    out.Text(0, "ENDSEC");
    return out;
}

}  // namespace simhost

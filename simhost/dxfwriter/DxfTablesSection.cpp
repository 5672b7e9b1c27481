// The DXF file's TABLES section: the viewport, line types, layers, text and dimension
// styles, the application and the block records, each entry owned by its table.
#include "simhost/dxfwriter/DxfDocument.h"

#include <algorithm>

namespace simhost {

uint32_t DxfDocument::TableHead(GroupWriter& out, const char* name, size_t entries) {
    const uint32_t handle = NewHandle();
    out.Text(0, "TABLE");
    out.Text(2, name);
    out.Handle(5, handle);
    out.Handle(330, 0);
    out.Text(100, "AcDbSymbolTable");
    out.Integer(70, static_cast<long long>(entries));
    return handle;
}

uint32_t DxfDocument::Entry(GroupWriter& out, const char* type, uint32_t table, const char* subclass,
                            const std::string& name, int handleCode) {
    const uint32_t handle = NewHandle();
    out.Text(0, type);
    out.Handle(handleCode, handle);
    out.Handle(330, table);
    out.Text(100, "AcDbSymbolTableRecord");
    out.Text(100, subclass);
    out.Text(2, name);
    out.Integer(70, 0);
    return handle;
}

void DxfDocument::ViewportTable(GroupWriter& out) {
    const uint32_t table = TableHead(out, "VPORT", 1);
    Entry(out, "VPORT", table, "AcDbViewportTableRecord", "*Active");
    // The view opens on the whole drawing.
    // Halves first, so that huge extents cannot overflow; 20 % of room around them.
    const SceneBounds& extents = content_.extents;
    const double centreX = extents.minX / 2 + extents.maxX / 2;
    const double centreY = extents.minY / 2 + extents.maxY / 2;
    constexpr double kAspect = 4.0 / 3.0;
    double height =
        std::max(extents.maxY / 2 - extents.minY / 2, (extents.maxX / 2 - extents.minX / 2) / kAspect);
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
    const uint32_t table = TableHead(out, "LTYPE", dashed ? 4 : 3);
    for (const char* name : {"ByBlock", "ByLayer", "Continuous"}) {
        Entry(out, "LTYPE", table, "AcDbLinetypeTableRecord", name);
        out.Text(3, std::string(name) == "Continuous" ? "Solid line" : "");
        out.Integer(72, 65);
        out.Integer(73, 0);
        out.Number(40, 0.0);
    }
    if (dashed) {
        Entry(out, "LTYPE", table, "AcDbLinetypeTableRecord", kDashed);
        out.Text(3, "Dashed __ __ __");
        out.Integer(72, 65);
        out.Integer(73, 2);
        out.Number(40, content_.dash + content_.gap);
        out.Number(49, content_.dash);
        out.Integer(74, 0);
        out.Number(49, -content_.gap);
        out.Integer(74, 0);
    }
    out.Text(0, "ENDTAB");
}

void DxfDocument::LayerTable(GroupWriter& out) {
    const uint32_t table = TableHead(out, "LAYER", content_.layers.size());
    for (const DxfLayer& layer : content_.layers) {
        Entry(out, "LAYER", table, "AcDbLayerTableRecord", layer.name);
        out.Integer(62, layer.colour);
        out.Text(6, "Continuous");
        out.Integer(370, -3);  // the default line weight
        out.Handle(390, normalPlotStyle_);
    }
    out.Text(0, "ENDTAB");
}

void DxfDocument::StyleTable(GroupWriter& out) {
    const uint32_t table = TableHead(out, "STYLE", 1);
    style_ = Entry(out, "STYLE", table, "AcDbTextStyleTableRecord", kStyle);
    out.Number(40, 0.0);
    out.Number(41, 1.0);
    out.Number(50, 0.0);
    out.Integer(71, 0);
    out.Number(42, content_.textHeight);
    out.Text(3, "arial.ttf");
    out.Text(4, "");
    out.Text(0, "ENDTAB");
}

void DxfDocument::EmptyTable(GroupWriter& out, const char* name) {
    TableHead(out, name, 0);
    out.Text(0, "ENDTAB");
}

void DxfDocument::ApplicationTable(GroupWriter& out) {
    const uint32_t table = TableHead(out, "APPID", 1);
    Entry(out, "APPID", table, "AcDbRegAppTableRecord", "ACAD");
    out.Text(0, "ENDTAB");
}

void DxfDocument::DimensionStyleTable(GroupWriter& out) {
    const uint32_t table = TableHead(out, "DIMSTYLE", 1);
    out.Text(100, "AcDbDimStyleTable");
    // The record's handle goes under 105, not 5.
    Entry(out, "DIMSTYLE", table, "AcDbDimStyleTableRecord", kStyle, 105);
    out.Number(40, 1.0);                   // DIMSCALE
    out.Number(140, content_.textHeight);  // DIMTXT
    out.Integer(78, 8);                    // DIMZIN: no trailing zeros
    out.Integer(271, 3);                   // DIMDEC
    out.Handle(340, style_);               // DIMTXSTY
    out.Text(0, "ENDTAB");
}

void DxfDocument::BlockRecordTable(GroupWriter& out) {
    const uint32_t table = TableHead(out, "BLOCK_RECORD", 2 + content_.dimensions.size());
    modelSpace_ = Entry(out, "BLOCK_RECORD", table, "AcDbBlockTableRecord", "*Model_Space");
    paperSpace_ = Entry(out, "BLOCK_RECORD", table, "AcDbBlockTableRecord", "*Paper_Space");
    for (size_t i = 0; i < content_.dimensions.size(); ++i)
        dimensionBlocks_.push_back(
            Entry(out, "BLOCK_RECORD", table, "AcDbBlockTableRecord", DimensionBlockName(i)));
    out.Text(0, "ENDTAB");
}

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

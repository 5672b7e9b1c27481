// The DXF file's HEADER section: its release, code page, extents, units and next handle.
#include "simhost/dxfwriter/DxfDocument.h"

namespace simhost {

GroupWriter DxfDocument::Header() const {
    GroupWriter out;
    Section(out, "HEADER");
    // A variable is its name under group 9 followed by its value, whose group code depends on the
    // variable.
    const auto variable = [&out](const char* name) { out.Text(9, name); };
    variable("$ACADVER");
    out.Text(1, "AC1015");
    variable("$DWGCODEPAGE");
    // 1252 gives ANSI_1252. It has to name the same code page Write encodes with, or readers would
    // misread the texts.
    out.Text(3, "ANSI_" + std::to_string(content_.codePage));
    variable("$INSBASE");
    out.Point(10, 0.0, 0.0);
    const SceneBounds& extents = content_.extents;
    variable("$EXTMIN");
    out.Point(10, extents.minX, extents.minY);
    variable("$EXTMAX");
    out.Point(10, extents.maxX, extents.maxY);
    variable("$LIMMIN");
    // The limits are two-dimensional, unlike the extents, so Point with its z is not used.
    out.Number(10, extents.minX);
    out.Number(20, extents.minY);
    variable("$LIMMAX");
    out.Number(10, extents.maxX);
    out.Number(20, extents.maxY);
    variable("$TEXTSTYLE");
    out.Text(7, kStyle);
    variable("$CLAYER");
    out.Text(8, "0");
    variable("$CELTYPE");
    out.Text(6, "ByLayer");
    variable("$DIMSTYLE");
    out.Text(2, kStyle);
    variable("$LUNITS");  // decimal
    out.Integer(70, 2);
    variable("$LUPREC");
    out.Integer(70, 3);
    variable("$INSUNITS");  // millimetres
    out.Integer(70, 4);
    variable("$MEASUREMENT");  // metric
    out.Integer(70, 1);
    variable("$HANDSEED");
    // Readers number new objects from here, so the value must lie above every handle in the file.
    out.Handle(5, nextHandle_);
    out.Text(0, "ENDSEC");
    return out;
}

}  // namespace simhost

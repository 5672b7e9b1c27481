// The DXF file's ENTITIES section, and how one entity or ordinate dimension is written.
#include "simhost/dxfwriter/DxfDocument.h"

namespace simhost {
namespace {

// Ordinate dimension (6), its block used by it alone (32), measuring X (64).
constexpr int kOrdinateType = 6;
constexpr int kBlockOfItsOwn = 32;
constexpr int kXOrdinate = 64;

}  // namespace

void DxfDocument::EntityStart(GroupWriter& out, const char* type, uint32_t owner, const std::string& layer) {
    out.Text(0, type);
    out.Handle(5, NewHandle());
    out.Handle(330, owner);
    out.Text(100, "AcDbEntity");
    out.Text(8, layer);
}

void DxfDocument::WriteEntity(GroupWriter& out, const DxfEntity& entity, uint32_t owner) {
    static const char* const kTypes[] = {"LINE", "CIRCLE",  "LWPOLYLINE", "TEXT",
                                         "ARC",  "ELLIPSE", "POINT",      "LWPOLYLINE"};
    EntityStart(out, kTypes[static_cast<int>(entity.kind)], owner, entity.layer);
    if (entity.dashed) out.Text(6, kDashed);
    if (entity.colour != kColourByLayer) out.Integer(62, entity.colour);
    switch (entity.kind) {
        case DxfEntity::Kind::Line:
            out.Text(100, "AcDbLine");
            out.Point(10, entity.points[0].x, entity.points[0].y);
            out.Point(11, entity.points[1].x, entity.points[1].y);
            break;
        case DxfEntity::Kind::Circle:
            out.Text(100, "AcDbCircle");
            out.Point(10, entity.points[0].x, entity.points[0].y);
            out.Number(40, entity.radius);
            break;
        case DxfEntity::Kind::Polygon:
        case DxfEntity::Kind::Polyline:
            out.Text(100, "AcDbPolyline");
            out.Integer(90, static_cast<long long>(entity.points.size()));
            out.Integer(70, entity.kind == DxfEntity::Kind::Polygon || entity.closed ? 1 : 0);  // closed
            for (size_t i = 0; i < entity.points.size(); ++i) {
                out.Number(10, entity.points[i].x);
                out.Number(20, entity.points[i].y);
                if (i < entity.bulges.size() && entity.bulges[i] != 0.0) out.Number(42, entity.bulges[i]);
            }
            break;
        case DxfEntity::Kind::Text:
            out.Text(100, "AcDbText");
            out.Point(10, entity.points[0].x, entity.points[0].y);
            out.Number(40, entity.height);
            out.Text(1, entity.text);
            if (entity.rotation != 0.0) out.Number(50, entity.rotation);
            out.Text(7, kStyle);
            if (entity.alignment != 0) {
                out.Integer(72, entity.alignment);
                out.Point(11, entity.points[1].x, entity.points[1].y);
            }
            out.Text(100, "AcDbText");
            break;
        case DxfEntity::Kind::Arc:
            out.Text(100, "AcDbCircle");
            out.Point(10, entity.points[0].x, entity.points[0].y);
            out.Number(40, entity.radius);
            out.Text(100, "AcDbArc");
            out.Number(50, entity.start);
            out.Number(51, entity.end);
            break;
        case DxfEntity::Kind::Ellipse:
            out.Text(100, "AcDbEllipse");
            out.Point(10, entity.points[0].x, entity.points[0].y);
            out.Point(11, entity.points[1].x, entity.points[1].y);
            out.Number(40, entity.ratio);
            out.Number(41, entity.start);
            out.Number(42, entity.end);
            break;
        case DxfEntity::Kind::Point:
            out.Text(100, "AcDbPoint");
            out.Point(10, entity.points[0].x, entity.points[0].y);
            break;
    }
}

void DxfDocument::WriteDimension(GroupWriter& out, const DxfDimension& drawn, size_t index) {
    const SceneDimension& dimension = drawn.dimension;
    EntityStart(out, "DIMENSION", modelSpace_, drawn.layer);
    out.Text(100, "AcDbDimension");
    out.Text(2, DimensionBlockName(index));
    out.Point(10, dimension.origin.x, dimension.origin.y);
    out.Point(11, drawn.textMiddle.x, drawn.textMiddle.y);
    out.Integer(70, kOrdinateType | kBlockOfItsOwn | (dimension.axis == DimensionAxis::X ? kXOrdinate : 0));
    out.Integer(71, 5);  // the text's middle is at 11
    out.Text(1, dimension.valueText);
    out.Text(3, kStyle);
    out.Text(100, "AcDbOrdinateDimension");
    out.Point(13, dimension.measured.x, dimension.measured.y);
    out.Point(14, dimension.rowEnd.x, dimension.rowEnd.y);
}

GroupWriter DxfDocument::Entities() {
    GroupWriter out;
    Section(out, "ENTITIES");
    for (const DxfEntity& entity : content_.entities) WriteEntity(out, entity, modelSpace_);
    for (size_t i = 0; i < content_.dimensions.size(); ++i) WriteDimension(out, content_.dimensions[i], i);
    out.Text(0, "ENDSEC");
    return out;
}

}  // namespace simhost

/*
 * Turns entities, dimensions, blocks and table entries into DXF groups appended to one
 * GroupWriter, in the form the release flags ask for. Start writes the groups common to an entity
 * and Entity adds its geometry; Block runs Entity over its contents. TableHead and Entry return
 * handles, which callers pass on as the owner of what comes next. Handles are drawn from a counter
 * held by reference, so instances made one after another over the same counter carry on a single
 * numbering.
 */
#include "simhost/dxfwriter/DxfEntityGroups.h"

namespace simhost {
namespace {

// Ordinate dimension (6), its block used by it alone (32), measuring X (64).
constexpr int kOrdinateType = 6;
constexpr int kBlockOfItsOwn = 32;
constexpr int kXOrdinate = 64;

bool IsPolyline(const DxfEntity& entity) {
    return entity.kind == DxfEntity::Kind::Polygon || entity.kind == DxfEntity::Kind::Polyline;
}

// A Polygon counts as closed whatever its `closed` field says; the field decides for the other
// kinds.
bool IsClosed(const DxfEntity& entity) { return entity.kind == DxfEntity::Kind::Polygon || entity.closed; }

}  // namespace

std::string DimensionBlockName(uint64_t number) { return "*D" + std::to_string(number); }

// Without handles in the release this returns 0 and leaves the counter alone. The order is part of
// the format: handle, owner, AcDbEntity marker, layer, and only then the groups the caller adds.
uint64_t DxfEntityGroups::Start(const char* type, uint64_t owner, const std::string& layer) {
    out_.Text(0, type);
    const uint64_t handle = release_.handles ? NewHandle() : 0;
    if (release_.handles) out_.Handle(5, handle);
    if (release_.subclasses) {
        out_.Handle(330, owner);
        out_.Text(100, "AcDbEntity");
    }
    out_.Text(8, layer);
    return handle;
}

// Writes nothing for a release without markers, so callers name their subclass unconditionally.
void DxfEntityGroups::Subclass(const char* name) {
    if (release_.subclasses) out_.Text(100, name);
}

void DxfEntityGroups::Entity(const DxfEntity& entity, uint64_t owner) {
    // Decided before Start, because the old form has another entity type at its head and spends
    // further handles on its vertices and end.
    if (IsPolyline(entity) && !release_.lightweight) {
        OldPolyline(entity, owner);
        return;
    }
    // Indexed by the value of Kind, so the order must follow the enum: Polygon (2) and Polyline
    // (7) both give LWPOLYLINE. A new kind needs its name at the same place here and a case in the
    // switch.
    static const char* const kTypes[] = {"LINE", "CIRCLE",  "LWPOLYLINE", "TEXT",
                                         "ARC",  "ELLIPSE", "POINT",      "LWPOLYLINE"};
    Start(kTypes[static_cast<int>(entity.kind)], owner, entity.layer);
    // Line type and colour belong to the common part of an entity, so they have to come before its
    // own subclass marker. A colour left out means by layer to a reader, which is why 256 is not
    // written.
    if (entity.dashed) out_.Text(6, kDashed);
    if (entity.colour != kColourByLayer) out_.Integer(62, entity.colour);
    switch (entity.kind) {
        case DxfEntity::Kind::Line:
            Subclass("AcDbLine");
            out_.Point(10, entity.points[0].x, entity.points[0].y);
            out_.Point(11, entity.points[1].x, entity.points[1].y);
            break;
        case DxfEntity::Kind::Circle:
            Subclass("AcDbCircle");
            out_.Point(10, entity.points[0].x, entity.points[0].y);
            out_.Number(40, entity.radius);
            break;
        case DxfEntity::Kind::Polygon:
        case DxfEntity::Kind::Polyline:
            Subclass("AcDbPolyline");
            // Readers rely on this count, so it must equal the number of 10/20 pairs below.
            out_.Integer(90, static_cast<long long>(entity.points.size()));
            out_.Integer(70, IsClosed(entity) ? 1 : 0);
            for (size_t i = 0; i < entity.points.size(); ++i) {
                // A lightweight polyline's vertices are flat; Point would add a z under 30 to
                // each.
                out_.Number(10, entity.points[i].x);
                out_.Number(20, entity.points[i].y);
                // `bulges` may be shorter than `points` or empty. A vertex without a bulge starts
                // a straight segment, so zero and missing values come out the same.
                if (i < entity.bulges.size() && entity.bulges[i] != 0.0) out_.Number(42, entity.bulges[i]);
            }
            break;
        case DxfEntity::Kind::Text:
            Subclass("AcDbText");
            out_.Point(10, entity.points[0].x, entity.points[0].y);
            out_.Number(40, entity.height);
            out_.Text(1, entity.text);
            if (entity.rotation != 0.0) out_.Number(50, entity.rotation);
            out_.Text(7, kStyle);
            // The second point is read only for centred or right-aligned text, so left-aligned
            // text may carry a single point.
            if (entity.alignment != 0) {
                out_.Integer(72, entity.alignment);
                out_.Point(11, entity.points[1].x, entity.points[1].y);
            }
            // TEXT has its marker twice in the format: the second one opens the part for vertical
            // alignment, which stays at its default here.
            Subclass("AcDbText");
            break;
        case DxfEntity::Kind::Arc:
            Subclass("AcDbCircle");
            out_.Point(10, entity.points[0].x, entity.points[0].y);
            out_.Number(40, entity.radius);
            // An arc is stored as a circle plus angles, so centre and radius stand under
            // AcDbCircle and only the angles under AcDbArc.
            Subclass("AcDbArc");
            out_.Number(50, entity.start);
            out_.Number(51, entity.end);
            break;
        case DxfEntity::Kind::Ellipse:
            Subclass("AcDbEllipse");
            out_.Point(10, entity.points[0].x, entity.points[0].y);
            // Already relative to the centre: with the centre at (5, 5) and the axis ending at (8,
            // 5), this point is (3, 0).
            out_.Point(11, entity.points[1].x, entity.points[1].y);
            out_.Number(40, entity.ratio);
            out_.Number(41, entity.start);
            out_.Number(42, entity.end);
            break;
        case DxfEntity::Kind::Point:
            Subclass("AcDbPoint");
            out_.Point(10, entity.points[0].x, entity.points[0].y);
            break;
    }
}

// Before R14 a polyline is a POLYLINE, a VERTEX a corner and a SEQEND, the vertices and
// the end owned by the polyline.
void DxfEntityGroups::OldPolyline(const DxfEntity& entity, uint64_t owner) {
    // Kept as the owner that each VERTEX and the SEQEND name; a release without subclass markers
    // never writes it.
    const uint64_t polyline = Start("POLYLINE", owner, entity.layer);
    if (entity.colour != kColourByLayer) out_.Integer(62, entity.colour);
    Subclass("AcDb2dPolyline");
    out_.Integer(66, 1);  // vertices follow
    // A placeholder the format asks for: x and y are zero, and z is the elevation of the whole
    // polyline.
    out_.Point(10, 0.0, 0.0);
    out_.Integer(70, IsClosed(entity) ? 1 : 0);
    for (size_t i = 0; i < entity.points.size(); ++i) {
        Start("VERTEX", polyline, entity.layer);
        Subclass("AcDbVertex");
        Subclass("AcDb2dVertex");
        out_.Point(10, entity.points[i].x, entity.points[i].y);
        if (i < entity.bulges.size() && entity.bulges[i] != 0.0) out_.Number(42, entity.bulges[i]);
    }
    Start("SEQEND", polyline, entity.layer);
}

// The DIMENSION refers to its picture by name alone, and `drawn.block` is not written here. The
// caller must therefore write a block under exactly this name, or the reader has no picture to
// show.
void DxfEntityGroups::Dimension(const DxfDimension& drawn, const std::string& block, uint64_t owner) {
    const SceneDimension& dimension = drawn.dimension;
    Start("DIMENSION", owner, drawn.layer);
    Subclass("AcDbDimension");
    out_.Text(2, block);
    out_.Point(10, dimension.origin.x, dimension.origin.y);
    out_.Point(11, drawn.textMiddle.x, drawn.textMiddle.y);
    // An X ordinate comes to 6 + 32 + 64 = 102, a Y ordinate to 6 + 32 = 38.
    out_.Integer(70, kOrdinateType | kBlockOfItsOwn | (dimension.axis == DimensionAxis::X ? kXOrdinate : 0));
    if (release_.subclasses) out_.Integer(71, 5);  // the text's middle is at 11 (from R2000)
    // Explicit text: readers show a non-empty value as it stands instead of formatting their own
    // measurement.
    out_.Text(1, dimension.valueText);
    out_.Text(3, kStyle);
    Subclass("AcDbOrdinateDimension");
    // 13 is the feature being measured and 14 the far end of its leader, while 10 above is the
    // origin the value counts from.
    out_.Point(13, dimension.measured.x, dimension.measured.y);
    out_.Point(14, dimension.rowEnd.x, dimension.rowEnd.y);
}

void DxfEntityGroups::Block(uint64_t record, const std::string& name, bool anonymous, bool paper,
                            const std::vector<DxfEntity>& entities) {
    // Differs from Start in the paper space flag, which has to stand between the AcDbEntity marker
    // and the layer, and in the fixed layer "0". BLOCK and ENDBLK each take a handle of their own,
    // yet both are owned by the block record.
    const auto start = [&](const char* type, const char* subclass) {
        out_.Text(0, type);
        if (release_.handles) out_.Handle(5, NewHandle());
        if (release_.subclasses) {
            out_.Handle(330, record);
            out_.Text(100, "AcDbEntity");
        }
        if (paper) out_.Integer(67, 1);
        out_.Text(8, "0");
        Subclass(subclass);
    };
    start("BLOCK", "AcDbBlockBegin");
    out_.Text(2, name);
    out_.Integer(70, anonymous ? 1 : 0);
    out_.Point(10, 0.0, 0.0);
    out_.Text(3, name);
    // The path of an external reference; empty because the block is defined in place.
    out_.Text(1, "");
    for (const DxfEntity& entity : entities) Entity(entity, record);
    start("ENDBLK", "AcDbBlockEnd");
}

uint64_t DxfEntityGroups::TableHead(const char* name, size_t entries) {
    const uint64_t handle = release_.handles ? NewHandle() : 0;
    out_.Text(0, "TABLE");
    out_.Text(2, name);
    if (release_.handles) out_.Handle(5, handle);
    if (release_.subclasses) {
        // A table has no owner, which is written as handle 0.
        out_.Handle(330, 0);
        out_.Text(100, "AcDbSymbolTable");
    }
    out_.Integer(70, static_cast<long long>(entries));
    // DIMSTYLE alone has a second marker, and it goes after the count. The conversion to
    // std::string compares the characters, not the pointers.
    if (release_.subclasses && std::string(name) == "DIMSTYLE") out_.Text(100, "AcDbDimStyleTable");
    return handle;
}

uint64_t DxfEntityGroups::Entry(const char* type, uint64_t table, const char* subclass,
                                const std::string& name, int handleCode) {
    const uint64_t handle = release_.handles ? NewHandle() : 0;
    out_.Text(0, type);
    // The code varies because group 5 of a DIMSTYLE entry already means an arrow block's name.
    if (release_.handles) out_.Handle(handleCode, handle);
    if (release_.subclasses) {
        out_.Handle(330, table);
        out_.Text(100, "AcDbSymbolTableRecord");
        out_.Text(100, subclass);
    }
    out_.Text(2, name);
    out_.Integer(70, 0);
    return handle;
}

void DxfEntityGroups::LayerEntry(uint64_t table, const DxfLayer& layer, uint64_t plotStyle,
                                 const std::string& linetype) {
    Entry("LAYER", table, "AcDbLayerTableRecord", layer.name);
    out_.Integer(62, layer.colour);
    if (!linetype.empty()) out_.Text(6, linetype);
    if (release_.subclasses) out_.Integer(370, -3);  // the default line weight
    // A zero handle would point at no object, so the group is dropped instead.
    if (plotStyle != 0) out_.Handle(390, plotStyle);
}

uint64_t DxfEntityGroups::StyleEntry(uint64_t table, double textHeight) {
    const uint64_t style = Entry("STYLE", table, "AcDbTextStyleTableRecord", kStyle);
    // A fixed height of 0 lets each text bring its own height. `textHeight` goes under 42, the
    // last height used, which is merely a suggestion to the reader; put here, it would bind every
    // text of the style.
    out_.Number(40, 0.0);
    out_.Number(41, 1.0);
    out_.Number(50, 0.0);
    out_.Integer(71, 0);
    out_.Number(42, textHeight);
    out_.Text(3, release_.subclasses ? "arial.ttf" : "txt");
    out_.Text(4, "");
    return style;
}

void DxfEntityGroups::DimensionStyleEntry(uint64_t table, double textHeight, uint64_t textStyle) {
    // The record's handle goes under 105, not 5.
    Entry("DIMSTYLE", table, "AcDbDimStyleTableRecord", kStyle, 105);
    out_.Number(40, 1.0);          // DIMSCALE
    out_.Number(140, textHeight);  // DIMTXT
    out_.Integer(78, 8);           // DIMZIN: no trailing zeros
    if (!release_.subclasses) return;
    // Three decimals at most; together with DIMZIN 8, a measured 12.500 shows as 12.5.
    out_.Integer(271, 3);                             // DIMDEC
    if (textStyle != 0) out_.Handle(340, textStyle);  // DIMTXSTY
}

// The returned handle is what Block expects as `record`, so a block's record has to be made first.
uint64_t DxfEntityGroups::BlockRecordEntry(uint64_t table, const std::string& name) {
    return Entry("BLOCK_RECORD", table, "AcDbBlockTableRecord", name);
}

}  // namespace simhost

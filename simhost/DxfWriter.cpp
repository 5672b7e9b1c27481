/*
 * Writes the prepared drawing content as the text of an AC1015 DXF file. DxfDocument builds the
 * sections in an order set by their handles: the tables come first because they create the records
 * for text style, model space, paper space and dimension blocks that later sections name as owner
 * or target. The header is built last, once the number of handles is known, yet stands first in
 * the file. Each section is collected in its own group list and joined at the end, and one
 * document object serves for one Write.
 */
#include "simhost/DxfWriter.h"

#include "simhost/DxfEntities.h"
#include "simhost/DxfGroups.h"

#include <algorithm>
#include <cstdint>

namespace simhost {
namespace {

// Names both the text style and the dimension style; the two live in different tables, so they do
// not clash.
constexpr char kStyle[] = "Standard";
constexpr char kDashed[] = "DASHED";

// Ordinate dimension (6), its block used by it alone (32), measuring X (64).
constexpr int kOrdinateType = 6;
constexpr int kBlockOfItsOwn = 32;
constexpr int kXOrdinate = 64;

class DxfDocument {
public:
    // These four handles are reserved before anything is written, because the layer table already
    // points to the plot style that only the last section defines.
    explicit DxfDocument(const DxfContent& content) : content_(content) {
        rootDictionary_ = NewHandle();
        groupDictionary_ = NewHandle();
        plotStyles_ = NewHandle();
        normalPlotStyle_ = NewHandle();
    }

    std::string Write() {
        DxfGroups tables = Tables();
        DxfGroups blocks = Blocks();
        DxfGroups entities = Entities();
        DxfGroups objects = Objects();
        DxfGroups file = Header();  // last: it names the next free handle
        // From here on the order is that of the file: header, tables, blocks, entities, objects.
        file.Append(tables);
        file.Append(blocks);
        file.Append(entities);
        file.Append(objects);
        file.Text(0, "EOF");
        return file.Str();
    }

private:
    // Handles count up across all sections and are never reused, so each is unique in the file.
    uint32_t NewHandle() { return nextHandle_++; }

    // Looks only at the free entities, as the lines put into dimension blocks are not dashed. If
    // one ever were, it would have to be counted here too, or it would name a line type the table
    // lacks.
    bool UsesDashes() const {
        return std::any_of(content_.entities.begin(), content_.entities.end(),
                           [](const DxfEntity& entity) { return entity.dashed; });
    }

    static void Section(DxfGroups& out, const char* name) {
        out.Text(0, "SECTION");
        out.Text(2, name);
    }

    // Takes no handle of its own, which keeps the seed it writes correct.
    DxfGroups Header() const {
        DxfGroups out;
        Section(out, "HEADER");
        // Each header variable is a name under group 9, followed at once by its value under the
        // group code that belongs to that variable.
        const auto variable = [&out](const char* name) { out.Text(9, name); };
        variable("$ACADVER");
        out.Text(1, "AC1015");
        variable("$DWGCODEPAGE");
        out.Text(3, "ANSI_1252");
        variable("$INSBASE");
        out.Point(10, 0.0, 0.0);
        const SceneBounds& extents = content_.extents;
        variable("$EXTMIN");
        out.Point(10, extents.minX, extents.minY);
        variable("$EXTMAX");
        out.Point(10, extents.maxX, extents.maxY);
        variable("$LIMMIN");
        // The limits are two-dimensional, so x and y are written singly, with the same numbers as
        // the extents.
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
        // The first handle a program may give to something new. It has to lie above all those used
        // in the file, or new objects would collide with existing ones.
        out.Handle(5, nextHandle_);
        out.Text(0, "ENDSEC");
        return out;
    }

    // A table's head; its entries follow, each owned by it.
    uint32_t TableHead(DxfGroups& out, const char* name, size_t entries) {
        const uint32_t handle = NewHandle();
        out.Text(0, "TABLE");
        out.Text(2, name);
        out.Handle(5, handle);
        // Owner 0 stands for none: a table is not owned by another object.
        out.Handle(330, 0);
        out.Text(100, "AcDbSymbolTable");
        // The count is announced before the entries exist, so each caller has to pass the number
        // it then really writes.
        out.Integer(70, static_cast<long long>(entries));
        return handle;
    }

    // Writes the part common to all table records and leaves the record open: the caller appends
    // the groups of its own type right after. The handle is returned for those that others refer
    // to.
    uint32_t Entry(DxfGroups& out, const char* type, uint32_t table, const char* subclass,
                   const std::string& name, int handleCode = 5) {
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

    void ViewportTable(DxfGroups& out) {
        const uint32_t table = TableHead(out, "VPORT", 1);
        // The name *Active marks the view a program shows on opening the file.
        Entry(out, "VPORT", table, "AcDbViewportTableRecord", "*Active");
        // The view opens on the whole drawing.
        // Halves first, so that huge extents cannot overflow; 20 % of room around them.
        const SceneBounds& extents = content_.extents;
        const double centreX = extents.minX / 2 + extents.maxX / 2;
        const double centreY = extents.minY / 2 + extents.maxY / 2;
        constexpr double kAspect = 4.0 / 3.0;
        // Half the height the view needs: either the drawing's own half height or the one at which
        // its half width fits the 4:3 window, whichever is larger.
        double height =
            std::max(extents.maxY / 2 - extents.minY / 2, (extents.maxX / 2 - extents.minX / 2) / kAspect);
        // The factor 2.4 doubles the half and adds the 20 %. Extents of 400 by 100 give halves of
        // 150 and 50, so the view is 360 high and 480 wide. A drawing without any size, or one too
        // large, gets 100.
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

    void LinetypeTable(DxfGroups& out) {
        const bool dashed = UsesDashes();
        const uint32_t table = TableHead(out, "LTYPE", dashed ? 4 : 3);
        // These three are written in every file: the header names ByLayer as the current line type
        // and each layer uses Continuous.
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
            // Group 40 is the length of the whole pattern and 73 the number of its pieces; in
            // group 49 a positive length is a dash and a negative one a gap. At a unit of 0.25
            // that is 1.25, -0.75 and a total of 2.
            out.Number(40, content_.dash + content_.gap);
            out.Number(49, content_.dash);
            out.Integer(74, 0);
            out.Number(49, -content_.gap);
            out.Integer(74, 0);
        }
        out.Text(0, "ENDTAB");
    }

    void LayerTable(DxfGroups& out) {
        const uint32_t table = TableHead(out, "LAYER", content_.layers.size());
        for (const DxfLayer& layer : content_.layers) {
            Entry(out, "LAYER", table, "AcDbLayerTableRecord", layer.name);
            out.Integer(62, layer.colour);
            out.Text(6, "Continuous");
            out.Integer(370, -3);  // the default line weight
            // Points ahead to the placeholder object that Objects writes under the reserved
            // handle.
            out.Handle(390, normalPlotStyle_);
        }
        out.Text(0, "ENDTAB");
    }

    void StyleTable(DxfGroups& out) {
        const uint32_t table = TableHead(out, "STYLE", 1);
        // Kept for DimensionStyleTable, which refers to the style by handle and so has to run
        // later.
        style_ = Entry(out, "STYLE", table, "AcDbTextStyleTableRecord", kStyle);
        // Height 0 means the style fixes none, so each text's own height counts. Group 42 below
        // only records the height last used.
        out.Number(40, 0.0);
        out.Number(41, 1.0);
        out.Number(50, 0.0);
        out.Integer(71, 0);
        out.Number(42, content_.textHeight);
        out.Text(3, "arial.ttf");
        out.Text(4, "");
        out.Text(0, "ENDTAB");
    }

    // Used for tables that have nothing to hold but still get a head and an end.
    void EmptyTable(DxfGroups& out, const char* name) {
        TableHead(out, name, 0);
        out.Text(0, "ENDTAB");
    }

    void ApplicationTable(DxfGroups& out) {
        const uint32_t table = TableHead(out, "APPID", 1);
        // ACAD is the application name that AutoCAD itself registers.
        Entry(out, "APPID", table, "AcDbRegAppTableRecord", "ACAD");
        out.Text(0, "ENDTAB");
    }

    void DimensionStyleTable(DxfGroups& out) {
        const uint32_t table = TableHead(out, "DIMSTYLE", 1);
        out.Text(100, "AcDbDimStyleTable");
        // The record's handle goes under 105, not 5.
        Entry(out, "DIMSTYLE", table, "AcDbDimStyleTableRecord", kStyle, 105);
        // A scale of 1 leaves the text height below as it is, in drawing units.
        out.Number(40, 1.0);                   // DIMSCALE
        out.Number(140, content_.textHeight);  // DIMTXT
        out.Integer(78, 8);                    // DIMZIN: no trailing zeros
        out.Integer(271, 3);                   // DIMDEC
        out.Handle(340, style_);               // DIMTXSTY
        out.Text(0, "ENDTAB");
    }

    void BlockRecordTable(DxfGroups& out) {
        // Two for model and paper space, plus one for each dimension's block.
        const uint32_t table = TableHead(out, "BLOCK_RECORD", 2 + content_.dimensions.size());
        modelSpace_ = Entry(out, "BLOCK_RECORD", table, "AcDbBlockTableRecord", "*Model_Space");
        paperSpace_ = Entry(out, "BLOCK_RECORD", table, "AcDbBlockTableRecord", "*Paper_Space");
        // The handles are collected in the order of the dimensions, so that Blocks can find the
        // record of dimension i at index i.
        for (size_t i = 0; i < content_.dimensions.size(); ++i)
            dimensionBlocks_.push_back(
                Entry(out, "BLOCK_RECORD", table, "AcDbBlockTableRecord", DimensionBlockName(i)));
        out.Text(0, "ENDTAB");
    }

    // The single source of the name: the block record, the block and the dimension that shows it
    // must agree. Index 0 gives *D1.
    static std::string DimensionBlockName(size_t index) { return "*D" + std::to_string(index + 1); }

    // StyleTable has to come before DimensionStyleTable, which uses its handle. BlockRecordTable
    // must have run before Blocks and Entities, which name its records as owners.
    DxfGroups Tables() {
        DxfGroups out;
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

    // A block is a pair of entities, BLOCK and ENDBLK, with handles of their own and the block's
    // record as owner. The contents between them belong to the same record. The paper space mark
    // has to be set on both ends.
    void Block(DxfGroups& out, uint32_t record, const std::string& name, bool anonymous, bool paper,
               const std::vector<DxfEntity>& entities) {
        out.Text(0, "BLOCK");
        out.Handle(5, NewHandle());
        out.Handle(330, record);
        out.Text(100, "AcDbEntity");
        if (paper) out.Integer(67, 1);
        out.Text(8, "0");
        out.Text(100, "AcDbBlockBegin");
        out.Text(2, name);
        out.Integer(70, anonymous ? 1 : 0);
        out.Point(10, 0.0, 0.0);
        out.Text(3, name);
        out.Text(1, "");
        for (const DxfEntity& entity : entities) WriteEntity(out, entity, record);
        out.Text(0, "ENDBLK");
        out.Handle(5, NewHandle());
        out.Handle(330, record);
        out.Text(100, "AcDbEntity");
        if (paper) out.Integer(67, 1);
        out.Text(8, "0");
        out.Text(100, "AcDbBlockEnd");
    }

    DxfGroups Blocks() {
        DxfGroups out;
        Section(out, "BLOCKS");
        // Left empty on purpose: what lies in model space is written in the ENTITIES section, with
        // this block's record as owner.
        Block(out, modelSpace_, "*Model_Space", false, false, {});
        Block(out, paperSpace_, "*Paper_Space", false, true, {});
        for (size_t i = 0; i < content_.dimensions.size(); ++i)
            Block(out, dimensionBlocks_[i], DimensionBlockName(i), true, false, content_.dimensions[i].block);
        out.Text(0, "ENDSEC");
        return out;
    }

    // Writes the part common to all entities and stops inside AcDbEntity, so a line type or colour
    // can still follow before the caller opens the entity's own subclass.
    void EntityStart(DxfGroups& out, const char* type, uint32_t owner, const std::string& layer) {
        out.Text(0, type);
        out.Handle(5, NewHandle());
        out.Handle(330, owner);
        out.Text(100, "AcDbEntity");
        out.Text(8, layer);
    }

    void WriteEntity(DxfGroups& out, const DxfEntity& entity, uint32_t owner) {
        // Indexed by the number of the kind, so the names must stand in the order of the
        // enumeration. A new kind needs its name here as well as a case below.
        static const char* const kTypes[] = {"LINE", "CIRCLE", "LWPOLYLINE", "TEXT"};
        EntityStart(out, kTypes[static_cast<int>(entity.kind)], owner, entity.layer);
        // Line type and colour belong to the AcDbEntity part and must precede the next subclass
        // marker. Both are left out when the layer's own apply.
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
                out.Text(100, "AcDbPolyline");
                out.Integer(90, static_cast<long long>(entity.points.size()));
                out.Integer(70, 1);  // closed
                for (const ScenePoint& point : entity.points) {
                    // The vertices of an LWPOLYLINE are two-dimensional, so each is just a pair of
                    // groups 10 and 20, and group 90 has announced how many there are.
                    out.Number(10, point.x);
                    out.Number(20, point.y);
                }
                break;
            case DxfEntity::Kind::Text:
                out.Text(100, "AcDbText");
                out.Point(10, entity.points[0].x, entity.points[0].y);
                out.Number(40, entity.height);
                out.Text(1, entity.text);
                if (entity.rotation != 0.0) out.Number(50, entity.rotation);
                out.Text(7, kStyle);
                // A left-aligned text is placed by point 10 alone. For the others the anchor in 11
                // decides, and points[1] exists only then.
                if (entity.alignment != 0) {
                    out.Integer(72, entity.alignment);
                    out.Point(11, entity.points[1].x, entity.points[1].y);
                }
                // A TEXT entity carries this marker twice, as its groups are split into two parts
                // of the same name.
                out.Text(100, "AcDbText");
                break;
        }
    }

    // Ties a dimension to its drawn form: group 2 names the block holding its lines and text, so
    // index must be the dimension's place in the list, as in Blocks.
    void WriteDimension(DxfGroups& out, const DxfDimension& drawn, size_t index) {
        const SceneDimension& dimension = drawn.dimension;
        EntityStart(out, "DIMENSION", modelSpace_, drawn.layer);
        out.Text(100, "AcDbDimension");
        out.Text(2, DimensionBlockName(index));
        // For an ordinate dimension, point 10 is the origin measured from, 13 the measured point
        // and 14 the end of the leader.
        out.Point(10, dimension.origin.x, dimension.origin.y);
        out.Point(11, drawn.textMiddle.x, drawn.textMiddle.y);
        // The parts are bit flags: an X dimension gets 6 + 32 + 64 = 102, a Y dimension 6 + 32 =
        // 38.
        out.Integer(70,
                    kOrdinateType | kBlockOfItsOwn | (dimension.axis == DimensionAxis::X ? kXOrdinate : 0));
        out.Integer(71, 5);  // the text's middle is at 11
        // The text is given outright, so a program that redraws the dimension shows the same value
        // as the block and does not format its own.
        out.Text(1, dimension.valueText);
        out.Text(3, kStyle);
        out.Text(100, "AcDbOrdinateDimension");
        out.Point(13, dimension.measured.x, dimension.measured.y);
        out.Point(14, dimension.rowEnd.x, dimension.rowEnd.y);
    }

    // Free entities come first, then the dimensions, all owned by the model space record.
    DxfGroups Entities() {
        DxfGroups out;
        Section(out, "ENTITIES");
        for (const DxfEntity& entity : content_.entities) WriteEntity(out, entity, modelSpace_);
        for (size_t i = 0; i < content_.dimensions.size(); ++i)
            WriteDimension(out, content_.dimensions[i], i);
        out.Text(0, "ENDSEC");
        return out;
    }

    // A dictionary object up to its entries; 281 = 1: a clone keeps existing records.
    static void Dictionary(DxfGroups& out, const char* type, uint32_t handle, uint32_t owner) {
        out.Text(0, type);
        out.Handle(5, handle);
        out.Handle(330, owner);
        out.Text(100, "AcDbDictionary");
        out.Integer(281, 1);
    }

    // Uses only the handles reserved in the constructor and draws no new one. Every entry is a
    // name under group 3 followed by the handle it stands for.
    DxfGroups Objects() const {
        DxfGroups out;
        Section(out, "OBJECTS");
        Dictionary(out, "DICTIONARY", rootDictionary_, 0);
        out.Text(3, "ACAD_GROUP");
        out.Handle(350, groupDictionary_);
        out.Text(3, "ACAD_PLOTSTYLENAME");
        out.Handle(350, plotStyles_);

        Dictionary(out, "DICTIONARY", groupDictionary_, rootDictionary_);

        // A dictionary with a default: group 340 names the object used when a name is not found,
        // here the same one listed as Normal.
        Dictionary(out, "ACDBDICTIONARYWDFLT", plotStyles_, rootDictionary_);
        out.Text(3, "Normal");
        out.Handle(350, normalPlotStyle_);
        out.Text(100, "AcDbDictionaryWithDefault");
        out.Handle(340, normalPlotStyle_);

        // The plot style that all layers point to. It has no content; it exists so that their
        // handles lead to a real object.
        out.Text(0, "ACDBPLACEHOLDER");
        out.Handle(5, normalPlotStyle_);
        out.Handle(330, plotStyles_);
        out.Text(0, "ENDSEC");
        return out;
    }

    // Held by reference, so the content must live until Write has returned.
    const DxfContent& content_;
    // Starts at 1, because 0 is written where there is no owner.
    uint32_t nextHandle_ = 1;
    uint32_t rootDictionary_ = 0;
    uint32_t groupDictionary_ = 0;
    uint32_t plotStyles_ = 0;
    uint32_t normalPlotStyle_ = 0;
    uint32_t style_ = 0;
    uint32_t modelSpace_ = 0;
    uint32_t paperSpace_ = 0;
    std::vector<uint32_t> dimensionBlocks_;
};

}  // namespace

// The content is kept in a local variable, since the document only refers to it. Its warnings are
// passed on beside the text and do not appear in the file.
DxfDrawing SceneDxf(const DrawingScene& scene) {
    const DxfContent content = DxfContentOf(scene);
    return {DxfDocument(content).Write(), content.warnings};
}

DxfDrawing DrawingDxf(const SimHost& host) { return SceneDxf(BuildDrawingScene(host)); }

}  // namespace simhost

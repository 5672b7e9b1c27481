// The entities of a DXF file's ENTITIES section and of its blocks, each from its
// "0 TYPE" group to the next entity, by a table of the kinds the drawing keeps: each
// becomes shapes in its container's coordinates (a SPLINE, a HATCH's paths, a LEADER
// as polylines; a SOLID as a filled one; a DIMENSION, an ACAD_TABLE and an INSERT an
// InsertItem of their blocks), every other kind a count of what was left out.
#pragma once

#include "simhost/dxfreader/DxfSource.h"
#include "simhost/dxfreader/GroupReader.h"
#include "simhost/dxfreader/TextDecoding.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace dxfreader {

struct EntityFields;

class EntityParser {
public:
    EntityParser(GroupReader& reader, Source& source, TextDecoder decoder)
        : reader_(reader), source_(source), decoder_(decoder) {}

    void SetDecoder(TextDecoder decoder) { decoder_ = decoder; }

    // The entity whose "0 TYPE" group is `head`, appended to `into`; the groups up to
    // the next entity's "0" are read (a POLYLINE's VERTEX and SEQEND too).
    // `modelSpace`: an entity of the paper space (67 = 1) is left out there.
    void Parse(const Group& head, bool modelSpace, std::vector<SourceEntity>& into);

    // The layer of a name as the file gives it (the table's or a new one).
    int LayerOf(std::string_view rawName);

    // One entity's groups as read (EntityFields.h).
    using Fields = EntityFields;

private:
    // How a kind's groups are read: each code's last value (a polyline's vertices as
    // they come; a block reference's up to its subclass of its own), or all of them in
    // order, for kinds whose groups repeat.
    enum class GroupsRead { Fields, Lightweight, WithVertices, BlockReference, InOrder };
    using Handler = void (EntityParser::*)(Fields&, std::vector<SourceEntity>&);
    struct Kind {
        std::string_view type;
        Handler handler;
        GroupsRead read;
    };
    // Nothing for a kind the drawing does not keep.
    static const Kind* KindOf(std::string_view type);

    void Read(Fields& fields, GroupsRead read);
    void PassOver(Fields& fields);
    void Skip(std::vector<SourceEntity>& into, const std::string& type);
    void Add(const Fields& fields, Shape&& shape, std::vector<SourceEntity>& into, Role role = Role::Plain,
             bool startsArea = false);
    // A shape in the entity's object coordinates, carried into its container's.
    void AddInObjectCoordinates(const Fields& fields, Shape&& shape, double elevation,
                                std::vector<SourceEntity>& into, Role role = Role::Plain,
                                bool startsArea = false);
    void AddInsert(const Fields& fields, InsertItem&& insert, std::vector<SourceEntity>& into);
    void ReadPolylineVertices(Fields& fields);
    double Number(const Group& group) const { return reader_.Number(group); }
    long Integer(const Group& group) const { return reader_.Integer(group); }

    // One handler a kind (or a few kinds alike).
    void ParseLine(Fields& f, std::vector<SourceEntity>& into);
    void ParsePoint(Fields& f, std::vector<SourceEntity>& into);
    void ParseCircle(Fields& f, std::vector<SourceEntity>& into);
    void ParseArc(Fields& f, std::vector<SourceEntity>& into);
    void ParseEllipse(Fields& f, std::vector<SourceEntity>& into);
    void ParsePolyline(Fields& f, std::vector<SourceEntity>& into);
    void ParseText(Fields& f, std::vector<SourceEntity>& into);
    void ParseMText(Fields& f, std::vector<SourceEntity>& into);
    void ParseInsert(Fields& f, std::vector<SourceEntity>& into);
    void ParseSpline(Fields& f, std::vector<SourceEntity>& into);
    void ParseHatch(Fields& f, std::vector<SourceEntity>& into);
    void ParseSolid(Fields& f, std::vector<SourceEntity>& into);
    void ParseFace(Fields& f, std::vector<SourceEntity>& into);
    void ParseImageFrame(Fields& f, std::vector<SourceEntity>& into);
    void ParseDimension(Fields& f, std::vector<SourceEntity>& into);
    void ParseTable(Fields& f, std::vector<SourceEntity>& into);
    void ParseLeader(Fields& f, std::vector<SourceEntity>& into);
    void ParseMLeader(Fields& f, std::vector<SourceEntity>& into);
    void ParseAttribute(Fields& f, std::vector<SourceEntity>& into);
    void ParseAttributeDefinition(Fields& f, std::vector<SourceEntity>& into);

    GroupReader& reader_;
    Source& source_;
    TextDecoder decoder_;
    bool modelSpace_ = true;
    std::unordered_map<std::string_view, int> layerCache_;  // raw name to layer
};

}  // namespace dxfreader

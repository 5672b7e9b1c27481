// The entities of a DXF file's ENTITIES section and of its blocks, each from its
// "0 TYPE" group to the next entity: the kinds the drawing keeps become shapes in
// their container's coordinates, an INSERT an InsertItem, every other kind a count of
// what was left out.
#pragma once

#include "simhost/dxfreader/DxfSource.h"
#include "simhost/dxfreader/GroupReader.h"
#include "simhost/dxfreader/TextDecoding.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace dxfreader {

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

private:
    struct Fields;
    void Read(Fields& fields, bool lightweight);
    void Skip(std::vector<SourceEntity>& into, const std::string& type);
    void Add(const Fields& fields, Shape&& shape, std::vector<SourceEntity>& into);
    void ReadPolylineVertices(Fields& fields);

    GroupReader& reader_;
    Source& source_;
    TextDecoder decoder_;
    std::unordered_map<std::string_view, int> layerCache_;  // raw name to layer
};

}  // namespace dxfreader

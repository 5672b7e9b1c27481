// How entities, ordinate dimensions, blocks, tables and their entries are written as
// groups: for the file the writer makes (R2000) and for the entities the merge puts into
// a file of another release, which wants them in that release's form.
#pragma once

#include "simhost/dxfwriter/DxfEntities.h"
#include "simhost/dxfwriter/GroupWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace simhost {

inline constexpr char kStyle[] = "Standard";
inline constexpr char kDashed[] = "DASHED";

// What a release wants of its objects.
struct DxfRelease {
    bool subclasses = true;   // R13 on: subclass markers (100) and owners (330)
    bool handles = true;      // every object has a handle (5; 105 for a DIMSTYLE)
    bool lightweight = true;  // R14 on: LWPOLYLINE; before, POLYLINE with VERTEX and SEQEND
};

// The n-th dimension's block of its own, from 1: "*D1", "*D2", ...
std::string DimensionBlockName(uint64_t number);

class DxfEntityGroups {
public:
    // New handles are taken from `nextHandle`, counting up.
    DxfEntityGroups(GroupWriter& out, uint64_t& nextHandle, DxfRelease release = {})
        : out_(out), nextHandle_(nextHandle), release_(release) {}

    void Entity(const DxfEntity& entity, uint64_t owner);
    void Dimension(const DxfDimension& drawn, const std::string& block, uint64_t owner);
    // BLOCK, its entities (owned by its record), ENDBLK.
    void Block(uint64_t record, const std::string& name, bool anonymous, bool paper,
               const std::vector<DxfEntity>& entities);

    // A table's head, up to its entry count; answers its handle. Its entries follow, each
    // owned by it, then ENDTAB.
    uint64_t TableHead(const char* name, size_t entries);
    // An entry up to its flags (70 = 0); answers its handle.
    uint64_t Entry(const char* type, uint64_t table, const char* subclass, const std::string& name,
                   int handleCode = 5);
    // `plotStyle` (group 390) 0: none; `linetype` empty: none named (readers take Continuous).
    void LayerEntry(uint64_t table, const DxfLayer& layer, uint64_t plotStyle,
                    const std::string& linetype = "Continuous");
    uint64_t StyleEntry(uint64_t table, double textHeight);
    void DimensionStyleEntry(uint64_t table, double textHeight, uint64_t textStyle);
    uint64_t BlockRecordEntry(uint64_t table, const std::string& name);
    void EndTable() { out_.Text(0, "ENDTAB"); }

private:
    uint64_t NewHandle() { return nextHandle_++; }
    // The groups every entity begins with; answers its handle (0 without handles).
    uint64_t Start(const char* type, uint64_t owner, const std::string& layer);
    void Subclass(const char* name);
    void OldPolyline(const DxfEntity& entity, uint64_t owner);

    GroupWriter& out_;
    uint64_t& nextHandle_;
    DxfRelease release_;
};

}  // namespace simhost

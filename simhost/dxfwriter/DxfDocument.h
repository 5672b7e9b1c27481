// One DXF file being written from its content: the handles its objects take, in the
// order they are written, and each section's writer (DxfWriter.cpp and the files
// Dxf*Section.cpp, one a section).
#pragma once

#include "simhost/dxfwriter/DxfEntities.h"
#include "simhost/dxfwriter/GroupWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace simhost {

inline constexpr char kStyle[] = "Standard";
inline constexpr char kDashed[] = "DASHED";

class DxfDocument {
public:
    explicit DxfDocument(const DxfContent& content);

    std::string Write();

private:
    uint32_t NewHandle();
    bool UsesDashes() const;
    static void Section(GroupWriter& out, const char* name);
    static std::string DimensionBlockName(size_t index);

    GroupWriter Header() const;

    // A table's head; its entries follow, each owned by it.
    uint32_t TableHead(GroupWriter& out, const char* name, size_t entries);
    uint32_t Entry(GroupWriter& out, const char* type, uint32_t table, const char* subclass,
                   const std::string& name, int handleCode = 5);
    void ViewportTable(GroupWriter& out);
    void LinetypeTable(GroupWriter& out);
    void LayerTable(GroupWriter& out);
    void StyleTable(GroupWriter& out);
    void EmptyTable(GroupWriter& out, const char* name);
    void ApplicationTable(GroupWriter& out);
    void DimensionStyleTable(GroupWriter& out);
    void BlockRecordTable(GroupWriter& out);
    GroupWriter Tables();

    void Block(GroupWriter& out, uint32_t record, const std::string& name, bool anonymous, bool paper,
               const std::vector<DxfEntity>& entities);
    GroupWriter Blocks();

    void EntityStart(GroupWriter& out, const char* type, uint32_t owner, const std::string& layer);
    void WriteEntity(GroupWriter& out, const DxfEntity& entity, uint32_t owner);
    void WriteDimension(GroupWriter& out, const DxfDimension& drawn, size_t index);
    GroupWriter Entities();

    // A dictionary object up to its entries; 281 = 1: a clone keeps existing records.
    static void Dictionary(GroupWriter& out, const char* type, uint32_t handle, uint32_t owner);
    GroupWriter Objects() const;

    const DxfContent& content_;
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

}  // namespace simhost

// One DXF file being written from its content: the handles its objects take, in the
// order they are written, and each section's writer (DxfWriter.cpp and the files
// Dxf*Section.cpp, one a section).
#pragma once

#include "simhost/dxfwriter/DxfEntities.h"
#include "simhost/dxfwriter/DxfEntityGroups.h"
#include "simhost/dxfwriter/GroupWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace simhost {

class DxfDocument {
public:
    explicit DxfDocument(const DxfContent& content);

    std::string Write();

private:
    uint64_t NewHandle();
    bool UsesDashes() const;
    static void Section(GroupWriter& out, const char* name);

    GroupWriter Header() const;

    void ViewportTable(GroupWriter& out);
    void LinetypeTable(GroupWriter& out);
    void LayerTable(GroupWriter& out);
    void StyleTable(GroupWriter& out);
    void EmptyTable(GroupWriter& out, const char* name);
    void ApplicationTable(GroupWriter& out);
    void DimensionStyleTable(GroupWriter& out);
    void BlockRecordTable(GroupWriter& out);
    GroupWriter Tables();

    GroupWriter Blocks();
    GroupWriter Entities();

    // A dictionary object up to its entries; 281 = 1: a clone keeps existing records.
    static void Dictionary(GroupWriter& out, const char* type, uint64_t handle, uint64_t owner);
    GroupWriter Objects() const;

    const DxfContent& content_;
    uint64_t nextHandle_ = 1;
    uint64_t rootDictionary_ = 0;
    uint64_t groupDictionary_ = 0;
    uint64_t plotStyles_ = 0;
    uint64_t normalPlotStyle_ = 0;
    uint64_t style_ = 0;
    uint64_t modelSpace_ = 0;
    uint64_t paperSpace_ = 0;
    std::vector<uint64_t> dimensionBlocks_;
};

}  // namespace simhost

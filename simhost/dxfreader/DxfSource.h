// A DXF file as read, before its inserts are expanded: the layers, the blocks and the
// model space, each entity in its container's coordinates (its object coordinate
// system already applied) with its layer and colour as the file gives them.
#pragma once

#include "simhost/dxfreader/Affine.h"
#include "simhost/dxfreader/DxfDrawing.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace dxfreader {

inline constexpr int kColourByBlock = 0;
inline constexpr int kColourByLayer = 256;

struct InsertItem {
    std::string blockKey;  // the block's name in upper case: names are case-insensitive
    Point at;              // in the insert's object coordinate system
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotationDegrees = 0.0;
    long columns = 1;
    long rows = 1;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
    Affine objectCoordinates;
    long line = 0;
};

struct SourceEntity {
    Shape shape;
    int layer = 0;
    int colour = kColourByLayer;  // 0 by block, 256 by layer, else 1..255
    int insert = -1;              // an INSERT: index into Source::inserts (the shape is unused)
    int skipped = -1;             // an entity left out: index into Source::skippedTypes
    Role role = Role::Plain;
    bool startsArea = false;  // a filled entity: the first of its area's polylines
};

struct Block {
    std::string name;
    Point base;
    bool external = false;  // an external reference: its entities are in another file
    std::vector<SourceEntity> entities;
};

struct Source {
    std::string version;
    unsigned codePage = 1252;
    std::vector<Layer> layers;
    std::unordered_map<std::string, int> layerByKey;  // upper-case name
    std::vector<Block> blocks;
    std::unordered_map<std::string, int> blockByKey;
    std::vector<InsertItem> inserts;
    std::vector<std::string> skippedTypes;
    std::unordered_map<std::string, int> skippedByType;
    std::vector<SourceEntity> modelSpace;
    std::vector<std::string> warnings;
    long paperSpaceEntities = 0;
};

std::string UpperCase(std::string_view text);

}  // namespace dxfreader

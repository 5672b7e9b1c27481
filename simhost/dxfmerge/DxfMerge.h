// The new entities written into a loaded drawing's own file, never a rewrite: every
// byte of the file stays where and what it was, but for $HANDSEED's value, the values
// of $EXTMIN and $EXTMAX (grown to take in the new entities) and the entry count of a
// table that gains entries. Inserted: the ordinate dimensions with their blocks (and
// from R13 on their block records), the figures, the layers, the text style and the
// dimension style they name that the file lacks, in the file's release, line ends,
// group code padding and code page; a section the insertion needs and the file lacks
// (an R12 file without TABLES or BLOCKS) in its standard place. New handles lie above
// $HANDSEED and every handle the file holds. docs/dxf.md describes it.
#pragma once

#include "simhost/dxfwriter/DxfEntities.h"
#include "simhost/scene/Scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace simhost {

// What the command made, as the writer draws it: only that goes into a user's file.
struct CreatedEntities {
    std::vector<DxfDimension> dimensions;
    std::vector<DxfEntity> entities;  // the figures
    std::vector<DxfLayer> layers;     // every layer of the scene, with its colour
    double textHeight = 1.0;
    SceneBounds extents;  // of the dimensions and the figures
    // Of the loaded drawing as read: the file's own $EXTMIN and $EXTMAX grow from these
    // where they hold no box (1e20 and -1e20, as files without known extents have them).
    SceneBounds drawingExtents;
};

// The scene is taken whole, since the drawing's own entities are dropped from it first.
CreatedEntities CreatedEntitiesOf(DrawingScene scene);

struct MergedDxf {
    bool merged = false;
    std::string text;     // when merged
    std::string refusal;  // why not: "it has no BLOCKS section"
};

// Why entities cannot be merged into the file; empty when they can (whatever the entities).
std::string MergeRefusal(std::string_view file);

MergedDxf MergeIntoDxf(std::string_view file, const CreatedEntities& created);

}  // namespace simhost

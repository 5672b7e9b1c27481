// Small DXF files written by the tests themselves, each for one kind of file a merge
// meets, and the finished drawing whose new entities go into them.
#pragma once

#include "simhost/scene/Scene.h"

#include <string>
#include <utility>
#include <vector>

namespace merge_test {

using Groups = std::vector<std::pair<int, std::string>>;

// The groups as DXF text: codes right-aligned in three places (or not), lines ending in
// LF or CR LF.
std::string DxfText(const Groups& groups, bool crlf = false, bool padded = true);

// Groups of the usual parts of a file.
Groups R12Header(bool handling, const std::string& handseed = "30");
Groups R12Tables(bool handles);
Groups R2000Header(const std::string& release, const std::string& codePage, const std::string& handseed);
// LAYER ("0" and `layer`), STYLE (Standard), BLOCK_RECORD (model and paper space): no
// DIMSTYLE table, so that a merge must add one. Handles 2 .. 1F.
Groups R2000Tables(const std::string& layer);
Groups R2000Blocks();
// A CIRCLE and a TEXT on `layer`, owned by the model space (handles 20, 21).
Groups R2000Entities(const std::string& layer, const std::string& text);
Groups R2000Objects();  // handles 40, 41
Groups Joined(std::initializer_list<Groups> parts);

Groups R12Entities(bool handles);  // a CIRCLE on HOLES, handle 10 when `handles`
Groups Eof();
// A comment before everything and some between groups, as programs write them.
Groups WithComments(Groups groups);
Groups WithStrayEndsec(Groups groups);
// The whole R2000 file of the parts above, in this release and code page.
Groups R2000(const std::string& release, const std::string& codePage, const std::string& handseed,
             const std::string& layer = "HOLES", const std::string& text = "NOTE");

// The files every merge test takes: R12 with and without handles and sections, R2000
// in LF and CR LF with comments, R2007 in UTF-8, R2000 in code page 949, a $HANDSEED
// that is too small.
struct FileCase {
    const char* name;
    std::string input;
    bool subclasses;  // R13 on: owners and subclass markers
    bool handles;
};
std::vector<FileCase> FileCases();

// A drawing of 100 x 60 with two ordinate dimensions on layer 3 (X 20 and Y 30 from
// the origin (0, 0)), a figure of shape indication on layer 3, and what a merge leaves
// out: the origin mark, a sketch line and a dimension placed beforehand.
simhost::DrawingScene FinishedScene();

}  // namespace merge_test

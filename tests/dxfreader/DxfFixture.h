// Small DXF files for the reader's tests, written group by group.
#pragma once

#include "simhost/dxfreader/DxfReader.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace drawing_test {

// pi as the double nearest it.
inline constexpr double kPi = 3.14159265358979323846;

using GroupList = std::initializer_list<std::pair<int, std::string>>;

// "code\nvalue\n" for each group.
std::string Groups(GroupList groups);

// A whole file: an optional header's variables, a LAYER table's entries, blocks and
// the entities (each already as groups), every section closed, EOF at the end.
struct DxfParts {
    std::string header;
    std::string layers;
    std::string blocks;
    std::string entities;
};
std::string Dxf(const DxfParts& parts);
std::string EntitiesOnly(const std::string& entities);

// A BLOCK with its base point and entities, and its ENDBLK.
std::string Block(const std::string& name, double baseX, double baseY, const std::string& entities);

// The file read; the test fails when it is not read.
dxfreader::DxfDrawing Read(const std::string& file);

}  // namespace drawing_test

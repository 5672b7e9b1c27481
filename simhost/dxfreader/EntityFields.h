// The groups of one entity as EntityParser reads them: the common ones (layer, colour,
// space, extrusion) always; then either each number and integer code's last value and
// the texts, or every group in order for the kinds whose groups repeat.
#pragma once

#include "simhost/dxfreader/DxfDrawing.h"
#include "simhost/dxfreader/DxfSource.h"
#include "simhost/dxfreader/GroupReader.h"

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace dxfreader {

inline constexpr int kFirstNumberCode = 10;
inline constexpr int kNumberCodes = 50;  // 10..59
inline constexpr int kFirstIntegerCode = 60;
inline constexpr int kIntegerCodes = 40;  // 60..99

struct EntityFields {
    std::string_view type;
    long line = 0;
    std::string_view layer = "0";
    long colour = kColourByLayer;
    bool paperSpace = false;
    double numbers[kNumberCodes] = {};
    std::bitset<kNumberCodes> hasNumber;
    long integers[kIntegerCodes] = {};
    std::bitset<kIntegerCodes> hasInteger;
    std::string_view text;   // 1
    std::string_view name;   // 2
    std::string textChunks;  // 3, MTEXT's text before its group 1
    double nx = 0.0, ny = 0.0, nz = 1.0;
    std::vector<Vertex> vertices;
    std::vector<Group> groups;  // every group but the common ones, for GroupsRead::InOrder

    double Number(int code, double fallback = 0.0) const {
        return hasNumber[code - kFirstNumberCode] ? numbers[code - kFirstNumberCode] : fallback;
    }
    bool Has(int code) const { return hasNumber[code - kFirstNumberCode]; }
    long Integer(int code, long fallback = 0) const {
        return hasInteger[code - kFirstIntegerCode] ? integers[code - kFirstIntegerCode] : fallback;
    }
    Point At(int code) const { return {Number(code), Number(code + 10)}; }
};

}  // namespace dxfreader

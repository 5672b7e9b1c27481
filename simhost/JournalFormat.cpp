/*
 * Turns the host's records into the one-line texts of the journal. The record formatters build on
 * FormatDouble, so a number looks the same wherever it appears, while NonzeroRanges works on raw
 * bytes and reports where a record holds something.
 */
#include "simhost/JournalFormat.h"

#include "simhost/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace simhost {

// NaN and the infinities are settled here, before Shortest is called. A NaN loses its sign, so
// both kinds print as "nan", while infinity keeps its own.
std::string FormatDouble(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    return numbers::Shortest(value);
}

// The cast makes a negative mask its 32-bit pattern, so -1 reaches Hex as 4294967295.
std::string FormatMask(int mask) { return "0x" + numbers::Hex(static_cast<uint32_t>(mask)); }

std::string FormatPoint(double x, double y) { return "(" + FormatDouble(x) + ", " + FormatDouble(y) + ")"; }

std::string FormatPointMode(const PointModeRecord& record) {
    std::string out = "{";
    for (int i = 0; i < 5; ++i) {
        if (i > 0) out += ", ";
        out += std::to_string(record.values[i]);
    }
    return out + "}";
}

std::string FormatEcho(const EchoRecord& record) {
    return "{kind=" + std::to_string(record.kind) + ", x=" + FormatDouble(record.x) +
           ", y=" + FormatDouble(record.y) + "}";
}

namespace {

std::string FormatBlock(const AdditionPointBlock& block) {
    return "{x=" + FormatDouble(block.x) + ", y=" + FormatDouble(block.y) +
           ", element=" + std::to_string(block.elementId) + ", instance=" + std::to_string(block.instanceId) +
           ", detail=" + std::to_string(block.detailId) + "}";
}

}  // namespace

std::string FormatAdditionPoint(const AdditionPointRecord& record) {
    return "{origin=" + FormatBlock(record.originPoint) + ", measured=" + FormatBlock(record.measuredPoint) +
           ", offset=" + FormatDouble(record.placementOffset) + ", angle=" + FormatDouble(record.angle) + "}";
}

std::string FormatDimension(const DimensionRecord& record) {
    return "{ref1=" + FormatPoint(record.ref1X, record.ref1Y) +
           ", ref2=" + FormatPoint(record.ref2X, record.ref2Y) + "}";
}

std::string FormatFigure(const FigureRecord& record) {
    return "{kind=" + std::to_string(record.kind) + ", param1=" + FormatDouble(record.param1) +
           ", param2=" + FormatDouble(record.param2) + ", x=" + FormatDouble(record.x) +
           ", y=" + FormatDouble(record.y) + "}";
}

// Scans the half-open span from begin to end, but prints inclusive offsets counted from the start
// of the record, not from begin. With begin 8, end 16 and nonzero bytes at 9, 10 and 13, the
// result is "9..10, 13..13". A span of zeros, or an empty one, gives an empty string. The caller
// has to make sure the record has at least end readable bytes.
std::string NonzeroRanges(const void* record, size_t begin, size_t end) {
    const auto* bytes = static_cast<const unsigned char*>(record);
    std::string out;
    size_t i = begin;
    while (i < end) {
        if (bytes[i] == 0) {
            ++i;
            continue;
        }
        const size_t first = i;
        while (i < end && bytes[i] != 0) ++i;
        if (!out.empty()) out += ", ";
        // The inner loop stopped one past the run, hence i - 1; a single byte prints its offset
        // twice.
        out += std::to_string(first) + ".." + std::to_string(i - 1);
    }
    return out;
}

}  // namespace simhost

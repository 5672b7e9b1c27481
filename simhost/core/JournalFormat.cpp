/*
 * Turns numbers and host records into the journal's text. Each double, alone or inside a record,
 * ends up in AppendDouble, so one value reads the same wherever it appears. The record functions
 * add the field names and braces, and NonzeroRanges reports on raw bytes instead of fields.
 */
#include "simhost/core/JournalFormat.h"

#include "simhost/numbers/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace simhost {

namespace {

// NaN and the infinities are spelled out here, so AppendShortest gets finite values. A NaN's sign
// is dropped, an infinity's is kept.
void AppendDouble(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "nan";
    } else if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
    } else {
        numbers::AppendShortest(out, value);
    }
}

}  // namespace

std::string FormatDouble(double value) {
    std::string out;
    AppendDouble(out, value);
    return out;
}

// The cast to unsigned gives a negative mask its bit pattern: -1 becomes 0xffffffff.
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

// Written onto one text: a cursor motion journals one of these for every preview.
void AppendBlock(std::string& out, const AdditionPointBlock& block) {
    out += "{x=";
    AppendDouble(out, block.x);
    out += ", y=";
    AppendDouble(out, block.y);
    out += ", element=";
    out += std::to_string(block.elementId);
    out += ", instance=";
    out += std::to_string(block.instanceId);
    out += ", detail=";
    out += std::to_string(block.detailId);
    out += '}';
}

}  // namespace

std::string FormatAdditionPoint(const AdditionPointRecord& record) {
    std::string out = "{origin=";
    AppendBlock(out, record.originPoint);
    out += ", measured=";
    AppendBlock(out, record.measuredPoint);
    out += ", offset=";
    AppendDouble(out, record.placementOffset);
    out += ", angle=";
    AppendDouble(out, record.angle);
    out += '}';
    return out;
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

// Offsets count from the start of the record, not from begin, so they can be compared with the
// record's layout. With bytes 4 to 7 and 9 nonzero, the range [4, 12) gives "4..7, 9..9".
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
        // The inner loop stops one past the run, hence i - 1 for its last byte.
        out += std::to_string(first) + ".." + std::to_string(i - 1);
    }
    return out;
}

}  // namespace simhost

// How the journal writes numbers and records. Every double goes through the
// shortest round-trip form of std::to_chars, which is the same in the glibc and
// the mingw builds (printf is not).
#pragma once

#include "host/RynLib.h"

#include <string>

namespace simhost {

// 10, 0.5, -3.25, 1e+300, nan, inf, -inf (every NaN is written "nan").
std::string FormatDouble(double value);
// Lower-case hex of the 32-bit pattern: 0x20000, 0x0, 0xffffffff.
std::string FormatMask(int mask);
// "(x, y)"
std::string FormatPoint(double x, double y);

// {-1, -1, -1, 0, 0}
std::string FormatPointMode(const PointModeRecord& record);
// {kind=1, x=0, y=0}
std::string FormatEcho(const EchoRecord& record);
// {origin={x=.., y=.., element=.., instance=.., detail=..}, measured={...}, offset=.., angle=..}
std::string FormatAdditionPoint(const AdditionPointRecord& record);
// {ref1=(x, y), ref2=(x, y)}
std::string FormatDimension(const DimensionRecord& record);
// {kind=1, param1=0, param2=0, x=10, y=20}
std::string FormatFigure(const FigureRecord& record);

// Offsets of nonzero bytes in [begin, end) of a record, as "4..7" ranges joined
// by ", "; empty when they are all zero.
std::string NonzeroRanges(const void* record, size_t begin, size_t end);

}  // namespace simhost

#include "dimensioning/ShapeFigures.h"

#include "host/RynLib.h"

#include <cstring>

namespace {

constexpr int kFigureKind = 1;

// A figure of its own segment at (x, y); one buffer serves every figure of a pick.
void CreateFigureAt(FigureRecord& figure, double x, double y) {
    const int segment = RynSgmCreateSegment(0, 0);
    figure.kind = kFigureKind;
    figure.param1 = 0.0;
    figure.param2 = 0.0;
    figure.x = x;
    figure.y = y;
    RynFigCreateFigure(segment, &figure);
}

}  // namespace

bool MarkPickedDimension(HostEvent event) {
    DimensionRecord dimension;
    std::memset(&dimension, 0, sizeof dimension);
    if (RynDimGetDimension(RynEvtGetElementId(event.code, event.handle), &dimension) != 0) return false;
    FigureRecord figure;
    std::memset(&figure, 0, sizeof figure);  // bytes we do not set go to the host as zero
    CreateFigureAt(figure, dimension.ref2X, dimension.ref2Y);
    CreateFigureAt(figure, dimension.ref1X, dimension.ref1Y);
    return true;
}

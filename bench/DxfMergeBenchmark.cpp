// om_dxf_merge_benchmark FILE [RUNS]: how long the merge of a finished command's new
// entities (50 ordinate dimensions) into a drawing's own file takes, against how long
// our reader takes to read it (ReadDxfFile: the file read, parsed, inserts expanded),
// the best of RUNS runs of each (default 5), taking turns. The merge starts from what a
// run holds when it writes --dxf: the file's bytes and the scene with the drawing in
// it; it ends with the merged file's bytes in memory. Prints "reader SECONDS", "merge
// SECONDS" and the merged file's size, one a line (scripts/benchmark-dxf.sh reads them).
#include "bench/OptimisedBuild.h"
#include "simhost/dxfmerge/DxfMerge.h"
#include "simhost/dxfreader/DxfReader.h"
#include "simhost/scene/LoadedDrawingScene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// 25 X and 25 Y ordinate dimensions from the drawing's lower left corner, on layer 3.
void AddDimensions(simhost::DrawingScene& scene) {
    const simhost::SceneBounds box = scene.bounds;
    for (int i = 0; i < 50; ++i) {
        simhost::SceneDimension dimension;
        dimension.elementId = 101 + i;
        dimension.layer = 3;
        const bool x = i < 25;
        const double along = (i % 25 + 1) / 26.0;
        dimension.axis = x ? simhost::DimensionAxis::X : simhost::DimensionAxis::Y;
        dimension.angle = x ? 0.0 : 90.0;
        dimension.origin = {box.minX, box.minY};
        dimension.measured = {box.minX + along * (box.maxX - box.minX),
                              box.minY + along * (box.maxY - box.minY)};
        dimension.rowEnd = x ? simhost::ScenePoint{dimension.measured.x, box.minY - 10.0}
                             : simhost::ScenePoint{box.minX - 10.0, dimension.measured.y};
        dimension.value = x ? dimension.measured.x - box.minX : dimension.measured.y - box.minY;
        dimension.valueText = simhost::ValueText(dimension.value);
        dimension.labelRunsPositive = false;
        dimension.leader = {dimension.measured, dimension.rowEnd};
        dimension.labelAt = dimension.rowEnd;
        scene.dimensions.push_back(dimension);
    }
    scene.layers.push_back({3, 50, 0, 2, 0});
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* why = WhyNotMeasurable()) {
        std::fprintf(stderr, "om_dxf_merge_benchmark: %s\n", why);
        return 1;
    }
    const int runs = argc == 3 ? std::atoi(argv[2]) : 5;
    if ((argc != 2 && argc != 3) || runs < 1) {
        std::fprintf(stderr, "usage: om_dxf_merge_benchmark FILE.dxf [RUNS]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string bytes = whole.str();
    const dxfreader::ReadResult read = dxfreader::ReadDxf(bytes, argv[1]);
    if (read.status != dxfreader::ReadStatus::Read) {
        std::fprintf(stderr, "om_dxf_merge_benchmark: %s\n", read.message.c_str());
        return 2;
    }
    simhost::DrawingScene finished;
    simhost::AddLoadedDrawing(read.drawing, "large.dxf", finished);
    AddDimensions(finished);

    double bestReader = 1e300;
    double bestMerge = 1e300;
    size_t merged = 0;
    for (int run = 0; run < runs; ++run) {
        Clock::time_point start = Clock::now();
        const dxfreader::ReadResult again = dxfreader::ReadDxfFile(argv[1]);
        bestReader = std::min(bestReader, SecondsSince(start));
        if (again.status != dxfreader::ReadStatus::Read) return 2;

        simhost::DrawingScene scene = finished;  // what the run holds, not timed
        start = Clock::now();
        const simhost::MergedDxf output =
            simhost::MergeIntoDxf(bytes, simhost::CreatedEntitiesOf(std::move(scene)));
        bestMerge = std::min(bestMerge, SecondsSince(start));
        if (!output.merged) {
            std::fprintf(stderr, "om_dxf_merge_benchmark: refused: %s\n", output.refusal.c_str());
            return 2;
        }
        merged = output.text.size();
    }
    std::printf("bytes %zu\nruns %d\nreader %.6f\nmerge %.6f\nmerged-bytes %zu\n", bytes.size(), runs,
                bestReader, bestMerge, merged);
    return 0;
}

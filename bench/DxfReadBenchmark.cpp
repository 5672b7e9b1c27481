// om_dxf_read_benchmark FILE [RUNS]: how long our reader takes to turn a DXF file into a
// drawing (ReadDxfFile: the file read, parsed and every insert expanded) and how long
// one fread of the whole file into memory takes, the best of RUNS runs of each (default
// 5), taking turns. Prints "fread SECONDS", "reader SECONDS" and the drawing's counts,
// one a line (scripts/benchmark-dxf.sh reads them).
#include "bench/OptimisedBuild.h"
#include "simhost/dxfreader/DxfReader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One fread of the whole file into a buffer of its size; false when it cannot.
bool ReadWhole(const char* path, size_t& bytes) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    bool read = std::fseek(file, 0, SEEK_END) == 0;
    const long size = read ? std::ftell(file) : -1;
    read = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (read) {
        const std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(size) + 1]);
        bytes = std::fread(buffer.get(), 1, static_cast<size_t>(size), file);
        read = bytes == static_cast<size_t>(size);
    }
    std::fclose(file);
    return read;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* why = WhyNotMeasurable()) {
        std::fprintf(stderr, "om_dxf_read_benchmark: %s\n", why);
        return 1;
    }
    const int runs = argc == 3 ? std::atoi(argv[2]) : 5;
    if ((argc != 2 && argc != 3) || runs < 1) {
        std::fprintf(stderr, "usage: om_dxf_read_benchmark FILE.dxf [RUNS]\n");
        return 2;
    }
    double bestFread = 1e300;
    double bestReader = 1e300;
    size_t bytes = 0;
    size_t entities = 0;
    size_t counts[std::variant_size_v<dxfreader::Shape>] = {};
    for (int run = 0; run < runs; ++run) {
        Clock::time_point start = Clock::now();
        if (!ReadWhole(argv[1], bytes)) {
            std::fprintf(stderr, "om_dxf_read_benchmark: %s cannot be read\n", argv[1]);
            return 2;
        }
        bestFread = std::min(bestFread, SecondsSince(start));

        start = Clock::now();
        const dxfreader::ReadResult result = dxfreader::ReadDxfFile(argv[1]);
        bestReader = std::min(bestReader, SecondsSince(start));
        if (result.status != dxfreader::ReadStatus::Read) {
            std::fprintf(stderr, "om_dxf_read_benchmark: %s\n", result.message.c_str());
            return 2;
        }
        entities = result.drawing.entities.size();
        std::fill(std::begin(counts), std::end(counts), 0);
        for (const dxfreader::Entity& entity : result.drawing.entities) ++counts[entity.shape.index()];
    }
    std::printf("bytes %zu\nruns %d\nfread %.6f\nreader %.6f\nentities %zu\n", bytes, runs, bestFread,
                bestReader, entities);
    const char* kinds[] = {"line", "circle", "arc", "ellipse", "polyline", "point", "text"};
    static_assert(sizeof kinds / sizeof kinds[0] == std::variant_size_v<dxfreader::Shape>);
    for (size_t kind = 0; kind < std::size(counts); ++kind)
        std::printf("count %s %zu\n", kinds[kind], counts[kind]);
    return 0;
}

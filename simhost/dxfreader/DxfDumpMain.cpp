// dxf-dump FILE [--entities]: what our DXF reader makes of a file, for the comparison
// with other readers. Counts by kind and the extents of each kind (texts by their
// insertion points) as "count KIND N" and "extents KIND MINX MINY MAXX MAXY" lines,
// the left-out entities and the warnings; with --entities every layer ("layer INDEX
// COLOUR NAME") and every entity ("entity LAYER-INDEX COLOUR [ROLE] KIND ...": a
// spline, a hatch's path or a solid, then its polyline) on a line.
// Exit 0 when read, 2 when refused, 1 on a wrong command line.
#include "simhost/dxfreader/DxfReader.h"
#include "simhost/dxfreader/Extents.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace dxfreader;

// The shapes' kinds in the order of Shape's alternatives, then the polylines that stand
// for a SPLINE, a HATCH's boundary path, and a SOLID or TRACE.
constexpr const char* kKinds[] = {"line",  "circle", "arc",    "ellipse", "polyline",
                                  "point", "text",   "spline", "hatch",   "solid"};
constexpr size_t kKindCount = sizeof kKinds / sizeof kKinds[0];
constexpr size_t kShapeKinds = std::variant_size_v<Shape>;

size_t KindOf(const Entity& entity) {
    switch (entity.role) {
        case Role::Spline:
            return kShapeKinds;
        case Role::HatchBoundary:
        case Role::HatchFill:
            return kShapeKinds + 1;
        case Role::SolidFill:
            return kShapeKinds + 2;
        case Role::Plain:
            break;
    }
    return entity.shape.index();
}

void PrintPoint(Point p) { std::printf(" %.17g %.17g", p.x, p.y); }

struct EntityLine {
    void operator()(const Line& s) const {
        std::printf("line");
        PrintPoint(s.from);
        PrintPoint(s.to);
    }
    void operator()(const Circle& s) const {
        std::printf("circle");
        PrintPoint(s.centre);
        std::printf(" %.17g", s.radius);
    }
    void operator()(const Arc& s) const {
        std::printf("arc");
        PrintPoint(s.centre);
        std::printf(" %.17g %.17g %.17g", s.radius, s.startDegrees, s.endDegrees);
    }
    void operator()(const Ellipse& s) const {
        std::printf("ellipse");
        PrintPoint(s.centre);
        PrintPoint(s.major);
        std::printf(" %.17g %.17g %.17g", s.ratio, s.startParameter, s.endParameter);
    }
    void operator()(const Polyline& s) const {
        std::printf("polyline %s %zu", s.closed ? "closed" : "open", s.vertices.size());
        for (const Vertex& v : s.vertices) {
            PrintPoint(v.at);
            std::printf(" %.17g", v.bulge);
        }
    }
    void operator()(const PointMark& s) const {
        std::printf("point");
        PrintPoint(s.at);
    }
    void operator()(const Text& s) const {
        std::printf("text");
        PrintPoint(s.at);
        std::printf(" %.17g %.17g ", s.height, s.rotationDegrees);
        // One line: line breaks as \n, backslashes doubled.
        for (char c : s.text) {
            if (c == '\n') {
                std::fputs("\\n", stdout);
            } else if (c == '\\') {
                std::fputs("\\\\", stdout);
            } else {
                std::putchar(c);
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool entities = argc == 3 && std::strcmp(argv[2], "--entities") == 0;
    if (argc != 2 && !entities) {
        std::fprintf(stderr, "usage: dxf-dump FILE.dxf [--entities]\n");
        return 1;
    }
    const ReadResult result = ReadDxfFile(argv[1]);
    if (result.status != ReadStatus::Read) {
        std::fprintf(stderr, "dxf-dump: %s\n", result.message.c_str());
        return 2;
    }
    const DxfDrawing& d = result.drawing;
    size_t counts[kKindCount] = {};
    Extents boxes[kKindCount];
    for (const Entity& entity : d.entities) {
        const size_t kind = KindOf(entity);
        ++counts[kind];
        boxes[kind].IncludeBox(ExtentsOf(entity.shape));
    }
    std::printf("version %s\ncodepage %u\nlayers %zu\n", d.version.empty() ? "-" : d.version.c_str(),
                d.codePage, d.layers.size());
    for (size_t kind = 0; kind < kKindCount; ++kind)
        std::printf("count %s %zu\n", kKinds[kind], counts[kind]);
    for (size_t kind = 0; kind < kKindCount; ++kind) {
        if (!boxes[kind].any) continue;
        std::printf("extents %s %.17g %.17g %.17g %.17g\n", kKinds[kind], boxes[kind].minX, boxes[kind].minY,
                    boxes[kind].maxX, boxes[kind].maxY);
    }
    for (const auto& [type, count] : d.skipped) std::printf("left-out %s %ld\n", type.c_str(), count);
    for (const std::string& line : WarningLines(d)) std::printf("warning %s\n", line.c_str());
    if (entities) {
        for (size_t i = 0; i < d.layers.size(); ++i) {
            std::printf("layer %zu %d %s\n", i, d.layers[i].colour, d.layers[i].name.c_str());
        }
        for (const Entity& entity : d.entities) {
            std::printf("entity %d %d ", entity.layer, entity.colour);
            if (entity.role != Role::Plain) std::printf("%s ", kKinds[KindOf(entity)]);
            std::visit(EntityLine{}, entity.shape);
            std::printf("\n");
        }
    }
    return 0;
}

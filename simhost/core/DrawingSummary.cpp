/*
 * Tallies a drawing's entities by the index of the variant alternative each shape holds, then
 * joins the nonzero tallies, the total and the layer count into one line.
 */
#include "simhost/core/DrawingSummary.h"

#include <array>
#include <type_traits>

namespace simhost {
namespace {

// In the order of dxfreader::Shape's alternatives.
constexpr std::array<const char*, 7> kKindNames = {"line",     "circle", "arc", "ellipse",
                                                   "polyline", "point",  "text"};
// A shape added to the variant without a name here stops the build. The check covers the count,
// not the order.
static_assert(kKindNames.size() == std::variant_size_v<dxfreader::Shape>);

std::string Counted(size_t count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Counted(size_t count, const char* name) { return Counted(count, name, std::string(name) + "s"); }

}  // namespace

std::string DrawingSummary(const dxfreader::DxfDrawing& drawing) {
    std::array<size_t, kKindNames.size()> counts{};
    for (const dxfreader::Entity& entity : drawing.entities) ++counts[entity.shape.index()];
    std::string kinds;
    for (size_t i = 0; i < counts.size(); ++i) {
        // The separator is written once a kind stands before it.
        if (counts[i] != 0) kinds += (kinds.empty() ? "" : ", ") + Counted(counts[i], kKindNames[i]);
    }
    std::string summary = Counted(drawing.entities.size(), "entity", "entities");
    // An empty drawing gets no brackets: "0 entities on 0 layers".
    if (!kinds.empty()) summary += " (" + kinds + ")";
    summary += " on " + Counted(drawing.layers.size(), "layer");
    return summary;
}

}  // namespace simhost

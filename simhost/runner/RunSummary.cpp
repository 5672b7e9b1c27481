/*
 * Words the outcome of a run from the scene's layer counts, the files written and the session's
 * shortfall. RunSummary joins what DimensionsByLayer and ShortfallText answer; both collect their
 * phrases in a list first, so that separators fall only between phrases.
 */
#include "simhost/runner/RunSummary.h"

namespace simhost {
namespace {

std::string Dimensions(int count) {
    return count == 1 ? "1 dimension" : std::to_string(count) + " dimensions";
}

// "a", "a and b", "a, b and c".
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    // The first item is tested before the last, so a single item, which is both, gets no " and ".
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

}  // namespace

std::string DimensionsByLayer(const DrawingScene& scene) {
    std::vector<std::string> parts;
    int total = 0;
    for (const SceneLayer& layer : scene.layers) {
        // An empty layer is not listed, so it cannot keep a lone other layer from the short form
        // below.
        if (layer.dimensions == 0) continue;
        total += layer.dimensions;
        parts.push_back(std::to_string(layer.dimensions) + " on layer " + std::to_string(layer.layer));
    }
    if (parts.empty()) return "no dimension";
    // The only part is reused from its first space on: "26 on layer 0" gives " on layer 0", put
    // after "26 dimensions".
    if (parts.size() == 1) return Dimensions(total) + parts.front().substr(parts.front().find(' '));
    std::string list;
    for (const std::string& part : parts) list += (list.empty() ? "" : ", ") + part;
    return Dimensions(total) + " (" + list + ")";
}

std::string ShortfallText(const SessionShortfall& shortfall) {
    std::vector<std::string> parts;
    if (shortfall.holesRefused != 0) {
        parts.push_back(std::to_string(shortfall.holesRefused) + " of the " +
                        std::to_string(shortfall.holes) + (shortfall.holes == 1 ? " hole" : " holes") +
                        " got no dimension");
    }
    const bool endedThere = shortfall.ended.line != 0 && shortfall.ended.line == shortfall.foundNoneLine;
    if (shortfall.foundNoneLine != 0)
        parts.push_back("pick-centres found no hole at line " + std::to_string(shortfall.foundNoneLine) +
                        (endedThere ? ", where the session ended" : ""));
    if (shortfall.ended.line != 0 && !endedThere)
        parts.push_back("the session ended at line " + std::to_string(shortfall.ended.line));
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

std::string RunSummary(const DrawingScene& scene, const std::vector<std::string>& written,
                       const SessionShortfall& shortfall) {
    std::string summary = "ryn-host: " + DimensionsByLayer(scene) +
                          (written.empty() ? ", no file written" : " into " + Joined(written));
    const std::string missing = ShortfallText(shortfall);
    return missing.empty() ? summary : summary + "; " + missing;
}

}  // namespace simhost

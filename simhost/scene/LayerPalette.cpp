#include "simhost/scene/LayerPalette.h"

#include "simhost/scene/ColourIndex.h"

#include <algorithm>
#include <set>

namespace simhost {
namespace {

struct PaletteColourEntry {
    const char* rgb;
    int index;  // AutoCAD's
};

// Eight strong colours, then eight of AutoCAD's own that stand furthest apart from
// them, from each other, from the greys and from the white page.
constexpr PaletteColourEntry kPalette[kLayerPaletteSize] = {
    {"#1f77b4", 150}, {"#d62728", 10},  {"#2ca02c", 90},  {"#9467bd", 190},
    {"#ff7f0e", 30},  {"#17becf", 130}, {"#8c564b", 24},  {"#e377c2", 221},
    {"#0000ff", 170}, {"#ff00ff", 210}, {"#00007f", 174}, {"#394c00", 66},
    {"#a5a500", 52},  {"#4c0039", 226}, {"#ff007f", 230}, {"#a500a5", 212},
};

int Wrapped(int slot) { return ((slot % kLayerPaletteSize) + kLayerPaletteSize) % kLayerPaletteSize; }

}  // namespace

int OwnPaletteSlot(int layer) { return Wrapped(layer); }

std::map<int, int> AssignPaletteSlots(const std::vector<int>& layers, const std::vector<int>& later) {
    std::map<int, int> slots;
    std::set<int> taken;
    std::vector<int> displaced;
    // First every layer whose own slot no lower layer has, so that a layer keeps its
    // colour from drawing to drawing unless another one shares it.
    std::vector<int> sorted = layers;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const int layer : sorted) {
        if (taken.insert(OwnPaletteSlot(layer)).second)
            slots[layer] = OwnPaletteSlot(layer);
        else
            displaced.push_back(layer);
    }
    const auto nextFree = [&taken](int layer) {
        for (int step = 1; step < kLayerPaletteSize; ++step) {
            const int slot = Wrapped(OwnPaletteSlot(layer) + step);
            if (taken.insert(slot).second) return slot;
        }
        return OwnPaletteSlot(layer);  // all taken: its own again
    };
    for (const int layer : displaced) slots[layer] = nextFree(layer);
    for (const int layer : later) {
        if (slots.count(layer) != 0) continue;
        slots[layer] = taken.insert(OwnPaletteSlot(layer)).second ? OwnPaletteSlot(layer) : nextFree(layer);
    }
    return slots;
}

const char* PaletteColour(int slot) { return kPalette[Wrapped(slot)].rgb; }

int PaletteColourIndex(int slot) { return kPalette[Wrapped(slot)].index; }

const char* LayerColour(int slot, int drawingColour) {
    return drawingColour != 0 ? ColourIndexRgb(drawingColour) : PaletteColour(slot);
}

int LayerColourIndex(int slot, int drawingColour) {
    return drawingColour != 0 ? drawingColour : PaletteColourIndex(slot);
}

}  // namespace simhost

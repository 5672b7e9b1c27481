// The layers' colours. Each of the first kLayerPaletteSize layers in use in one
// drawing gets a colour of its own, none of them grey like the sketch: a layer's own
// slot is its number modulo the palette's size, and where two layers of a drawing
// share one, the lower-numbered keeps it and the other takes the next free slot. With
// more layers in use than slots, the rest take their own slots again.
#pragma once

#include <map>
#include <vector>

namespace simhost {

inline constexpr int kLayerPaletteSize = 16;

// Its own slot: 0 .. kLayerPaletteSize - 1, for negative numbers too.
int OwnPaletteSlot(int layer);

// The slot of each layer in `layers` (each once, by number), then of each layer in
// `later` that is not among them, from the slots still free: the previews' layers
// take no colour away from the drawing's.
std::map<int, int> AssignPaletteSlots(const std::vector<int>& layers, const std::vector<int>& later = {});

// The slot's colour as "#rrggbb", the same in every picture.
const char* PaletteColour(int slot);
// The same colour as an AutoCAD colour index (exact for slots 8 and up, as near as the
// indices come for the others).
int PaletteColourIndex(int slot);

// A host layer's colour in one drawing: the loaded drawing's colour index for a layer
// it has by name (drawingColour, 1..255), otherwise its slot's.
const char* LayerColour(int slot, int drawingColour);
int LayerColourIndex(int slot, int drawingColour);

}  // namespace simhost

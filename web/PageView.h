// What the page draws and shows, as JSON: the drawing's model (the one the SVG, the DXF
// and the window draw from) with the last event's preview, and the host's message lines
// and echo as the window shows them.
#pragma once

#include "simhost/core/SimHost.h"

#include <string>

namespace page {

// {"style":{...},"drawing":[...],"sketches":[...],"placed":[...],"dimensions":[...],
//  "previews":[...],"figures":[...],"origins":[[x,y],...],"bounds":[minX,minY,maxX,maxY]|null}:
// the style the scene's sizes and colours, each dimension with its tick and its label's
// placement (offsets in pixels, y down), each text of the drawing with its lines.
std::string SceneJson(const simhost::SimHost& host);
// What changes with a cursor motion: {"previews":[...],"origins":[[x,y],...]}, as in
// SceneJson; lastingKey is the page's key of the rest (a new one after every session
// start and every change of PermanentKey), which is kept until the key changes.
std::string LiveJson(const simhost::SimHost& host, const std::string& lastingKey);
// Changes whenever anything of the scene but its previews may have: the page draws the
// rest again only then.
std::string PermanentKey(const simhost::SimHost& host);

// {"prompt":..,"cursorText":..,"error":..,"echo":{"kind":..,"x":..,"y":..}|null,
//  "mask":..,"running":..,"step":..}; the texts in UTF-8.
std::string StateJson(simhost::SimHost& host);

}  // namespace page

// Draws the window's client area with GDI: the drawing model as the SVG draws it (the
// same geometry, value texts and layer colours, Y up), then what only a screen has: the
// last event's preview dimensions, the echo (kind 1: a rubber band from the echo's
// point to the cursor; kind 4: a cross-hair on the cursor), the cursor text beside the
// cursor, and a status bar with the prompt, the error line and the cursor's position.
// The plug-in's texts are code page 949, drawn with a font that has Hangul.
#pragma once

#include "simhost/core/HostValues.h"
#include "simhost/person/WindowView.h"
#include "simhost/scene/Scene.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <optional>
#include <string>

namespace simhost {

struct WindowOverlay {
    HostMessages messages;
    std::optional<EchoRecord> echo;
    bool cursorInside = false;
    POINT cursorPixel{};  // client pixels
    ScenePoint cursor;    // the same point in the drawing
};

class WindowPainter {
public:
    WindowPainter();
    ~WindowPainter();
    WindowPainter(const WindowPainter&) = delete;
    WindowPainter& operator=(const WindowPainter&) = delete;

    // The client area is width x height; the drawing takes the part above the status bar.
    void Paint(HDC dc, int width, int height, const DrawingScene& scene, const WindowView& view,
               const WindowOverlay& overlay) const;
    static int StatusHeight() { return 46; }

private:
    HFONT text_ = nullptr;    // prompts, cursor text, horizontal labels
    HFONT small_ = nullptr;   // ids of placed dimensions
    HFONT upward_ = nullptr;  // X dimensions' values, reading upwards
};

}  // namespace simhost

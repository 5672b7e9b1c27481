// The window's place on the screen and its view, written to the file that the
// environment variable OM_WINDOW_INFO names, for the window tests and the screenshot
// script only (they drive the window with X input and must know where to click):
//   frame L T W H       the window with its frame, screen pixels
//   client L T W H      the drawing area (the client area above the status bar)
//   view OX OY SCALE    a drawing point (x, y) is at client pixel (OX + x*SCALE, OY - y*SCALE)
//   content L T W H     where everything drawn lies, its texts whole (what Home fits), screen pixels
//   inputs N            the events handed to the host that the last paint shows
//   dialog L T W H      while the person's settings dialog is open: its window,
//   control ID L T W H  each of its controls,
//   close X Y           and the middle of its close box
#pragma once

#include <string>
#include <vector>

namespace simhost {

inline constexpr char kWindowInfoVariable[] = "OM_WINDOW_INFO";

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct WindowInfo {
    ScreenRect frame;
    ScreenRect client;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double scale = 1.0;
    bool contentKnown = false;  // false: nothing is drawn
    ScreenRect content;
    int inputs = 0;
    bool dialogOpen = false;
    ScreenRect dialog;
    struct Control {
        int id = 0;
        ScreenRect rect;
    };
    std::vector<Control> controls;
    bool closeBoxKnown = false;
    int closeX = 0;
    int closeY = 0;
};

std::string WindowInfoText(const WindowInfo& info);

}  // namespace simhost

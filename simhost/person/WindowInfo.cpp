/*
 * Renders a window snapshot as lines of text, each a keyword followed by values separated by
 * spaces, and leaves optional lines out instead of filling them with zeros.
 */
#include "simhost/person/WindowInfo.h"

#include "simhost/core/JournalFormat.h"

namespace simhost {
namespace {

std::string Rect(const ScreenRect& rect) {
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.width) +
           " " + std::to_string(rect.height);
}

}  // namespace

std::string WindowInfoText(const WindowInfo& info) {
    std::string text = "frame " + Rect(info.frame) + "\n";
    text += "client " + Rect(info.client) + "\n";
    // std::to_string would keep only six decimals of a double, turning a scale of 0.0000001 into
    // 0.000000.
    text += "view " + FormatDouble(info.offsetX) + " " + FormatDouble(info.offsetY) + " " +
            FormatDouble(info.scale) + "\n";
    if (info.contentKnown) text += "content " + Rect(info.content) + "\n";
    text += "inputs " + std::to_string(info.inputs) + "\n";
    // The control and close lines hang on the dialog: while it is not open they are left out, even
    // if controls or closeBoxKnown are set.
    if (info.dialogOpen) {
        text += "dialog " + Rect(info.dialog) + "\n";
        for (const WindowInfo::Control& control : info.controls)
            text += "control " + std::to_string(control.id) + " " + Rect(control.rect) + "\n";
        if (info.closeBoxKnown)
            text += "close " + std::to_string(info.closeX) + " " + std::to_string(info.closeY) + "\n";
    }
    return text;
}

}  // namespace simhost

// An extended dialog template (DIALOGEX) as the resource compiler lays it out, read
// back into fields. Texts are UTF-16 as in the template.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A class, menu or text field: a string, or an ordinal (0xFFFF then a number).
struct TemplateName {
    std::u16string text;
    int ordinal = -1;  // -1: the field is a string (possibly empty)
};

struct DialogItemTemplate {
    std::uint32_t helpId = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t style = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::int32_t id = 0;
    TemplateName windowClass;  // ordinal 0x80 button, 0x81 edit, 0x82 static, ...
    TemplateName text;
    std::vector<unsigned char> creationData;
};

struct DialogTemplate {
    std::uint32_t helpId = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t style = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    TemplateName menu;
    TemplateName windowClass;
    std::u16string caption;
    // Present with DS_SETFONT.
    std::uint16_t pointSize = 0;
    std::uint16_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t charset = 0;
    std::u16string typeface;
    std::vector<DialogItemTemplate> items;
};

// Nothing when the bytes are not a complete DIALOGEX template.
std::optional<DialogTemplate> ParseDialogTemplate(const unsigned char* data, std::size_t size);

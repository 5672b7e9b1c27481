// A registry subtree as plain data, in the stand-in registry's file format: for a
// program that reaches a registry by other means (the Windows stand-in host, through
// the real Reg* functions) and keeps it in the same file. The same keys and values give
// the same bytes as the stand-in's own file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace registry_file {

struct ImageValue {
    std::string name;
    std::uint32_t type = 0;
    std::string data;
};

struct ImageKey {
    std::string path;  // from the subtree's root, backslashes between names; "" is the root
    std::vector<ImageValue> values;
};

// Parents before children.
using Image = std::vector<ImageKey>;

struct ParseError {
    int line = 0;
    std::string message;
};

// The keys and values a file's text holds; false, with the line and what is wrong.
bool ParseImage(std::string_view text, Image& image, ParseError& error);
// The file's text for these keys and values, parents before children, in name order.
std::string FormatImage(const Image& image);

}  // namespace registry_file

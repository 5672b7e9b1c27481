// Writing the file (one record a line, fields separated by one space):
//   om-registry 1
//   K "<key path>"                      a key, path from HKEY_CURRENT_USER ("" is the root)
//   V <type> "<value name>" "<data>"    a value of the key on the last K line
// RegistryFileReader.cpp reads it back.
#include "standin/registry/RegistryFile.h"

namespace registry_standin::detail {

namespace {

void AppendQuoted(std::string& out, std::string_view bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    out += '"';
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u <= 0x7E && c != '"' && c != '%') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0x0F];
        }
    }
    out += '"';
}

void AppendKey(std::string& out, const Key& key) {
    out += "K ";
    AppendQuoted(out, key.path);
    out += '\n';
    for (const auto& [name, value] : key.values) {
        out += "V " + std::to_string(value.type) + ' ';
        AppendQuoted(out, value.name);
        out += ' ';
        AppendQuoted(out, std::string(value.data.begin(), value.data.end()));
        out += '\n';
    }
    for (const auto& [name, child] : key.subkeys) AppendKey(out, *child);
}

}  // namespace

std::string QuoteBytes(std::string_view bytes) {
    std::string out;
    AppendQuoted(out, bytes);
    return out;
}

std::string FormatTree(const Key& root) {
    std::string out = std::string(kFileHeader) + '\n';
    AppendKey(out, root);
    return out;
}

}  // namespace registry_standin::detail

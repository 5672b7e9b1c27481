// File format (one record a line, fields separated by one space):
//   om-registry 1
//   K "<key path>"                      a key, path from HKEY_CURRENT_USER ("" is the root)
//   V <type> "<value name>" "<data>"    a value of the key on the last K line
// Quoted fields hold bytes 0x20..0x7E as themselves except '"' and '%';
// every other byte is %XX (two upper-case hex digits). Lines that are empty
// or begin with '#' are ignored.
#include "platform/registry/RegistryFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace registry_standin::detail {

namespace {

// Turns a registry tree into text and back, and puts such text on disk in one step. Writing walks
// the tree recursively, giving each key its full path followed by its values. Reading goes line by
// line and carries one piece of state, the key of the last K line, to which the V lines after it
// belong. A line that does not parse makes the whole read fail, so a caller gets a complete tree
// or null.
constexpr std::size_t kMaxKeyNameLength = 255;

// Escaping '"' and '%' keeps the closing quote and the escapes unambiguous, and escaping line
// breaks keeps a record on one line: a newline (0x0A) becomes %0A.
void AppendQuoted(std::string& out, const std::string& bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    out += '"';
    for (char c : bytes) {
        // Unsigned first: where char is signed, a byte such as 0xE9 would be negative and index
        // outside kHex.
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
    // Values go out before the subkeys, as a child's K line would otherwise take over the V lines
    // that follow it.
    for (const auto& [name, value] : key.values) {
        out += "V " + std::to_string(value.type) + ' ';
        AppendQuoted(out, value.name);
        out += ' ';
        AppendQuoted(out, std::string(value.data.begin(), value.data.end()));
        out += '\n';
    }
    for (const auto& [name, child] : key.subkeys) AppendKey(out, *child);
}

// The writer uses upper-case digits only; lower case is accepted here as well. Answers -1 for
// anything else.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads one quoted field at pos; false when it is malformed.
bool ReadQuoted(const std::string& line, std::size_t& pos, std::string& out) {
    out.clear();
    if (pos >= line.size() || line[pos] != '"') return false;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '%') {
            // Both digits must lie inside the line. For %41 they give 4 * 16 + 1 = 65, the letter
            // A.
            if (pos + 2 >= line.size()) return false;
            const int high = HexDigit(line[pos + 1]);
            const int low = HexDigit(line[pos + 2]);
            if (high < 0 || low < 0) return false;
            out += static_cast<char>(high * 16 + low);
            pos += 2;
        } else {
            out += c;
        }
    }
    // The line ended before a closing quote.
    return false;
}

// Reads a decimal number of at least one digit; pos stays behind the last digit read.
bool ReadType(const std::string& line, std::size_t& pos, DWORD& type) {
    const std::size_t start = pos;
    unsigned long long number = 0;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') {
        number = number * 10 + static_cast<unsigned>(line[pos] - '0');
        // Tested at each digit, so number is at most 4294967295 before it is multiplied and cannot
        // overflow 64 bits; 4294967296 is refused.
        if (number > 0xFFFFFFFFull) return false;
        ++pos;
    }
    type = static_cast<DWORD>(number);
    return pos > start;
}

bool ReadSpace(const std::string& line, std::size_t& pos) {
    if (pos >= line.size() || line[pos] != ' ') return false;
    ++pos;
    return true;
}

// The key at path, created with its parents when missing.
KeyPtr MakeKey(const KeyPtr& root, const std::string& path) {
    KeyPtr key = root;
    for (const auto& name : SplitPath(path)) {
        // Parents made before an overlong name stay in the tree; ReadTreeFile then drops the tree
        // as a whole.
        if (name.size() > kMaxKeyNameLength) return nullptr;
        auto it = key->subkeys.find(name);
        if (it == key->subkeys.end()) {
            auto child = std::make_shared<Key>();
            // Below the root the path has no leading backslash: Software, then Software\Foo.
            child->path = key->path.empty() ? name : key->path + '\\' + name;
            it = key->subkeys.emplace(name, std::move(child)).first;
        }
        key = it->second;
    }
    return key;
}

// Both record kinds must use up the line, so trailing text is an error. A V line before the first
// K line is refused, since current is still null.
bool ParseLine(const std::string& line, const KeyPtr& root, KeyPtr& current) {
    std::size_t pos = 2;
    if (line.rfind("K ", 0) == 0) {
        std::string path;
        if (!ReadQuoted(line, pos, path) || pos != line.size()) return false;
        current = MakeKey(root, path);
        return current != nullptr;
    }
    if (line.rfind("V ", 0) == 0 && current) {
        DWORD type = 0;
        std::string name;
        std::string data;
        if (!ReadType(line, pos, type) || !ReadSpace(line, pos) || !ReadQuoted(line, pos, name) ||
            !ReadSpace(line, pos) || !ReadQuoted(line, pos, data) || pos != line.size()) {
            return false;
        }
        Value value{name, type, std::vector<BYTE>(data.begin(), data.end())};
        // When a name occurs twice under a key, the later line wins.
        current->values.insert_or_assign(name, std::move(value));
        return true;
    }
    return false;
}

}  // namespace

std::string FormatTree(const Key& root) {
    std::string out = std::string(kFileHeader) + '\n';
    AppendKey(out, root);
    return out;
}

KeyPtr ReadTreeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string line;
    if (!std::getline(in, line)) return nullptr;
    // Binary mode leaves the CR of a CRLF line in place, so it is dropped here and below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != kFileHeader) return nullptr;
    auto root = std::make_shared<Key>();
    KeyPtr current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!ParseLine(line, root, current)) return nullptr;
    }
    // A read error ends the loop just as the end of the file does; without this test a truncated
    // tree would pass as complete.
    if (in.bad()) return nullptr;
    return root;
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
    // Same directory as the target, so the rename stays within one file system. mkstemp replaces
    // the X's in place.
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        // write may take only part of the text, so done advances by what was taken; a call
        // interrupted by a signal is tried again.
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            ok = false;
        }
    }
    // The data must be on disk before the rename makes it the file.
    ok = ok && fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even after a failure.
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // The target has not been replaced at this point; only the temporary file goes.
        unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::size_t slash = path.rfind('/');
    // The directory of reg.txt is ".", of /reg.txt "/", and of a/reg.txt "a".
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        // The result is not looked at: the new file is already in place, so the answer stays true.
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

}  // namespace registry_standin::detail

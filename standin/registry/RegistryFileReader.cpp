// Reading the file's text (the format is in RegistryText.cpp and docs/settings.md).
// It works on a view of the bytes as they are, so a read past a line's end is
// a read past the text that a sanitizer sees. Every refusal names its line.
#include "standin/registry/RegistryFile.h"

#include <cstdint>

namespace registry_standin::detail {

namespace {

// Counted in bytes after the %XX escapes are resolved: MakeKey takes a name of 255 and refuses one
// of 256.
constexpr std::size_t kMaxKeyNameLength = 255;
constexpr char kValueForm[] = "V <type> \"<name>\" \"<data>\"";

// Both letter cases are accepted. -1 marks a character that is no digit, since 0 is the value of
// '0'.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One line being read from left to right; `problem` says what is wrong.
struct LineCursor {
    // A view into the caller's text, which must outlive the cursor.
    std::string_view line;
    std::size_t pos = 0;
    std::string problem;

    bool AtEnd() const { return pos >= line.size(); }
    std::string_view Rest() const { return line.substr(pos); }

    // Keeps the first problem only, and returns false so that a reading step can fail in one
    // return statement.
    bool Fail(std::string what) {
        if (problem.empty()) problem = std::move(what);
        return false;
    }

    // Takes exactly one space. A second one stays at pos, where the next Quoted refuses it because
    // it is not a quote.
    bool Space(const char* what, const char* after) {
        if (!AtEnd() && line[pos] == ' ') {
            ++pos;
            return true;
        }
        return Fail(std::string(what) + " must follow " + after + " after one space: " + kValueForm);
    }

    // A quoted field at pos, its %XX escapes resolved.
    bool Quoted(const char* what, std::string& out) {
        // After a failure `out` may hold the part read so far; ReadRecord drops it.
        out.clear();
        if (AtEnd() || line[pos] != '"') return Fail(std::string(what) + " must be in double quotes");
        for (++pos; pos < line.size(); ++pos) {
            const char c = line[pos];
            if (c == '"') {
                ++pos;
                return true;
            }
            if (c != '%') {
                out += c;
                continue;
            }
            // Both digits must lie inside the line before they are read. In "A%4 without a closing
            // quote, % is at 2 and the size is 4, so 2 + 2 >= 4 refuses it.
            if (pos + 2 >= line.size())
                return Fail(QuoteBytes(line.substr(pos)) + " is no byte: % needs two hex digits");
            const int high = HexDigit(line[pos + 1]);
            const int low = HexDigit(line[pos + 2]);
            if (high < 0 || low < 0)
                return Fail(QuoteBytes(line.substr(pos, 3)) + " is no byte: % needs two hex digits");
            // %41 gives 4 * 16 + 1 = 65, the letter A.
            out += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own step then passes the %.
            pos += 2;
        }
        return Fail(std::string(what) + " has no closing quote");
    }

    // Reads decimal digits up to the first other character and leaves pos there. `type` is set
    // only on success.
    bool Type(DWORD& type) {
        const std::size_t start = pos;
        std::uint64_t number = 0;
        bool tooLarge = false;
        for (; !AtEnd() && line[pos] >= '0' && line[pos] <= '9'; ++pos) {
            // The sum fits 64 bits: number is at most 4294967295 before this step. 4294967296 is
            // the first value to set tooLarge, which then stays set.
            number = number * 10 + static_cast<unsigned>(line[pos] - '0');
            tooLarge = tooLarge || number > 0xFFFFFFFFu;
            if (tooLarge) number = 0;  // never wraps; the digits are still read
        }
        if (pos == start) {
            const std::string_view word = Rest().substr(0, Rest().find(' '));
            return Fail("the value type " + QuoteBytes(word) + " is not a decimal number: " + kValueForm);
        }
        if (tooLarge) {
            return Fail("the value type " + std::string(line.substr(start, pos - start)) +
                        " is out of range (0 to 4294967295)");
        }
        type = static_cast<DWORD>(number);
        return true;
    }

    bool End(const char* after) {
        if (AtEnd()) return true;
        return Fail("unexpected " + QuoteBytes(Rest()) + " after " + after);
    }
};

}  // namespace

// Walks down from root one name at a time, adding what is missing. An empty path gives root
// itself. When a later name is too long, the keys already made for the names before it stay in the
// tree.
KeyPtr MakeKey(const KeyPtr& root, const std::string& path, std::string& problem) {
    KeyPtr key = root;
    for (const auto& name : SplitPath(path)) {
        if (name.size() > kMaxKeyNameLength) {
            problem = "the key name " + QuoteBytes(name) + " is longer than 255 characters";
            return nullptr;
        }
        auto it = key->subkeys.find(name);
        if (it == key->subkeys.end()) {
            auto child = std::make_shared<Key>();
            // A first-level key's path is its bare name, with no leading backslash: A, then A\B
            // below it.
            child->path = key->path.empty() ? name : key->path + '\\' + name;
            it = key->subkeys.emplace(name, std::move(child)).first;
        }
        key = it->second;
    }
    return key;
}

namespace {

// One record; empty when it was read, otherwise what is wrong.
std::string ReadRecord(std::string_view line, const KeyPtr& root, KeyPtr& current) {
    // Reading starts at 2, just past the record letter and its space; the cursor is used only once
    // that prefix has matched.
    LineCursor cursor{line, 2, {}};
    if (line.substr(0, 2) == "K ") {
        std::string path;
        if (!cursor.Quoted("the key path", path) || !cursor.End("the key path")) return cursor.problem;
        std::string problem;
        current = MakeKey(root, path, problem);
        return problem;
    }
    if (line.substr(0, 2) == "V ") {
        // No key is current until the first K line has been read.
        if (!current) return "a value before any key: a V line belongs to the K line above it";
        DWORD type = 0;
        std::string name;
        std::string data;
        // The steps run in the order of the fields on the line, and the first that fails ends the
        // chain with its problem set.
        if (!cursor.Type(type) || !cursor.Space("the value name", "the type") ||
            !cursor.Quoted("the value name", name) || !cursor.Space("the data", "the value name") ||
            !cursor.Quoted("the data", data) || !cursor.End("the data")) {
            return cursor.problem;
        }
        Value value{name, type, std::vector<BYTE>(data.begin(), data.end())};
        // A name given twice under one key is no error: the later line replaces the earlier type
        // and data.
        current->values.insert_or_assign(name, std::move(value));
        return {};
    }
    return "not a record: " + QuoteBytes(line) + " (a line is K \"<path>\", " + kValueForm +
           ", a comment starting with # or empty)";
}

}  // namespace

KeyPtr ParseTreeText(std::string_view text, FileError& error) {
    auto root = std::make_shared<Key>();
    KeyPtr current;
    int lineNumber = 0;
    // The second condition runs the loop once for an empty text, so that it is refused for its
    // missing header instead of giving an empty tree.
    for (std::size_t position = 0; position < text.size() || lineNumber == 0;) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        // Lines ending in CR LF read the same as lines ending in LF, the header included.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::string problem;
        if (lineNumber == 1) {
            if (line != kFileHeader) {
                problem = "the first line must be " + QuoteBytes(kFileHeader) + ", not " + QuoteBytes(line);
            }
        } else if (!line.empty() && line[0] != '#') {
            problem = ReadRecord(line, root, current);
        }
        if (!problem.empty()) {
            // The whole tree is dropped at the first bad line, so a caller gets everything or
            // nothing.
            error = {lineNumber, problem};
            return nullptr;
        }
    }
    return root;
}

}  // namespace registry_standin::detail

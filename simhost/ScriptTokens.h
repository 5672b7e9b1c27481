// Splits one session line into words and quoted texts. A quoted text keeps
// \" \\ and \xNN escapes; '#' outside quotes starts a comment.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace simhost {

struct ScriptToken {
    std::string text;  // the word, or the quoted text with its escapes resolved
    bool quoted = false;
    // A quoted text in pieces: UTF-8 as written, and bytes given as \xNN (raw).
    struct Piece {
        bool raw = false;
        std::string bytes;
    };
    std::vector<Piece> pieces;
};

struct TokenizedLine {
    std::vector<ScriptToken> tokens;
    std::string error;    // empty when the line could be split
    std::string content;  // the line without its comment and outer white space
};

TokenizedLine TokenizeLine(const std::string& line);

// Whole-token numbers; nothing when the text is not one. Doubles take what
// std::from_chars takes (also inf and nan) with an optional leading '+'.
std::optional<double> ParseDouble(const std::string& text);
std::optional<int> ParseInt(const std::string& text);

}  // namespace simhost

// Splits one session line into words and quoted texts. A quoted text keeps
// \" \\ and \xNN escapes; '#' outside quotes starts a comment.
#pragma once

#include <string>
#include <string_view>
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

TokenizedLine TokenizeLine(std::string_view line);

// Why a whole token is no number of the kind asked for.
enum class NumberProblem {
    None,
    NotANumber,
    OutOfRange,   // a double too large to hold, or an int outside 32 bits
    TooNearZero,  // a double nonzero as written but too small to tell from 0
};

// Doubles take what std::from_chars takes (also inf and nan) with an optional
// leading '+'; `value` is set only when the answer is None.
NumberProblem ParseDouble(std::string_view text, double& value);
NumberProblem ParseInt(std::string_view text, int& value);

}  // namespace simhost

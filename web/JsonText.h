// The little JSON the page reads from the module: texts and numbers written so that
// JSON.parse reads them back exactly.
#pragma once

#include <string>
#include <string_view>

namespace page {

// A UTF-8 text between quotes; bytes that are not UTF-8 pass through, so the text
// should be UTF-8.
std::string JsonText(const std::string& text);

// JSON written onto one text, without a text of its own for each part: a cursor
// motion's scene has a thousand numbers. The caller writes the punctuation.
class JsonOut {
public:
    JsonOut& Raw(std::string_view text) {
        out_ += text;
        return *this;
    }
    // JSON's own escapes (\", \\, \u00NN for control bytes), not the journal's \xNN
    // (EscapedText): JSON.parse must read the text back as it was.
    JsonOut& Text(const std::string& text);
    // The shortest form, which reads back as the same double; null for one not finite.
    JsonOut& Number(double value);
    JsonOut& Integer(long long value);
    JsonOut& Point(double x, double y);  // [x,y]
    JsonOut& Bool(bool value) { return Raw(value ? "true" : "false"); }
    // A comma before every item of a list but its first.
    JsonOut& Separate(bool& first) {
        if (!first) out_ += ',';
        first = false;
        return *this;
    }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

}  // namespace page

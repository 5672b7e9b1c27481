// A narrow string in the class library's style: text in the process's ANSI code page.
#pragma once

#include <string>

class CString {
public:
    CString() = default;
    CString(const char* text) : text_(text != nullptr ? text : "") {}  // NOLINT: implicit as in MFC
    CString(std::string text) : text_(std::move(text)) {}              // NOLINT

    CString& operator=(const char* text) {
        text_ = text != nullptr ? text : "";
        return *this;
    }

    operator const char*() const { return text_.c_str(); }  // NOLINT: LPCTSTR conversion
    const std::string& str() const { return text_; }

    // 0 when equal without regard to case, else the sign of the first difference.
    // Only ASCII letters fold; the two bytes of a code page 949 character compare as
    // they are, so a trail byte that happens to be a letter is never folded.
    int CompareNoCase(const char* other) const;

    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    friend bool operator!=(const CString& a, const CString& b) { return a.text_ != b.text_; }

private:
    std::string text_;
};

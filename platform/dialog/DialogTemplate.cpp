/*
 * Decodes an extended dialog template from raw little-endian bytes into a DialogTemplate with its
 * items. ParseDialogTemplate reads the header, then the font fields if the style asks for them,
 * then as many items as the header counts. One Reader serves all of these and its position moves
 * forward only, so the order of the calls is the layout of the format. A read past the end makes
 * the whole parse fail with nullopt.
 */
#include "platform/dialog/DialogTemplate.h"

namespace {

constexpr std::uint32_t kDsSetFont = 0x40;

// A bounds-checked cursor: at_ never passes size_, so size_ - at_ cannot wrap. A failed read may
// already have consumed part of its field, so callers must give up rather than retry.
class Reader {
public:
    Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    bool Bytes(std::size_t count, std::vector<unsigned char>& out) {
        if (size_ - at_ < count) return false;
        out.assign(data_ + at_, data_ + at_ + count);
        at_ += count;
        return true;
    }
    bool U8(std::uint8_t& out) {
        if (size_ - at_ < 1) return false;
        out = data_[at_++];
        return true;
    }
    bool U16(std::uint16_t& out) {
        if (size_ - at_ < 2) return false;
        out = static_cast<std::uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    bool U32(std::uint32_t& out) {
        std::uint16_t low = 0, high = 0;
        if (!U16(low) || !U16(high)) return false;
        out = low | (static_cast<std::uint32_t>(high) << 16);
        return true;
    }
    bool I16(std::int16_t& out) {
        std::uint16_t raw = 0;
        if (!U16(raw)) return false;
        out = static_cast<std::int16_t>(raw);
        return true;
    }
    bool String(std::u16string& out) {
        out.clear();
        for (;;) {
            std::uint16_t c = 0;
            if (!U16(c)) return false;
            if (c == 0) return true;
            out.push_back(static_cast<char16_t>(c));
        }
    }
    // The first unit decides the form: 0xFFFF means a number follows, 0 means no name, and any
    // other value is already the first character of a NUL-ended string. For both text forms
    // ordinal is -1.
    bool Name(TemplateName& out) {
        std::uint16_t first = 0;
        if (!U16(first)) return false;
        out.text.clear();
        if (first == 0xFFFF) {
            std::uint16_t number = 0;
            if (!U16(number)) return false;
            out.ordinal = number;
            return true;
        }
        out.ordinal = -1;
        if (first == 0) return true;
        out.text.push_back(static_cast<char16_t>(first));
        std::u16string rest;
        if (!String(rest)) return false;
        out.text += rest;
        return true;
    }
    // Items start on DWORD boundaries from the template's start.
    bool AlignTo4() {
        // Rounds up to a multiple of 4: 13 becomes 16, and 16 stays 16.
        const std::size_t aligned = (at_ + 3) & ~static_cast<std::size_t>(3);
        if (aligned > size_) return false;
        at_ = aligned;
        return true;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

bool ReadItem(Reader& in, DialogItemTemplate& item) {
    std::uint32_t id = 0;
    if (!in.AlignTo4() || !in.U32(item.helpId) || !in.U32(item.exStyle) || !in.U32(item.style) ||
        !in.I16(item.x) || !in.I16(item.y) || !in.I16(item.cx) || !in.I16(item.cy) || !in.U32(id)) {
        return false;
    }
    item.id = static_cast<std::int32_t>(id);
    std::uint16_t extra = 0;
    // The creation data is a byte count followed by that many bytes; a count of 0 leaves it empty.
    return in.Name(item.windowClass) && in.Name(item.text) && in.U16(extra) &&
           in.Bytes(extra, item.creationData);
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(const unsigned char* data, std::size_t size) {
    Reader in(data, size);
    DialogTemplate dialog;
    std::uint16_t version = 0, signature = 0, count = 0;
    // Version 1 followed by 0xFFFF marks the extended format; a plain DLGTEMPLATE is refused.
    if (!in.U16(version) || !in.U16(signature) || version != 1 || signature != 0xFFFF) return std::nullopt;
    if (!in.U32(dialog.helpId) || !in.U32(dialog.exStyle) || !in.U32(dialog.style) || !in.U16(count) ||
        !in.I16(dialog.x) || !in.I16(dialog.y) || !in.I16(dialog.cx) || !in.I16(dialog.cy) ||
        !in.Name(dialog.menu) || !in.Name(dialog.windowClass) || !in.String(dialog.caption)) {
        return std::nullopt;
    }
    // The font fields exist only when this style bit is set; reading them without it would consume
    // the first item's bytes.
    if ((dialog.style & kDsSetFont) != 0) {
        if (!in.U16(dialog.pointSize) || !in.U16(dialog.weight) || !in.U8(dialog.italic) ||
            !in.U8(dialog.charset) || !in.String(dialog.typeface)) {
            return std::nullopt;
        }
    }
    dialog.items.resize(count);
    for (DialogItemTemplate& item : dialog.items) {
        if (!ReadItem(in, item)) return std::nullopt;
    }
    return dialog;
}

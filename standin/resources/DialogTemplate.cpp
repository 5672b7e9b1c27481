/*
 * Walks an extended dialog template once, front to back, through one reader whose position the
 * helpers share, so the reads must keep the order the fields have in the data. A read that runs
 * out of bytes answers false, and that ends the whole parse with nullopt, never a half-filled
 * dialog. Bytes after the last item are not looked at.
 */
#include "standin/resources/DialogTemplate.h"

#include "standin/resources/LittleEndianReader.h"

namespace {

constexpr std::uint32_t kDsSetFont = 0x40;

// A name or an ordinal of the template.
bool ReadName(LittleEndianReader& in, TemplateName& out) { return in.NameOrOrdinal(out.ordinal, out.text); }

bool ReadItem(LittleEndianReader& in, DialogItemTemplate& item) {
    std::uint32_t id = 0;
    // The previous item's creation data can end anywhere: after an end at 45 this item begins at
    // 48.
    if (!in.AlignTo4() || !in.U32(item.helpId) || !in.U32(item.exStyle) || !in.U32(item.style) ||
        !in.I16(item.x) || !in.I16(item.y) || !in.I16(item.cx) || !in.I16(item.cy) || !in.U32(id)) {
        return false;
    }
    item.id = static_cast<std::int32_t>(id);
    std::uint16_t extra = 0;
    return ReadName(in, item.windowClass) && ReadName(in, item.text) && in.U16(extra) &&
           in.Bytes(extra, item.creationData);
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(const unsigned char* data, std::size_t size) {
    LittleEndianReader in(data, size);
    DialogTemplate dialog;
    std::uint16_t version = 0, signature = 0, count = 0;
    if (!in.U16(version) || !in.U16(signature) || version != 1 || signature != 0xFFFF) return std::nullopt;
    if (!in.U32(dialog.helpId) || !in.U32(dialog.exStyle) || !in.U32(dialog.style) || !in.U16(count) ||
        !in.I16(dialog.x) || !in.I16(dialog.y) || !in.I16(dialog.cx) || !in.I16(dialog.cy) ||
        !ReadName(in, dialog.menu) || !ReadName(in, dialog.windowClass) || !in.String(dialog.caption)) {
        return std::nullopt;
    }
    // Without this bit the font fields are absent, and reading them would swallow the start of the
    // first item.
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

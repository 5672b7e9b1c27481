// Any bytes as a loaded drawing's file, with the dimensions and the figure of a finished
// drawing merged into it. A file our reader refuses is no drawing, and nothing is merged.
// Of one it reads, the merge is refused with its reason, or its output holds the input
// whole: group by group it is the input with groups inserted, but for the values a merge
// may replace ($HANDSEED, $EXTMIN, $EXTMAX and table counts, blanked in both);
// our reader reads it, every entity of the input still there (its type and layer, in
// its order), the new ones after them.
#include "fuzz/FuzzChecks.h"
#include "simhost/dxfmerge/DxfMerge.h"
#include "simhost/dxfreader/DxfReader.h"
#include "tests/dxfmerge/LineDiff.h"
#include "tests/dxfmerge/MergeFixtures.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr char kFileName[] = "fuzz.dxf";
// A hundredth of the reader's limit of items, as the dxf target reads.
constexpr dxfreader::ReadLimits kLimits{dxfreader::kMaxInsertDepth, dxfreader::kMaxExpandedItems / 100};

void Require(bool holds, const std::string& what) {
    if (!holds) FuzzFail(what);
}

// A last line without its end gets one where something is inserted after it, as the
// file's first line ends (a line cut after its CR only the LF): compared with one, so that
// the line itself counts as kept.
std::string Ended(std::string_view text) {
    std::string ended(text);
    if (ended.empty() || ended.back() == '\n') return ended;
    const size_t first = text.find('\n');
    const bool crlf = first != std::string_view::npos && first > 0 && text[first - 1] == '\r';
    ended += crlf && ended.back() != '\r' ? "\r\n" : "\n";
    return ended;
}

void CheckOnlyInsertions(std::string_view input, std::string_view output) {
    const std::string before = merge_test::WithChangeableValuesBlanked(Ended(input));
    const std::string after = merge_test::WithChangeableValuesBlanked(Ended(output));
    for (const merge_test::LineChange& change : merge_test::GroupChanges(before, after))
        Require(change.removed.empty(),
                "input group " + std::to_string(change.inputLine) + " is changed, not kept");
}

const simhost::CreatedEntities& Created() {
    static const simhost::CreatedEntities created = simhost::CreatedEntitiesOf(merge_test::FinishedScene());
    return created;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const dxfreader::ReadResult before = dxfreader::ReadDxf(bytes, kFileName, kLimits);
    if (before.status != dxfreader::ReadStatus::Read) return 0;
    const simhost::MergedDxf merged = simhost::MergeIntoDxf(bytes, Created());
    if (!merged.merged) {
        Require(!merged.refusal.empty() && IsReadableMessage(merged.refusal), "a refusal without a reason");
        Require(merged.text.empty(), "a refusal with a file");
        return 0;
    }
    Require(merged.refusal.empty(), "a merge with a refusal");
    CheckOnlyInsertions(bytes, merged.text);
    const dxfreader::ReadResult after = dxfreader::ReadDxf(merged.text, kFileName, kLimits);
    Require(after.status == dxfreader::ReadStatus::Read, "the merged file is not read: " + after.message);
    const auto& old = before.drawing.entities;
    const auto& now = after.drawing.entities;
    Require(now.size() > old.size(), "no new entity read");
    for (size_t i = 0; i < old.size(); ++i) {
        Require(old[i].shape.index() == now[i].shape.index(),
                "entity " + std::to_string(i) + " changed its type");
        Require(before.drawing.layers[old[i].layer].name == after.drawing.layers[now[i].layer].name,
                "entity " + std::to_string(i) + " changed its layer");
    }
    return 0;
}

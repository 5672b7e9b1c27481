/*
 * Keeps the elements of a drawing in memory: segments, the dimensions and figures that refer to
 * them by number, and elements placed on their own. Lasting and preview elements live in separate
 * lists, so DiscardPreviews can empty the preview lists without searching. Segment numbers and
 * element ids come from two counters that grow with each new item. A use is a range of segment
 * numbers: EndUse records it, and UndoLastUse and GiveUpUse take its elements out through Remove.
 */
#include "simhost/core/Document.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace simhost {

namespace {

// Leaves `to` empty but with the capacity of `from`, so that refilling it needs fewer allocations.
template <typename Element>
void TakeStorage(std::vector<Element>& to, std::vector<Element>& from) {
    from.clear();
    to.swap(from);
}

}  // namespace

// The move assignment puts the counters and other plain members back to their initial values. A
// new vector member should be added to this list; without that it is still emptied, but loses its
// storage.
void Document::Clear() {
    // A new drawing in the old one's storage.
    Document fresh;
    TakeStorage(fresh.segments_, segments_);
    TakeStorage(fresh.previews_, previews_);
    TakeStorage(fresh.dimensions_, dimensions_);
    TakeStorage(fresh.previewDimensions_, previewDimensions_);
    TakeStorage(fresh.figures_, figures_);
    TakeStorage(fresh.previewFigures_, previewFigures_);
    TakeStorage(fresh.placed_, placed_);
    TakeStorage(fresh.placedOthers_, placedOthers_);
    TakeStorage(fresh.sketches_, sketches_);
    TakeStorage(fresh.completedUses_, completedUses_);
    *this = std::move(fresh);
}

int Document::CreateSegment(int first, int second, int layer) {
    Segment segment;
    // Lasting and preview segments share the counter, so a number names one segment across both
    // lists.
    segment.number = nextSegment_++;
    segment.first = first;
    segment.second = second;
    segment.layer = layer;
    segment.temporary = IsPreview(first, second);
    (segment.temporary ? previews_ : segments_).push_back(segment);
    return segment.number;
}

Segment* Document::FindIn(std::vector<Segment>& segments, int number) {
    for (Segment& segment : segments) {
        if (segment.number == number) return &segment;
    }
    return nullptr;
}

// The pointer leads into a vector, so a later CreateSegment or removal can make it invalid.
Segment* Document::FindSegment(int number) {
    Segment* found = FindIn(segments_, number);
    return found != nullptr ? found : FindIn(previews_, number);
}

const Segment* Document::FindSegment(int number) const {
    // Shares the one search; this relies on the other overload changing nothing.
    return const_cast<Document*>(this)->FindSegment(number);
}

bool Document::InPreview(int segment) const {
    return std::any_of(previews_.begin(), previews_.end(),
                       [segment](const Segment& s) { return s.number == segment; });
}

// Returns -1 for an unknown segment, before an id is used up. The dimension goes into the list
// that matches its segment's, so that discarding previews takes both.
int Document::AddDimension(int segment, const AdditionPointRecord& record) {
    if (FindSegment(segment) == nullptr) return -1;
    OrdinateDimension dimension;
    dimension.elementId = nextElementId_++;
    dimension.segment = segment;
    dimension.record = record;
    (InPreview(segment) ? previewDimensions_ : dimensions_).push_back(dimension);
    return dimension.elementId;
}

int Document::AddFigure(int segment, const FigureRecord& record) {
    if (FindSegment(segment) == nullptr) return -1;
    Figure figure;
    // The counter is shared with dimensions and placed elements, so an id found in one list
    // belongs to no other.
    figure.elementId = nextElementId_++;
    figure.segment = segment;
    figure.record = record;
    (InPreview(segment) ? previewFigures_ : figures_).push_back(figure);
    return figure.elementId;
}

// Belongs to no segment, so neither undo nor discarding previews removes it.
int Document::PlaceDimension(const DimensionRecord& record) {
    PlacedDimension placed;
    placed.elementId = nextElementId_++;
    placed.record = record;
    placed_.push_back(placed);
    return placed.elementId;
}

int Document::PlaceOtherElement() {
    placedOthers_.push_back(nextElementId_++);
    return placedOthers_.back();
}

namespace {

template <typename Element>
const Element* FindElement(const std::vector<Element>& elements, int elementId) {
    for (const Element& element : elements) {
        if (element.elementId == elementId) return &element;
    }
    return nullptr;
}

}  // namespace

// Placed elements have no segment and give -1, as an unknown id does.
int Document::SegmentOf(int elementId) const {
    for (const auto* list : {&dimensions_, &previewDimensions_}) {
        if (const auto* dimension = FindElement(*list, elementId)) return dimension->segment;
    }
    for (const auto* list : {&figures_, &previewFigures_}) {
        if (const auto* figure = FindElement(*list, elementId)) return figure->segment;
    }
    return -1;
}

// A placed dimension returns its own record. For an ordinate dimension one is made up: the origin
// becomes the first reference, the measured point the second, and everything else stays zero.
// Figures give nothing.
std::optional<DimensionRecord> Document::DimensionOf(int elementId) const {
    if (const PlacedDimension* placed = FindElement(placed_, elementId)) return placed->record;
    for (const auto* list : {&dimensions_, &previewDimensions_}) {
        if (const OrdinateDimension* ordinate = FindElement(*list, elementId)) {
            DimensionRecord record;
            std::memset(&record, 0, sizeof record);
            record.ref1X = ordinate->record.originPoint.x;
            record.ref1Y = ordinate->record.originPoint.y;
            record.ref2X = ordinate->record.measuredPoint.x;
            record.ref2Y = ordinate->record.measuredPoint.y;
            return record;
        }
    }
    return std::nullopt;
}

Document::Discarded Document::DiscardPreviews() {
    // The counts must be taken before the lists are cleared.
    Discarded discarded{static_cast<int>(previews_.size()), static_cast<int>(previewDimensions_.size()),
                        static_cast<int>(previewFigures_.size())};
    previews_.clear();
    previewDimensions_.clear();
    previewFigures_.clear();
    return discarded;
}

void Document::EndUse() {
    // Only a use that made something is one to take back.
    const bool made = std::any_of(segments_.begin(), segments_.end(), [this](const Segment& segment) {
        return segment.number >= useFirstSegment_;
    });
    // The end is exclusive. If a use starts at 5 and creates segments 5, 6 and 7, the entry is {5,
    // 8}; numbers spent on previews fall inside the range and do no harm.
    if (made) completedUses_.push_back({useFirstSegment_, nextSegment_});
    useFirstSegment_ = nextSegment_;
}

// Nothing means there was no use to undo, which differs from a result whose counts are zero.
std::optional<Document::Discarded> Document::UndoLastUse() {
    if (completedUses_.empty()) return std::nullopt;
    const Use use = completedUses_.back();
    completedUses_.pop_back();
    return Remove(use);
}

// Takes back the use still open. It is not recorded, so a later undo goes to the use completed
// before it.
Document::Discarded Document::GiveUpUse() {
    const Discarded removed = Remove({useFirstSegment_, nextSegment_});
    useFirstSegment_ = nextSegment_;
    return removed;
}

// Works on the lasting lists alone. Dimensions and figures are matched by segment number, so they
// can be removed after their segments are gone.
Document::Discarded Document::Remove(const Use& use) {
    const auto inUse = [&use](int segment) {
        return segment >= use.firstSegment && segment < use.endSegment;
    };
    Discarded removed;
    const auto segmentsEnd =
        std::remove_if(segments_.begin(), segments_.end(), [&](const Segment& s) { return inUse(s.number); });
    // Counted between remove_if and erase, because erase makes segmentsEnd invalid.
    removed.segments = static_cast<int>(segments_.end() - segmentsEnd);
    segments_.erase(segmentsEnd, segments_.end());
    const auto dimensionsEnd = std::remove_if(dimensions_.begin(), dimensions_.end(),
                                              [&](const OrdinateDimension& d) { return inUse(d.segment); });
    removed.dimensions = static_cast<int>(dimensions_.end() - dimensionsEnd);
    dimensions_.erase(dimensionsEnd, dimensions_.end());
    const auto figuresEnd =
        std::remove_if(figures_.begin(), figures_.end(), [&](const Figure& f) { return inUse(f.segment); });
    removed.figures = static_cast<int>(figures_.end() - figuresEnd);
    figures_.erase(figuresEnd, figures_.end());
    return removed;
}

}  // namespace simhost

// The stand-in host's drawing: segments, the elements in them, the elements
// placed before the command starts, and the session's sketch geometry. One
// counter numbers every element.
#pragma once

#include "simhost/core/HostValues.h"
#include "simhost/dxfreader/DxfDrawing.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace simhost {

inline constexpr int kFirstElementId = 101;
inline constexpr int kFirstSegmentNumber = 1;

class Document {
public:
    void Clear();

    // (1, 2) is a temporary preview segment; every other pair is permanent.
    static bool IsPreview(int first, int second) { return first == 1 && second == 2; }
    int CreateSegment(int first, int second, int layer);
    Segment* FindSegment(int number);
    const Segment* FindSegment(int number) const;

    // -1 when there is no such segment.
    int AddDimension(int segment, const AdditionPointRecord& record);
    int AddFigure(int segment, const FigureRecord& record);
    int PlaceDimension(const DimensionRecord& record);
    int PlaceOtherElement();
    void AddSketch(const Sketch& sketch) { sketches_.push_back(sketch); }
    // A drawing read from a file, drawn as the sketch is: no element ids either. With the
    // file's own bytes, when given, which a DXF output writes the new entities into.
    void LoadBackground(std::shared_ptr<const dxfreader::DxfDrawing> background, std::string name,
                        std::shared_ptr<const std::string> bytes = nullptr) {
        background_ = std::move(background);
        backgroundName_ = std::move(name);
        backgroundBytes_ = std::move(bytes);
    }

    // -1 for an element that is in no segment (placed ones) or does not exist.
    int SegmentOf(int elementId) const;
    // The reference points of a dimension: a placed one as placed, an ordinate one
    // from its origin (ref1) to its measured point (ref2). Nothing for other elements.
    std::optional<DimensionRecord> DimensionOf(int elementId) const;

    struct Discarded {
        int segments = 0;
        int dimensions = 0;
        int figures = 0;
    };
    // Removes the preview segments and what is in them.
    Discarded DiscardPreviews();

    // A use of the command: from its start to its EXEC_DONE. What a use made lasts in
    // the permanent segments it created, which undo takes back, the last use first.
    void BeginUse() { useFirstSegment_ = nextSegment_; }
    void EndUse();
    // The last completed use's segments and what is in them removed; nothing when no use
    // is left to take back. The element and segment counters do not go back.
    std::optional<Discarded> UndoLastUse();
    // What the use in progress made so far removed, the use given up.
    Discarded GiveUpUse();

    void SetCurrentLayer(int layer) { currentLayer_ = layer; }
    int CurrentLayer() const { return currentLayer_; }

    const std::vector<Segment>& Segments() const { return segments_; }
    const std::vector<OrdinateDimension>& Dimensions() const { return dimensions_; }
    const std::vector<OrdinateDimension>& PreviewDimensions() const { return previewDimensions_; }
    const std::vector<Figure>& Figures() const { return figures_; }
    const std::vector<PlacedDimension>& PlacedDimensions() const { return placed_; }
    const std::vector<int>& PlacedOtherElements() const { return placedOthers_; }
    const std::vector<Sketch>& Sketches() const { return sketches_; }
    // Null when no drawing was loaded.
    const dxfreader::DxfDrawing* Background() const { return background_.get(); }
    const std::string& BackgroundName() const { return backgroundName_; }
    const std::string* BackgroundBytes() const { return backgroundBytes_.get(); }  // null: not given

private:
    Segment* FindIn(std::vector<Segment>& segments, int number);
    bool InPreview(int segment) const;

    std::vector<Segment> segments_;  // permanent
    std::vector<Segment> previews_;  // temporary, until the next event
    std::vector<OrdinateDimension> dimensions_;
    std::vector<OrdinateDimension> previewDimensions_;
    std::vector<Figure> figures_;
    std::vector<Figure> previewFigures_;
    std::vector<PlacedDimension> placed_;
    std::vector<int> placedOthers_;
    std::vector<Sketch> sketches_;  // no element ids: the counter does not move
    std::shared_ptr<const dxfreader::DxfDrawing> background_;
    std::string backgroundName_;
    std::shared_ptr<const std::string> backgroundBytes_;
    int nextElementId_ = kFirstElementId;
    int nextSegment_ = kFirstSegmentNumber;
    int currentLayer_ = 0;
    struct Use {
        int firstSegment = 0;  // the segment numbers it created: [firstSegment, endSegment)
        int endSegment = 0;
    };
    Discarded Remove(const Use& use);

    int useFirstSegment_ = kFirstSegmentNumber;
    std::vector<Use> completedUses_;
};

}  // namespace simhost

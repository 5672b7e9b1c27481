/*
 * Flattens a parsed drawing: inserts are replaced by the placed contents of their blocks, so the
 * output holds shapes with layer and colour settled. Run first adds up the cost through CostOf and
 * BlockCost, then Walk and Insert call each other down the nesting, handing on matrix, layer,
 * colour and depth, and Emit appends the shapes they reach. The walk keeps its own running total
 * against the same limit. Excess size, excess depth and rings of blocks throw DxfError, while
 * undefined or external blocks and shapes that are not finite only leave warnings.
 */
#include "simhost/dxfreader/BlockExpansion.h"

#include "simhost/dxfreader/Bulge.h"
#include "simhost/dxfreader/GroupReader.h"
#include "simhost/dxfreader/PortableTrig.h"
#include "simhost/dxfreader/ShapePlacement.h"

#include <cmath>
#include <set>

namespace dxfreader {
namespace {

// Taken by entities coloured by block in the model space, where no insert gives a colour, and by
// layers whose own colour lies outside 1 to 255.
constexpr int kDefaultColour = 7;

bool Finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Tested after placement, since nested scales multiply: 1e200 inside 1e200 overflows a double to
// infinity. A type added to Shape needs an overload here, or the std::visit in Emit does not
// compile.
struct FiniteShape {
    bool operator()(const Line& s) const { return Finite(s.from) && Finite(s.to); }
    bool operator()(const Circle& s) const { return Finite(s.centre) && std::isfinite(s.radius); }
    bool operator()(const Arc& s) const {
        return Finite(s.centre) && std::isfinite(s.radius) && std::isfinite(s.startDegrees) &&
               std::isfinite(s.endDegrees);
    }
    bool operator()(const Ellipse& s) const {
        return Finite(s.centre) && Finite(s.major) && std::isfinite(s.ratio) &&
               std::isfinite(s.startParameter) && std::isfinite(s.endParameter);
    }
    bool operator()(const Polyline& s) const {
        for (const Vertex& v : s.vertices) {
            if (!Finite(v.at) || !std::isfinite(v.bulge)) return false;
        }
        return true;
    }
    bool operator()(const PointMark& s) const { return Finite(s.at); }
    bool operator()(const Text& s) const {
        return Finite(s.at) && std::isfinite(s.height) && std::isfinite(s.rotationDegrees);
    }
};

// The unit the limit counts in: a polyline of 4 vertices costs 5, and a text costs 1 plus 1 for
// each full kTextBytesPerItem bytes, so long strings repeated by an array count for their size.
long ItemsOf(const Shape& shape) {
    if (const auto* polyline = std::get_if<Polyline>(&shape))
        return 1 + static_cast<long>(polyline->vertices.size());
    if (const auto* text = std::get_if<Text>(&shape))
        return 1 + static_cast<long>(text->text.size()) / kTextBytesPerItem;
    return 1;
}

// What an expansion will spend and how many entities it will give.
struct Cost {
    long items = 0;
    long entities = 0;
};

class Expansion {
public:
    Expansion(const Source& source, const ReadLimits& limits, const std::string& fileName, DxfDrawing& out)
        : source_(source), limits_(limits), fileName_(fileName), out_(out) {
        // Without a layer 0 this stays -1, which equals no valid layer index, so in Walk nothing
        // takes over its insert's layer.
        const auto zero = source.layerByKey.find("0");
        layerZero_ = zero == source.layerByKey.end() ? -1 : zero->second;
        active_.assign(source.blocks.size(), false);
        skipped_.assign(source.skippedTypes.size(), 0);
    }

    void Run() {
        // Counted first, so that arrays and nesting that multiply beyond the limit are
        // refused before anything is made, and the entities fit in one allocation.
        blockCosts_.assign(source_.blocks.size(), Cost{kUnknown, 0});
        const Cost cost = CostOf(source_.modelSpace, 0);
        // Must come before the reserve: a counted entity costs at least one item, so past this
        // check the entity count is within the limit too.
        if (cost.items > limits_.expandedItems) TooMany();
        out_.entities.reserve(static_cast<size_t>(cost.entities));
        Walk(source_.modelSpace, Affine(), -1, kDefaultColour, 0);
        for (size_t i = 0; i < skipped_.size(); ++i) {
            if (skipped_[i] > 0) out_.skipped.emplace_back(source_.skippedTypes[i], skipped_[i]);
        }
        if (notFinite_ > 0) {
            out_.warnings.push_back(std::to_string(notFinite_) +
                                    " entities left out: their inserts put them beyond the largest numbers");
        }
    }

private:
    [[noreturn]] void Fail(long line, const std::string& what) const {
        throw DxfError(fileName_ + ":" + std::to_string(line) + ": " + what);
    }

    [[noreturn]] void TooMany() const {
        throw DxfError(fileName_ + ": more than " + std::to_string(limits_.expandedItems) +
                       " entities, insert instances and polyline vertices once the inserts are expanded");
    }

    void Spend(long items) {
        items_ += items;
        if (items_ > limits_.expandedItems) TooMany();
    }

    static constexpr long kUnknown = -1;
    static constexpr long kCounting = -2;

    long Capped(long items) const {
        // With a limit of 1000, a sum of 5000 becomes 1001: still recognisably too much, yet small
        // enough to go on adding to.
        return items > limits_.expandedItems ? limits_.expandedItems + 1 : items;
    }

    // Capped just beyond the limit. A ring of blocks or nesting beyond the depth limit
    // counts nothing here: the walk refuses those itself.
    Cost CostOf(const std::vector<SourceEntity>& entities, int depth) {
        Cost cost;
        for (const SourceEntity& entity : entities) {
            if (entity.skipped >= 0) continue;
            if (entity.insert < 0) {
                cost.items = Capped(cost.items + ItemsOf(entity.shape));
                cost.entities = Capped(cost.entities + 1);
                continue;
            }
            const InsertItem& insert = source_.inserts[static_cast<size_t>(entity.insert)];
            const auto found = source_.blockByKey.find(insert.blockKey);
            if (found == source_.blockByKey.end() || depth + 1 > limits_.insertDepth) continue;
            const Cost block = BlockCost(static_cast<size_t>(found->second), depth + 1);
            const long cells =
                Cells(insert.columns, insert.columnSpacing) * Cells(insert.rows, insert.rowSpacing);
            const long most = limits_.expandedItems + 1;
            const long each = 1 + block.items;
            // Dividing instead of multiplying avoids overflow. With a limit of 100, most is 101; a
            // block of 4 items makes each 5, and 101 / 5 is 20, so 20 cells count 100 while 21 go
            // straight to 101.
            cost.items = Capped(cost.items + (cells > most / each ? most : cells * each));
            cost.entities =
                Capped(cost.entities +
                       (block.entities > 0 && cells > most / block.entities ? most : cells * block.entities));
        }
        return cost;
    }

    Cost BlockCost(size_t index, int depth) {
        Cost& known = blockCosts_[index];
        // Met while its own count is still running, which only a ring of blocks brings about;
        // returning zero ends the recursion.
        if (known.items == kCounting) return {};
        if (known.items != kUnknown) return known;
        known.items = kCounting;
        const Block& block = source_.blocks[index];
        const Cost cost = block.external ? Cost{} : CostOf(block.entities, depth);
        // Kept for later inserts of the same block; counting it anew at each one would multiply
        // the work with the nesting.
        blockCosts_[index] = cost;
        return cost;
    }

    // An array with no spacing in a direction is one cell in it.
    static long Cells(long count, double spacing) { return spacing != 0.0 && count > 1 ? count : 1; }

    int LayerColour(int layer) const {
        const int colour = source_.layers[static_cast<size_t>(layer)].colour;
        return colour >= 1 && colour <= 255 ? colour : kDefaultColour;
    }

    void Emit(Shape&& shape, int layer, int colour, const SourceEntity& from, bool& areaStarted) {
        if (!std::visit(FiniteShape{}, shape)) {
            ++notFinite_;
            return;
        }
        if (auto* polyline = std::get_if<Polyline>(&shape)) StraightenUndrawableBulges(*polyline);
        int area = -1;
        // The entities of one area share an index. With two areas so far, an entity that starts
        // one makes it three and gets index 2, as do the filled entities after it until the next
        // start. areaStarted keeps several shapes placed from one entity in the same area, and the
        // test for zero keeps the index from being -1.
        if (IsFilled(from.role)) {
            if ((from.startsArea && !areaStarted) || areas_ == 0) ++areas_;
            areaStarted = true;
            area = areas_ - 1;
        }
        out_.entities.push_back({std::move(shape), layer, colour, from.role, area});
    }

    // A bulge whose arc cannot be drawn is the straight segment it stands for.
    static void StraightenUndrawableBulges(Polyline& polyline) {
        const size_t n = polyline.vertices.size();
        for (size_t i = 0; i < n; ++i) {
            Vertex& v = polyline.vertices[i];
            // The modulo pairs the last vertex with the first, the segment that closes the
            // outline. Emit has already dropped shapes that are not finite, so the coordinates
            // here are ordinary numbers.
            if (v.bulge != 0.0 && !IsDrawableBulge(v.at, polyline.vertices[(i + 1) % n].at, v.bulge))
                v.bulge = 0.0;
        }
    }

    // insertLayer: the layer that layer 0 stands for, -1 in the model space.
    void Walk(const std::vector<SourceEntity>& entities, const Affine& m, int insertLayer, int byBlock,
              int depth) {
        const bool identity = m.IsIdentity();
        for (const SourceEntity& entity : entities) {
            if (entity.skipped >= 0) {
                // Counted at each visit, so one such entity in a block inserted three times adds
                // three.
                ++skipped_[static_cast<size_t>(entity.skipped)];
                continue;
            }
            const int layer = insertLayer >= 0 && entity.layer == layerZero_ ? insertLayer : entity.layer;
            // Uses the layer settled above: a by-layer entity on layer 0 takes the colour of its
            // insert's layer, not that of layer 0.
            const int colour = entity.colour == kColourByLayer   ? LayerColour(layer)
                               : entity.colour == kColourByBlock ? byBlock
                                                                 : entity.colour;
            if (entity.insert >= 0) {
                Insert(source_.inserts[static_cast<size_t>(entity.insert)], m, layer, colour, depth);
                continue;
            }
            Spend(ItemsOf(entity.shape));
            // A new area begins at its first polyline, even where that one is not finite.
            bool areaStarted = false;
            if (identity) {
                // Copied because the source is const and a block's entities are walked again for
                // each further cell or insert; without PlaceShape the numbers stay exactly as
                // read.
                Shape copy = entity.shape;
                Emit(std::move(copy), layer, colour, entity, areaStarted);
            } else {
                const auto emit = [&](Shape&& placed) {
                    Emit(std::move(placed), layer, colour, entity, areaStarted);
                };
                if (entity.role == Role::Plain) {
                    PlaceShape(entity.shape, m, emit);
                } else {
                    PlaceShape(KeptWhole(entity.shape, m), m, emit);
                }
            }
        }
    }

    void Insert(const InsertItem& insert, const Affine& m, int layer, int colour, int depth) {
        const auto found = source_.blockByKey.find(insert.blockKey);
        if (found == source_.blockByKey.end()) {
            // The set lets the first insert of a block warn and keeps the others silent, however
            // many cells or inserts name it.
            if (missing_.insert(insert.blockKey).second) {
                out_.warnings.push_back("block " + Quoted(insert.blockKey) +
                                        " is not defined: its inserts are left out");
            }
            return;
        }
        const size_t index = static_cast<size_t>(found->second);
        const Block& block = source_.blocks[index];
        if (block.external) {
            if (missing_.insert(insert.blockKey).second) {
                out_.warnings.push_back("block " + Quoted(block.name) +
                                        " is an external reference: its inserts are left out");
            }
            return;
        }
        // The model space is depth 0, so with a limit of 1 its inserts are walked, but an insert
        // inside their blocks throws.
        if (depth + 1 > limits_.insertDepth) {
            Fail(insert.line,
                 "inserts nested deeper than " + std::to_string(limits_.insertDepth) + " levels");
        }
        // Only blocks on the current path are flagged: one block inserted twice side by side
        // passes, A inside B inside A throws.
        if (active_[index]) Fail(insert.line, "block " + Quoted(block.name) + " inserts itself");

        const long columns = Cells(insert.columns, insert.columnSpacing);
        const long rows = Cells(insert.rows, insert.rowSpacing);
        // The inner map applies first: the base point goes to the origin, then scale, then
        // rotation. With base (2, 0), scale 3 and 90 degrees, the point (3, 0) becomes (1, 0), (3,
        // 0) and then (0, 3).
        const Affine local = Compose(RotationAndScale(insert.rotationDegrees, insert.scaleX, insert.scaleY),
                                     Translation({-block.base.x, -block.base.y}));
        // The cells are set out along the rotated axes, not scaled.
        const SineCosine r = SinCosDegrees(insert.rotationDegrees);
        active_[index] = true;
        for (long row = 0; row < rows; ++row) {
            for (long column = 0; column < columns; ++column) {
                // Charged per cell even when the block is empty, so a vast array of nothing still
                // runs into the limit.
                Spend(1);
                const double ox = static_cast<double>(column) * insert.columnSpacing;
                const double oy = static_cast<double>(row) * insert.rowSpacing;
                // At 90 degrees with a column spacing of 10, column 1 lies at (0, 10) from the
                // insertion point, whatever the scale.
                const Point at{insert.at.x + (ox * r.cosine - oy * r.sine),
                               insert.at.y + (ox * r.sine + oy * r.cosine)};
                // From the inside out: local, the cell's position, the insert's object
                // coordinates, then the enclosing placement. The position is therefore given in
                // object coordinates, and changing the order would misplace mirrored or tilted
                // inserts.
                const Affine placed =
                    Compose(m, Compose(insert.objectCoordinates, Compose(Translation(at), local)));
                Walk(block.entities, placed, layer, colour, depth + 1);
            }
        }
        // Cleared so that later inserts of this block are not taken for a ring; a throw skips
        // this, but it also ends the whole expansion.
        active_[index] = false;
    }

    const Source& source_;
    const ReadLimits& limits_;
    const std::string& fileName_;
    DxfDrawing& out_;
    int layerZero_ = -1;
    std::vector<bool> active_;
    // Runs parallel to source_.skippedTypes, from which Run takes the names.
    std::vector<long> skipped_;
    std::set<std::string> missing_;
    std::vector<Cost> blockCosts_;
    long items_ = 0;
    long notFinite_ = 0;
    // Areas begun so far; the current one's index is one less.
    int areas_ = 0;
};

}  // namespace

void ExpandSource(const Source& source, const ReadLimits& limits, const std::string& fileName,
                  DxfDrawing& out) {
    Expansion(source, limits, fileName, out).Run();
}

}  // namespace dxfreader

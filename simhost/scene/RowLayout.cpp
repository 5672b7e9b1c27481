#include "simhost/scene/RowLayout.h"

#include "simhost/scene/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

namespace simhost {
namespace {

// Along the row and across it, whichever axis the row has.
double Along(const SceneDimension& dimension, const ScenePoint& point) {
    return dimension.axis == DimensionAxis::X ? point.x : point.y;
}
double Across(const SceneDimension& dimension, const ScenePoint& point) {
    return dimension.axis == DimensionAxis::X ? point.y : point.x;
}
ScenePoint At(const SceneDimension& dimension, double along, double across) {
    return dimension.axis == DimensionAxis::X ? ScenePoint{along, across} : ScenePoint{across, along};
}

// Runs of labels that must stand `spacing` apart, each run centred on the mean of its
// labels' own places: the closest such places to their own in least squares
// (pool-adjacent-violators). A label that needs no move keeps its own place exactly.
struct Run {
    size_t first = 0;
    size_t count = 0;
    double sum = 0.0;  // of the labels' own places
    double Mean() const { return sum / static_cast<double>(count); }
    double Place(size_t index, double spacing) const {
        if (count == 1) return sum;
        return Mean() + (static_cast<double>(index - first) - static_cast<double>(count - 1) / 2) * spacing;
    }
};

std::vector<double> Places(const std::vector<double>& own, double spacing) {
    std::vector<Run> runs;
    for (size_t i = 0; i < own.size(); ++i) {
        runs.push_back({i, 1, own[i]});
        while (runs.size() >= 2) {
            const Run& before = runs[runs.size() - 2];
            const Run& last = runs.back();
            if (before.Place(before.first + before.count - 1, spacing) + spacing <=
                last.Place(last.first, spacing))
                break;
            Run merged{before.first, before.count + last.count, before.sum + last.sum};
            runs.pop_back();
            runs.back() = merged;
        }
    }
    std::vector<double> places(own.size());
    for (const Run& run : runs) {
        for (size_t i = run.first; i < run.first + run.count; ++i) places[i] = run.Place(i, spacing);
    }
    return places;
}

double LeaderLength(const SceneDimension& dimension) {
    return std::fabs(Across(dimension, dimension.rowEnd) - Across(dimension, dimension.measured));
}

void Straight(SceneDimension& dimension) {
    dimension.labelAt = dimension.rowEnd;
    dimension.leader.clear();
    if (dimension.axis != DimensionAxis::Other) dimension.leader = {dimension.measured, dimension.rowEnd};
}

// The leader of a label moved along its row to `place`: straight from the measured
// point to `far` before the row, across to `near` before it at the label's place, and
// on to the row (drawing units).
void Jog(SceneDimension& dimension, double place, double far, double near) {
    const double row = Across(dimension, dimension.rowEnd);
    const double own = Along(dimension, dimension.rowEnd);
    const double towardsRow = dimension.labelRunsPositive ? 1.0 : -1.0;
    dimension.leader = {dimension.measured};
    if (far < LeaderLength(dimension)) dimension.leader.push_back(At(dimension, own, row - towardsRow * far));
    dimension.leader.push_back(At(dimension, place, row - towardsRow * near));
    if (near > 0.0) dimension.leader.push_back(At(dimension, place, row));
    dimension.labelAt = At(dimension, place, row);
}

// One row: its dimensions in order along it, their own places, and where their labels go.
struct Row {
    DimensionAxis axis = DimensionAxis::X;
    double line = 0.0;  // across: where the leaders end
    bool runsPositive = true;
    std::vector<size_t> members;
    std::vector<double> own;
    std::vector<double> free;                               // the places without any bound
    std::vector<double> places;                             // within the bounds below
    double low = -std::numeric_limits<double>::infinity();  // the first label's place at least
    double high = std::numeric_limits<double>::infinity();  // the last label's place at most
};

// The places kept in order `spacing` apart and within [low, high] for the first and last
// label: the free places clamped (a least-squares fit in order, bounded, is the unbounded
// one clamped). Nothing when the bounds leave the row too little room.
std::optional<std::vector<double>> Bounded(const std::vector<double>& free, double spacing, double low,
                                           double high) {
    const double last = static_cast<double>(free.size() - 1);
    if (high - low < last * spacing) return std::nullopt;
    std::vector<double> places(free.size());
    for (size_t k = 0; k < free.size(); ++k) {
        const double index = static_cast<double>(k);
        places[k] = std::min(std::max(free[k], low + index * spacing), high - (last - index) * spacing);
    }
    return places;
}

double Cost(const Row& row, const std::vector<double>& places) {
    double cost = 0.0;
    for (size_t k = 0; k < places.size(); ++k) cost += (places[k] - row.own[k]) * (places[k] - row.own[k]);
    return cost;
}

// A label's glyphs as the pictures draw them (Scene.h): along its row one line of the
// value font beside the leader, across it from beyond the row to the text's length.
struct Box {
    double alongLow, alongHigh, acrossLow, acrossHigh;
};

Box LabelBox(const Row& row, const SceneDimension& dimension, double place, double unit) {
    const double above = (kTextAscent * kValueFontSize - kLabelBesideLeader) * unit;
    const double below = (kLabelBesideLeader + kTextDescent * kValueFontSize) * unit;
    // An X label's glyphs stand left of its baseline, a Y label's above it.
    const double before = row.axis == DimensionAxis::X ? above : below;
    const double after = row.axis == DimensionAxis::X ? below : above;
    const double near = kLabelBeyondRow * unit;
    const double far = (kLabelBeyondRow + TextWidth(dimension.valueText, kValueFontSize)) * unit;
    const double sign = row.runsPositive ? 1.0 : -1.0;
    return {place - before, place + after, std::min(row.line + sign * near, row.line + sign * far),
            std::max(row.line + sign * near, row.line + sign * far)};
}

bool Overlaps(double lowA, double highA, double lowB, double highB) { return lowA < highB && lowB < highA; }

bool LabelsMeet(const Row& xRow, const Row& yRow, const std::vector<SceneDimension>& dimensions,
                double unit) {
    for (size_t i = 0; i < xRow.members.size(); ++i) {
        const Box x = LabelBox(xRow, dimensions[xRow.members[i]], xRow.places[i], unit);
        for (size_t j = 0; j < yRow.members.size(); ++j) {
            const Box y = LabelBox(yRow, dimensions[yRow.members[j]], yRow.places[j], unit);
            // The X label's along is the picture's x, the Y label's across is.
            if (Overlaps(x.alongLow, x.alongHigh, y.acrossLow, y.acrossHigh) &&
                Overlaps(x.acrossLow, x.acrossHigh, y.alongLow, y.alongHigh))
                return true;
        }
    }
    return false;
}

// The bound that keeps every label of `row` on its side of the other row's line, away
// from where the other row's labels run: the row's new places, or nothing.
std::optional<std::vector<double>> KeptOff(Row& row, const Row& other, double unit, bool apply) {
    const double above = (kTextAscent * kValueFontSize - kLabelBesideLeader) * unit;
    const double below = (kLabelBesideLeader + kTextDescent * kValueFontSize) * unit;
    const double before = row.axis == DimensionAxis::X ? above : below;
    const double after = row.axis == DimensionAxis::X ? below : above;
    double low = row.low, high = row.high;
    // The other row's labels run away from its line: this row's stay on the line's other side.
    if (other.runsPositive)
        high = std::min(high, other.line - after);
    else
        low = std::max(low, other.line + before);
    const double spacing = (kTextAscent + kTextDescent) * kValueFontSize * unit;
    std::optional<std::vector<double>> places = Bounded(row.free, spacing, low, high);
    if (places && apply) {
        row.low = low;
        row.high = high;
    }
    return places;
}

// Where an X row and a Y row meet and a label of one would lie on a label of the other,
// the row that moves less for it keeps its labels on its side of the other's line (the Y
// row when both move as much). Rows whose labels do not meet stay as they are.
void KeepMeetingRowsApart(std::vector<Row>& rows, const std::vector<SceneDimension>& dimensions,
                          double unit) {
    for (Row& xRow : rows) {
        if (xRow.axis != DimensionAxis::X) continue;
        for (Row& yRow : rows) {
            if (yRow.axis != DimensionAxis::Y || !LabelsMeet(xRow, yRow, dimensions, unit)) continue;
            const std::optional<std::vector<double>> xMoved = KeptOff(xRow, yRow, unit, false);
            const std::optional<std::vector<double>> yMoved = KeptOff(yRow, xRow, unit, false);
            if (!xMoved && !yMoved) continue;
            const double xCost = xMoved ? Cost(xRow, *xMoved) + Cost(yRow, yRow.places)
                                        : std::numeric_limits<double>::infinity();
            const double yCost = yMoved ? Cost(yRow, *yMoved) + Cost(xRow, xRow.places)
                                        : std::numeric_limits<double>::infinity();
            if (yCost <= xCost)
                yRow.places = *KeptOff(yRow, xRow, unit, true);
            else
                xRow.places = *KeptOff(xRow, yRow, unit, true);
        }
    }
}

}  // namespace

void LayOutRows(std::vector<SceneDimension>& dimensions, double scale) {
    using RowKey = std::tuple<DimensionAxis, double, bool>;
    std::map<RowKey, std::vector<size_t>> byKey;
    for (size_t i = 0; i < dimensions.size(); ++i) {
        SceneDimension& dimension = dimensions[i];
        Straight(dimension);
        if (dimension.axis == DimensionAxis::Other) continue;
        byKey[{dimension.axis, Across(dimension, dimension.rowEnd), dimension.labelRunsPositive}].push_back(
            i);
    }
    if (!(scale > 0.0) || !std::isfinite(scale)) return;
    const double unit = 1.0 / scale;  // drawing units per picture unit
    // Along the row a label takes one line of the value font.
    const double spacing = (kTextAscent + kTextDescent) * kValueFontSize * unit;
    std::vector<Row> rows;
    for (auto& [key, members] : byKey) {
        Row row;
        std::tie(row.axis, row.line, row.runsPositive) = key;
        row.members = members;
        std::stable_sort(row.members.begin(), row.members.end(), [&dimensions](size_t a, size_t b) {
            return Along(dimensions[a], dimensions[a].rowEnd) < Along(dimensions[b], dimensions[b].rowEnd);
        });
        for (const size_t i : row.members) row.own.push_back(Along(dimensions[i], dimensions[i].rowEnd));
        row.free = row.members.size() < 2 ? row.own : Places(row.own, spacing);
        row.places = row.free;
        rows.push_back(std::move(row));
    }
    KeepMeetingRowsApart(rows, dimensions, unit);
    for (const Row& row : rows) {
        double largestMove = 0.0;
        double shortest = std::numeric_limits<double>::infinity();  // of the leaders that jog
        for (size_t k = 0; k < row.own.size(); ++k) {
            if (row.places[k] == row.own[k]) continue;
            largestMove = std::max(largestMove, std::fabs(row.places[k] - row.own[k]));
            shortest = std::min(shortest, LeaderLength(dimensions[row.members[k]]));
        }
        if (largestMove == 0.0) continue;
        // One band for the whole row, so that no two jogs cross: as tall as the largest
        // move (its jog at 45 degrees), but leaving every leader a third of it straight.
        const double far =
            std::min(kJogToRow * unit + std::max(kJogToRow * unit, largestMove), shortest * 2 / 3);
        const double near = std::min(kJogToRow * unit, far / 2);
        for (size_t k = 0; k < row.members.size(); ++k) {
            if (row.places[k] != row.own[k]) Jog(dimensions[row.members[k]], row.places[k], far, near);
        }
    }
}

}  // namespace simhost

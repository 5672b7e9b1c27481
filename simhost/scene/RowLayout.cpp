#include "simhost/scene/RowLayout.h"

#include "simhost/scene/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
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

}  // namespace

void LayOutRows(std::vector<SceneDimension>& dimensions, double scale) {
    using RowKey = std::tuple<DimensionAxis, double, bool>;
    std::map<RowKey, std::vector<size_t>> rows;
    for (size_t i = 0; i < dimensions.size(); ++i) {
        SceneDimension& dimension = dimensions[i];
        Straight(dimension);
        if (dimension.axis == DimensionAxis::Other) continue;
        rows[{dimension.axis, Across(dimension, dimension.rowEnd), dimension.labelRunsPositive}].push_back(i);
    }
    if (!(scale > 0.0) || !std::isfinite(scale)) return;
    const double unit = 1.0 / scale;  // drawing units per picture unit
    // Along the row a label takes one line of the value font.
    const double spacing = (kTextAscent + kTextDescent) * kValueFontSize * unit;
    for (auto& [key, members] : rows) {
        if (members.size() < 2) continue;
        std::stable_sort(members.begin(), members.end(), [&dimensions](size_t a, size_t b) {
            return Along(dimensions[a], dimensions[a].rowEnd) < Along(dimensions[b], dimensions[b].rowEnd);
        });
        std::vector<double> own;
        for (const size_t i : members) own.push_back(Along(dimensions[i], dimensions[i].rowEnd));
        const std::vector<double> places = Places(own, spacing);
        double largestMove = 0.0;
        double shortest = std::numeric_limits<double>::infinity();  // of the leaders that jog
        for (size_t k = 0; k < own.size(); ++k) {
            if (places[k] == own[k]) continue;
            largestMove = std::max(largestMove, std::fabs(places[k] - own[k]));
            shortest = std::min(shortest, LeaderLength(dimensions[members[k]]));
        }
        if (largestMove == 0.0) continue;
        // One band for the whole row, so that no two jogs cross: as tall as the largest
        // move (its jog at 45 degrees), but leaving every leader a third of it straight.
        const double far =
            std::min(kJogToRow * unit + std::max(kJogToRow * unit, largestMove), shortest * 2 / 3);
        const double near = std::min(kJogToRow * unit, far / 2);
        for (size_t k = 0; k < members.size(); ++k) {
            if (places[k] != own[k]) Jog(dimensions[members[k]], places[k], far, near);
        }
    }
}

}  // namespace simhost

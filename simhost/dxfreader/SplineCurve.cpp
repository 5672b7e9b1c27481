/*
 * Turns a spline definition into a chain of points that follows the curve. Control points, or
 * failing those an interpolation of the fit points, are first brought into one form of degree,
 * knots, points and weights. That form is evaluated at a few parameters in each non-empty knot
 * span, which also gives the curve's size and so the tolerance. Pieces that stray from their chord
 * by more than that are then halved recursively. Input that cannot be used, or a point that comes
 * out non-finite, gives no result.
 */
#include "simhost/dxfreader/SplineCurve.h"

#include "simhost/dxfreader/Flattening.h"

#include <algorithm>
#include <cmath>

namespace dxfreader {
namespace {

// Sizes the work arrays in Evaluate, so a degree has to be clamped to it before a curve gets
// there.
constexpr int kMaxDegree = 11;
constexpr int kFitDegree = 3;
// Pieces of every knot span before any is split, and how often a piece may be halved.
constexpr int kFirstPiecesPerSpan = 4;
// One first piece can become at most 2^12 = 4096 chords.
constexpr int kMaxHalvings = 12;
constexpr double kRelativeTolerance = 0.001;
// Fit points beyond this are too many to interpolate: a file's claim, not a part's edge.
constexpr size_t kMaxFitPoints = 100000;

bool Finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }
Point Minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point Plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point Times(Point a, double f) { return {a.x * f, a.y * f}; }
double Length(Point v) { return std::sqrt(v.x * v.x + v.y * v.y); }
double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

// Both builders below keep knots.size() == points.size() + degree + 1 and one positive weight for
// each point; the evaluation indexes without checking.
struct Nurbs {
    int degree = 3;
    std::vector<Point> points;
    std::vector<double> knots;
    std::vector<double> weights;
};

std::vector<double> ClampedUniformKnots(size_t count, int degree) {
    // Needs count > degree, or the subtraction wraps round. Five points of degree 3 have 2 spans
    // and the 9 knots 0 0 0 0 0.5 1 1 1 1.
    const size_t spans = count - static_cast<size_t>(degree);
    std::vector<double> knots;
    for (int i = 0; i < degree; ++i) knots.push_back(0.0);
    for (size_t i = 0; i <= spans; ++i) knots.push_back(static_cast<double>(i) / static_cast<double>(spans));
    for (int i = 0; i < degree; ++i) knots.push_back(1.0);
    return knots;
}

bool UsableKnots(const std::vector<double>& knots, size_t count, int degree) {
    if (knots.size() != count + static_cast<size_t>(degree) + 1) return false;
    for (size_t i = 0; i < knots.size(); ++i) {
        if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) return false;
    }
    // The curve's domain runs from knots[degree] to knots[count]; equal ends would leave no span
    // to evaluate.
    return knots[static_cast<size_t>(degree)] < knots[count];
}

// The knot span of u: knots[span] <= u < knots[span + 1], the last span for the end.
size_t SpanOf(const Nurbs& s, double u) {
    const size_t first = static_cast<size_t>(s.degree);
    const size_t last = s.points.size() - 1;
    // No knot interval in the domain starts at its end, so the end belongs to the last span that
    // has a length; repeated knots there are stepped over.
    if (u >= s.knots[last + 1]) {
        size_t span = last;
        while (span > first && s.knots[span] == s.knots[span + 1]) --span;
        return span;
    }
    // Taking the first knot above u passes repeated knots, so the span found has a length. A u
    // below knots[degree] would give a span one too low; callers stay inside the domain.
    const auto above = std::upper_bound(s.knots.begin() + static_cast<long>(first),
                                        s.knots.begin() + static_cast<long>(last) + 2, u);
    return static_cast<size_t>(above - s.knots.begin()) - 1;
}

// de Boor's algorithm in homogeneous coordinates.
Point Evaluate(const Nurbs& s, double u) {
    const int p = s.degree;
    const size_t span = SpanOf(s, u);
    double x[kMaxDegree + 1], y[kMaxDegree + 1], w[kMaxDegree + 1];
    for (int j = 0; j <= p; ++j) {
        const size_t i = span - static_cast<size_t>(p) + static_cast<size_t>(j);
        // Weighting the coordinates first lets the same linear blends serve x, y and w; the
        // division at the end returns to the plane.
        w[j] = s.weights[i];
        x[j] = s.points[i].x * w[j];
        y[j] = s.points[i].y * w[j];
    }
    for (int r = 1; r <= p; ++r) {
        // Downwards, because x[j - 1] must still hold the value of the round before.
        for (int j = p; j >= r; --j) {
            const size_t i = span - static_cast<size_t>(p) + static_cast<size_t>(j);
            const double below = s.knots[i];
            const double above = s.knots[i + static_cast<size_t>(p - r) + 1];
            // A knot interval of no length would divide by zero; the blend then takes the left
            // value alone.
            const double a = above > below ? (u - below) / (above - below) : 0.0;
            x[j] = (1.0 - a) * x[j - 1] + a * x[j];
            y[j] = (1.0 - a) * y[j - 1] + a * y[j];
            w[j] = (1.0 - a) * w[j - 1] + a * w[j];
        }
    }
    return {x[p] / w[p], y[p] / w[p]};
}

// The basis functions at u that are not zero: N[span - p + j], j = 0..p.
void Basis(const std::vector<double>& knots, size_t span, int p, double u, double* n) {
    // Room for degree 3 at most, so p must not exceed kFitDegree.
    double left[kFitDegree + 1], right[kFitDegree + 1];
    n[0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = u - knots[span + 1 - static_cast<size_t>(j)];
        right[j] = knots[span + static_cast<size_t>(j)] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            // Zero where knots coincide; such a term counts as 0. In a single span from 0 to 1 the
            // cubic values at 0.5 are 0.125, 0.375, 0.375, 0.125.
            const double denominator = right[r + 1] + left[j - r];
            const double temp = denominator != 0.0 ? n[r] / denominator : 0.0;
            n[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        n[j] = saved;
    }
}

// The tangent at the first point from the first five (the last from the last five).
Point FivePointTangent(const std::vector<Point>& q, bool atEnd) {
    // Needs at least three points, since the extension reads q[2] and q[n - 3]; the caller uses a
    // plain chord for two.
    const size_t n = q.size();
    // Chords q[k] = P[k+1] - P[k], extended by two beyond each end.
    const auto chord = [&](long k) -> Point {
        const long last = static_cast<long>(n) - 2;
        if (k >= 0 && k <= last) return Minus(q[static_cast<size_t>(k) + 1], q[static_cast<size_t>(k)]);
        // Linear extrapolation: the chord before the first is 2 q[0] - q[1], and the one before
        // that continues the same step.
        if (k == -1) return Minus(Times(Minus(q[1], q[0]), 2.0), Minus(q[2], q[1]));
        if (k == -2) {
            const Point m1 = Minus(Times(Minus(q[1], q[0]), 2.0), Minus(q[2], q[1]));
            return Minus(Times(m1, 2.0), Minus(q[1], q[0]));
        }
        const Point a = Minus(q[n - 1], q[n - 2]);
        const Point b = Minus(q[n - 2], q[n - 3]);
        const Point e1 = Minus(Times(a, 2.0), b);
        if (k == last + 1) return e1;
        return Minus(Times(e1, 2.0), a);
    };
    const long k = atEnd ? static_cast<long>(n) - 1 : 0;
    const double v1 = std::fabs(Cross(chord(k - 2), chord(k - 1)));
    const double v2 = std::fabs(Cross(chord(k), chord(k + 1)));
    // The side that bends less gets the greater say: v1 = 1 and v2 = 3 give 0.25, so three
    // quarters of the chord before. With no bend on either side both chords count alike.
    const double alpha = v1 + v2 > 0.0 ? v1 / (v1 + v2) : 0.5;
    return Plus(Times(chord(k - 1), 1.0 - alpha), Times(chord(k), alpha));
}

Point Scaled(Point v, double length) {
    const double l = Length(v);
    // A zero vector stays zero instead of being divided by its length.
    return l > 0.0 ? Times(v, length / l) : Point{};
}

// The cubic through the fit points with the end tangents as its derivatives there:
// chord-length parameters, the inner parameters as knots.
std::optional<Nurbs> Interpolated(const SplineDefinition& spline) {
    std::vector<Point> q;
    for (const Point& p : spline.fitPoints) {
        // Consecutive repeats would give chords of no length and equal parameters.
        if (q.empty() || p.x != q.back().x || p.y != q.back().y) q.push_back(p);
    }
    if (q.size() < 2 || q.size() > kMaxFitPoints) return std::nullopt;
    const size_t n = q.size() - 1;
    std::vector<double> t(q.size(), 0.0);
    double total = 0.0;
    for (size_t k = 1; k <= n; ++k) total += Length(Minus(q[k], q[k - 1]));
    // Also rejects non-finite fit points, which have had no check of their own: they make the sum
    // infinite or NaN.
    if (!(total > 0.0) || !std::isfinite(total)) return std::nullopt;
    double run = 0.0;
    for (size_t k = 1; k < n; ++k) {
        run += Length(Minus(q[k], q[k - 1]));
        // Chords of 3 and 1 give the parameters 0, 0.75 and 1; the last is set to exactly 1 to
        // match the end knots.
        t[k] = run / total;
    }
    t[n] = 1.0;
    Point d0 = spline.startTangent ? *spline.startTangent
                                   : (q.size() >= 3 ? FivePointTangent(q, false) : Minus(q[1], q[0]));
    Point d1 = spline.endTangent ? *spline.endTangent
                                 : (q.size() >= 3 ? FivePointTangent(q, true) : Minus(q[n], q[n - 1]));
    // The parameter covers the whole chord length in one unit, so the derivative is given that
    // length; a tangent from the definition supplies just its direction.
    d0 = Scaled(d0, total);
    d1 = Scaled(d1, total);

    Nurbs s;
    s.degree = kFitDegree;
    for (int i = 0; i <= kFitDegree; ++i) s.knots.push_back(0.0);
    for (size_t k = 1; k < n; ++k) s.knots.push_back(t[k]);
    for (int i = 0; i <= kFitDegree; ++i) s.knots.push_back(1.0);
    // Five fit points (n = 4) need 7 control points and 11 knots: two more points than fit points,
    // fixed by the end tangents.
    const size_t count = n + 3;
    s.points.assign(count, Point{});
    s.weights.assign(count, 1.0);
    s.points[0] = q[0];
    // A clamped cubic starts with derivative 3 (P1 - P0) / knots[4], solved here for P1; the far
    // end mirrors it with the last inner knot.
    s.points[1] = Plus(q[0], Times(d0, s.knots[4] / kFitDegree));
    s.points[count - 1] = q[n];
    s.points[count - 2] = Minus(q[n], Times(d1, (1.0 - s.knots[s.knots.size() - 5]) / kFitDegree));
    // The inner points P2 .. Pn from the inner fit points: a banded system, totally
    // positive, solved without pivoting.
    const size_t unknowns = n > 1 ? n - 1 : 0;
    constexpr int kBand = 4;
    std::vector<double> band(unknowns * (2 * kBand + 1), 0.0);
    const auto at = [&](size_t row, size_t column) -> double& {
        // A row stores 9 columns with the diagonal in slot 4, so `at` is valid for columns within
        // 4 of the row. Adding before subtracting keeps the unsigned index from wrapping.
        return band[row * (2 * kBand + 1) + (column + kBand - row)];
    };
    std::vector<Point> rhs(unknowns);
    for (size_t row = 0; row < unknowns; ++row) {
        const double u = t[row + 1];
        const size_t span = SpanOf(s, u);
        double basis[kFitDegree + 1];
        Basis(s.knots, span, kFitDegree, u, basis);
        Point right = q[row + 1];
        for (int j = 0; j <= kFitDegree; ++j) {
            const size_t index = span - kFitDegree + static_cast<size_t>(j);
            // The two points at either end are known already, so their share moves to the
            // right-hand side.
            if (index >= 2 && index - 2 < unknowns) {
                at(row, index - 2) += basis[j];
            } else {
                right = Minus(right, Times(s.points[index], basis[j]));
            }
        }
        rhs[row] = right;
    }
    for (size_t k = 0; k < unknowns; ++k) {
        const double pivot = at(k, k);
        // Written so that a NaN pivot fails as well as a zero one.
        if (!(std::fabs(pivot) > 0.0)) return std::nullopt;
        for (size_t i = k + 1; i < unknowns && i <= k + kBand; ++i) {
            const double factor = at(i, k) / pivot;
            if (factor == 0.0) continue;
            for (size_t j = k; j < unknowns && j <= k + kBand; ++j) at(i, j) -= factor * at(k, j);
            rhs[i] = Minus(rhs[i], Times(rhs[k], factor));
        }
    }
    // Back substitution from the last unknown, as a row needs the points after it. The test before
    // the decrement lets the unsigned k reach 0 and stop.
    for (size_t k = unknowns; k-- > 0;) {
        Point value = rhs[k];
        for (size_t j = k + 1; j < unknowns && j <= k + kBand; ++j)
            value = Minus(value, Times(s.points[j + 2], at(k, j)));
        s.points[k + 2] = Times(value, 1.0 / at(k, k));
    }
    return s;
}

std::optional<Nurbs> OfControlPoints(const SplineDefinition& spline) {
    Nurbs s;
    s.points = spline.controlPoints;
    if (s.points.size() < 2) return std::nullopt;
    s.degree = std::clamp(spline.degree, 1, kMaxDegree);
    // Too few points lower the degree: 3 points of degree 5 become a curve of degree 2, and the
    // knots are then judged against that degree.
    if (s.points.size() < static_cast<size_t>(s.degree) + 1) s.degree = static_cast<int>(s.points.size()) - 1;
    s.knots = UsableKnots(spline.knots, s.points.size(), s.degree)
                  ? spline.knots
                  : ClampedUniformKnots(s.points.size(), s.degree);
    // Weights are taken as a set: a wrong count or one that is not positive and finite makes them
    // all 1. Positive weights keep the divisor in Evaluate from being zero.
    bool weighted = spline.weights.size() == s.points.size();
    for (double w : spline.weights) weighted = weighted && w > 0.0 && std::isfinite(w);
    s.weights = weighted ? spline.weights : std::vector<double>(s.points.size(), 1.0);
    return s;
}

// Distance of p from the chord a-b (from a when they are one point).
double Straying(Point p, Point a, Point b) {
    const Point ab = Minus(b, a);
    const double length = Length(ab);
    // The ends may coincide, as in a loop, and then there is no line to measure from.
    if (!(length > 0.0)) return Length(Minus(p, a));
    return std::fabs(Cross(ab, Minus(p, a))) / length;
}

// Keeps a reference to the curve, which must outlive it. Piece appends its end point but not its
// start, and goes through the left half first, so the points come out in order.
class Flattener {
public:
    Flattener(const Nurbs& s, double tolerance) : s_(s), tolerance_(tolerance) {}

    // Points after `from` up to u1, where the curve strays from the chords.
    void Piece(double u0, Point a, double u1, Point b, int halvings, std::vector<Point>& out) const {
        const double middle = 0.5 * (u0 + u1);
        const Point m = Evaluate(s_, middle);
        // An S-shaped piece can cross its chord in the middle and look straight there; the quarter
        // points show the bend.
        const double q1 = 0.5 * (u0 + middle), q3 = 0.5 * (middle + u1);
        // Once a limit is reached splitting stops, but the end point is still added, so the chain
        // stays connected to the curve's end.
        if (halvings < kMaxHalvings && out.size() < kMaxCurvePoints - 2 &&
            (Straying(m, a, b) > tolerance_ || Straying(Evaluate(s_, q1), a, b) > tolerance_ ||
             Straying(Evaluate(s_, q3), a, b) > tolerance_)) {
            Piece(u0, a, middle, m, halvings + 1, out);
            Piece(middle, m, u1, b, halvings + 1, out);
            return;
        }
        out.push_back(b);
    }

private:
    const Nurbs& s_;
    double tolerance_;
};

}  // namespace

std::optional<std::vector<Point>> SplinePoints(const SplineDefinition& spline) {
    for (const Point& p : spline.controlPoints) {
        if (!Finite(p)) return std::nullopt;
    }
    // Fit points count just when there are fewer than two control points; otherwise the control
    // points decide.
    const bool fitted = spline.controlPoints.size() < 2 && spline.fitPoints.size() >= 2;
    const std::optional<Nurbs> made = fitted ? Interpolated(spline) : OfControlPoints(spline);
    if (!made) return std::nullopt;
    const Nurbs& s = *made;
    const size_t first = static_cast<size_t>(s.degree);
    const size_t last = s.points.size();
    // The spans' first pieces, and the curve's box from them.
    std::vector<double> parameters;
    for (size_t span = first; span < last; ++span) {
        const double u0 = s.knots[span], u1 = s.knots[span + 1];
        // Repeated knots make empty spans, which would add the same parameter again.
        if (!(u1 > u0)) continue;
        for (int k = 0; k < kFirstPiecesPerSpan; ++k)
            parameters.push_back(u0 + (u1 - u0) * k / kFirstPiecesPerSpan);
    }
    // The loop adds the starts of pieces, so the domain's end is still due. Five points of degree
    // 3 with distinct inner knots give 2 spans, 8 pieces and 9 parameters.
    parameters.push_back(s.knots[last]);
    if (parameters.size() > kMaxCurvePoints) {
        // A curve of very many spans: evenly over its domain.
        const double u0 = s.knots[first], u1 = s.knots[last];
        parameters.clear();
        for (int k = 0; k < kMaxCurvePoints; ++k)
            parameters.push_back(u0 + (u1 - u0) * k / (kMaxCurvePoints - 1));
    }
    std::vector<Point> coarse;
    coarse.reserve(parameters.size());
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const Point p = Evaluate(s, parameters[i]);
        if (!Finite(p)) return std::nullopt;
        if (i == 0 || p.x < minX) minX = p.x;
        if (i == 0 || p.y < minY) minY = p.y;
        if (i == 0 || p.x > maxX) maxX = p.x;
        if (i == 0 || p.y > maxY) maxY = p.y;
        coarse.push_back(p);
    }
    // The larger side sets the tolerance: a curve 200 by 50 may stray by 0.2.
    const double size = std::max(maxX - minX, maxY - minY);
    // Finite coordinates can still lie so far apart that their difference overflows.
    if (!std::isfinite(size)) return std::nullopt;
    const Flattener flattener(s, kRelativeTolerance * size);
    std::vector<Point> points{coarse[0]};
    for (size_t i = 1; i < parameters.size(); ++i)
        flattener.Piece(parameters[i - 1], coarse[i - 1], parameters[i], coarse[i], 0, points);
    // Halving adds points that the check on the coarse ones did not see.
    for (const Point& p : points) {
        if (!Finite(p)) return std::nullopt;
    }
    return points;
}

}  // namespace dxfreader

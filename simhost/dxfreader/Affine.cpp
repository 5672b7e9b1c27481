#include "simhost/dxfreader/Affine.h"

#include "simhost/dxfreader/PortableTrig.h"

#include <cmath>

namespace dxfreader {
namespace {

// Two lengths this close are one scale, as for ezdxf.
constexpr double kUniformTolerance = 1e-9;

// Whether the matrix is a similarity, and which, from its columns.
void Classify(Affine& m) {
    const double xx = m.a * m.a + m.c * m.c;
    const double yy = m.b * m.b + m.d * m.d;
    const double xy = m.a * m.b + m.c * m.d;
    const double largest = xx > yy ? xx : yy;
    m.similar = largest > 0.0 && std::fabs(xx - yy) <= kUniformTolerance * largest &&
                std::fabs(xy) <= kUniformTolerance * largest;
    if (!m.similar) return;
    m.scale = std::sqrt(xx);
    m.mirrored = m.a * m.d - m.b * m.c < 0.0;
    m.rotationDegrees = Degrees0To360(Atan2Degrees(m.c, m.a));
}

}  // namespace

Affine Translation(Point by) {
    Affine m;
    m.e = by.x;
    m.f = by.y;
    return m;
}

Affine RotationAndScale(double degrees, double sx, double sy) {
    const SineCosine r = SinCosDegrees(degrees);
    Affine m;
    m.a = r.cosine * sx;
    m.b = -r.sine * sy;
    m.c = r.sine * sx;
    m.d = r.cosine * sy;
    const double ax = std::fabs(sx);
    const double ay = std::fabs(sy);
    const double largest = ax > ay ? ax : ay;
    m.similar = largest > 0.0 && std::fabs(ax - ay) <= kUniformTolerance * largest;
    if (m.similar) {
        m.scale = ax;
        m.mirrored = (sx < 0.0) != (sy < 0.0);
        // (-1, 1) is a half turn after the mirror, (-1, -1) a half turn.
        m.rotationDegrees = Degrees0To360(degrees + (sx < 0.0 ? 180.0 : 0.0));
    }
    return m;
}

Affine Compose(const Affine& outer, const Affine& inner) {
    Affine m;
    m.a = outer.a * inner.a + outer.b * inner.c;
    m.b = outer.a * inner.b + outer.b * inner.d;
    m.c = outer.c * inner.a + outer.d * inner.c;
    m.d = outer.c * inner.b + outer.d * inner.d;
    m.e = outer.a * inner.e + outer.b * inner.f + outer.e;
    m.f = outer.c * inner.e + outer.d * inner.f + outer.f;
    if (outer.similar && inner.similar) {
        m.similar = true;
        m.scale = outer.scale * inner.scale;
        m.mirrored = outer.mirrored != inner.mirrored;
        // A mirror turns the inner rotation the other way.
        m.rotationDegrees = Degrees0To360(outer.rotationDegrees +
                                          (outer.mirrored ? -inner.rotationDegrees : inner.rotationDegrees));
    } else {
        Classify(m);
    }
    return m;
}

bool ObjectCoordinates(double nx, double ny, double nz, double elevation, Affine& out) {
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    nx /= length, ny /= length, nz /= length;
    out = Affine();
    if (nx == 0.0 && ny == 0.0) {
        // Seen from above the plane is the drawing's, or its mirror in the y axis.
        if (nz < 0.0) {
            out.a = -1.0;
            out.mirrored = true;
            out.rotationDegrees = 180.0;
        }
        return true;
    }
    // The arbitrary axis rule: the x axis is the world's y or z axis crossed with N.
    constexpr double kNearZ = 1.0 / 64.0;
    double ax, ay, az;
    if (std::fabs(nx) < kNearZ && std::fabs(ny) < kNearZ) {
        ax = nz, ay = 0.0, az = -nx;  // (0, 1, 0) x N
    } else {
        ax = -ny, ay = nx, az = 0.0;  // (0, 0, 1) x N
    }
    const double axLength = std::sqrt(ax * ax + ay * ay + az * az);
    ax /= axLength, ay /= axLength, az /= axLength;
    // y = N x X
    const double bx = ny * az - nz * ay;
    const double by = nz * ax - nx * az;
    out.a = ax, out.b = bx, out.c = ay, out.d = by;
    out.e = elevation * nx, out.f = elevation * ny;
    Classify(out);
    return true;
}

}  // namespace dxfreader

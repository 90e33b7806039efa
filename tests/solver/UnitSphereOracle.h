// The reference the solver tests measure against: a triangle from its three
// vertices on the unit sphere. The sides are the arcs between vertices, the
// angle at a vertex is the dihedral angle between the planes of its two
// sides. Nothing here uses the solver's formulas; long double throughout.
#pragma once

#include "solver/ElementTable.h"

#include <array>
#include <cmath>

namespace kelmar::test {

using Vec = std::array<long double, 3>;

inline constexpr long double OraclePi = 3.14159265358979323846264338327950288L;

inline Vec Cross(const Vec& u, const Vec& v) {
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}
inline long double Dot(const Vec& u, const Vec& v) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}
inline long double Norm(const Vec& u) {
    return std::sqrt(Dot(u, u));
}
// The angle between two vectors in degrees, well conditioned near 0 and 180 too.
inline long double AngleDeg(const Vec& u, const Vec& v) {
    return std::atan2(Norm(Cross(u, v)), Dot(u, v)) * 180 / OraclePi;
}
inline Vec UnitFromLatLon(long double lat, long double lon) {
    const long double r = OraclePi / 180;
    return {std::cos(lat * r) * std::cos(lon * r), std::cos(lat * r) * std::sin(lon * r),
            std::sin(lat * r)};
}

// The six elements, in index order a b c A B C, of the triangle with vertices
// PA, PB, PC (side a faces PA).
inline std::array<double, ElementCount> TriangleOf(const Vec& PA, const Vec& PB, const Vec& PC) {
    return {static_cast<double>(AngleDeg(PB, PC)),
            static_cast<double>(AngleDeg(PC, PA)),
            static_cast<double>(AngleDeg(PA, PB)),
            static_cast<double>(AngleDeg(Cross(PA, PB), Cross(PA, PC))),
            static_cast<double>(AngleDeg(Cross(PB, PC), Cross(PB, PA))),
            static_cast<double>(AngleDeg(Cross(PC, PA), Cross(PC, PB)))};
}

} // namespace kelmar::test

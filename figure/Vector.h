// Vectors of R³ for the figure: the vertices of a triangle are unit vectors,
// its sides arcs of great circles between them.
#pragma once

#include <array>
#include <cmath>

namespace kelmar::figure {

using TVec3 = std::array<double, 3>;
// A rotation, rows first: Apply(m, v)[i] = Σ m[i][j] v[j].
using TMat3 = std::array<TVec3, 3>;

inline constexpr TMat3 Identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

inline double Dot(const TVec3& u, const TVec3& v) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

inline TVec3 Cross(const TVec3& u, const TVec3& v) {
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

inline TVec3 Scaled(const TVec3& v, double f) {
    return {v[0] * f, v[1] * f, v[2] * f};
}

inline TVec3 Sum(const TVec3& u, const TVec3& v) {
    return {u[0] + v[0], u[1] + v[1], u[2] + v[2]};
}

inline double Norm(const TVec3& v) {
    return std::hypot(v[0], v[1], v[2]);
}

// v / |v|; the zero vector stays zero.
inline TVec3 Unit(const TVec3& v) {
    const double n = Norm(v);
    return n > 0 ? Scaled(v, 1 / n) : v;
}

// The angle between two directions in radians, 0..π, as atan2(|u × v|, u · v):
// accurate for nearly equal and nearly opposite directions alike, where an
// arc cosine of the dot product loses half the digits.
inline double Angle(const TVec3& u, const TVec3& v) {
    return std::atan2(Norm(Cross(u, v)), Dot(u, v));
}

inline TVec3 Apply(const TMat3& m, const TVec3& v) {
    return {Dot(m[0], v), Dot(m[1], v), Dot(m[2], v)};
}

inline TMat3 Product(const TMat3& m, const TMat3& n) {
    TMat3 p{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                p[i][j] += m[i][k] * n[k][j];
    return p;
}

// The rotation by angle_r radians about the unit axis (Rodrigues' formula).
inline TMat3 Rotation(const TVec3& axis, double angle_r) {
    const double c = std::cos(angle_r), s = std::sin(angle_r), t = 1 - c;
    const double x = axis[0], y = axis[1], z = axis[2];
    return {{{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
             {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
             {t * x * z - s * y, t * y * z + s * x, t * z * z + c}}};
}

} // namespace kelmar::figure

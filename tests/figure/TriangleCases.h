// Reference triangles for the figure tests, and vector geometry written
// independently of the figure library (long double, differences of vectors).
#pragma once

#include "figure/CaseSolutions.h"
#include "solver/BaseSolvers.h"

#include <array>
#include <cmath>

namespace kelmar::figure::test {

using Ld = long double;
using TLVec = std::array<Ld, 3>;

inline TLVec Minus(const TLVec& u, const TLVec& v) {
    return {u[0] - v[0], u[1] - v[1], u[2] - v[2]};
}
inline Ld LDot(const TLVec& u, const TLVec& v) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}
inline TLVec LCross(const TLVec& u, const TLVec& v) {
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}
inline Ld LNorm(const TLVec& v) {
    return std::sqrt(LDot(v, v));
}
inline TLVec LUnit(const TLVec& v) {
    const Ld n = LNorm(v);
    return {v[0] / n, v[1] / n, v[2] / n};
}
inline Ld ToDegrees(Ld r) {
    return r / DegToRad;
}
// Arc between two unit vectors, degrees.
inline Ld ArcDeg(const TLVec& u, const TLVec& v) {
    return ToDegrees(std::atan2(LNorm(LCross(u, v)), LDot(u, v)));
}
// The angle at p between the great circles toward q and r, degrees.
inline Ld CornerDeg(const TLVec& p, const TLVec& q, const TLVec& r) {
    return ArcDeg(LCross(p, q), LCross(p, r));
}

template <class V>
TLVec Long(const V& v) {
    return {static_cast<Ld>(v[0]), static_cast<Ld>(v[1]), static_cast<Ld>(v[2])};
}

// A full element table from a, b and the included angle C.
inline TElementTable FromSas(double a, double b, double C) {
    TElementTable t{};
    t[0].Value = a;
    t[1].Value = b;
    t[5].Value = C;
    Solve3(t);
    return t;
}

// The givens of mask taken from a solved table.
inline TElementTable GivensOf(const TElementTable& full, int mask) {
    TElementTable t{};
    for (int k = 0; k < ElementCount; ++k)
        if (IsGiven(mask, k))
            t[static_cast<std::size_t>(k)].Value = full[static_cast<std::size_t>(k)].Value;
    return t;
}

} // namespace kelmar::figure::test

// The oracle's number type and its trigonometry in degrees (internal to the
// oracle's sources: it brings in MPFR).
//
// 256 bits: the formulas of the oracle lose at most the digits of a ratio
// like (side / 1e-12°)², about 90 bits, and keep far more than the 64 bits of
// the long double they are rounded to. A sine or an arc tangent costs about
// 6 µs, half again what 128 bits cost, which the tests can afford.
#pragma once

#include <boost/multiprecision/mpfr.hpp>

namespace kelmar::test {

using Real = boost::multiprecision::number<
    boost::multiprecision::mpfr_float_backend<77, boost::multiprecision::allocate_stack>,
    boost::multiprecision::et_off>;

inline const Real& RealPi() {
    static const Real pi = [] {
        Real x;
        mpfr_const_pi(x.backend().data(), MPFR_RNDN);
        return x;
    }();
    return pi;
}

inline Real Radians(const Real& deg) {
    return deg * RealPi() / 180;
}
inline Real Degrees(const Real& rad) {
    return rad * 180 / RealPi();
}

// sin x for x in [0, 180], computed from the smaller of x and 180 − x (both
// exact), so that supplementary arguments give the same number and 90 gives 1.
inline Real SinDeg(const Real& x) {
    if (x == 90) return 1;
    const Real y = x <= 90 ? x : 180 - x;
    return sin(Radians(y));
}

// cos x for x in [0, 180], odd about 90: cos(180 − x) = −cos x exactly, 0 at 90.
inline Real CosDeg(const Real& x) {
    if (x == 90) return 0;
    return x < 90 ? cos(Radians(x)) : -cos(Radians(180 - x));
}

// atan2 in degrees.
inline Real Atan2Deg(const Real& y, const Real& x) {
    return Degrees(atan2(y, x));
}

} // namespace kelmar::test

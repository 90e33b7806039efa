// Exact sums of degree values, and their sines and cosines to the last bit of
// the 80-bit long double (internal to the solver).
//
// Elements are typed in degrees and held in doubles. The well-conditioned
// formulas need arguments such as (a − b)/2 or (b + c − a)/2 of a needle
// triangle, or 180° − x for a tiny x, which an ordinary subtraction loses:
// 180 − 1e-12 rounded to a double keeps two digits of the 1e-12. So a sum of
// degree values is kept as a floating-point expansion (non-overlapping
// doubles whose exact sum is the value, as in Shewchuk's robust predicates),
// reduced by the nearest multiple of 90° exactly, and only the small
// remainder, at most 45° in size, is turned into radians.
#pragma once

#include <array>
#include <cstddef>

namespace kelmar::exact {

using Ld = long double;

// The exact sum of a few doubles: components in increasing magnitude, none
// overlapping the next, zeros dropped.
struct TDegSum {
    std::array<double, 12> Part{};
    std::size_t Count = 0;
};

// Adds x exactly (TwoSum on each component).
void Add(TDegSum& s, double x) noexcept;
// Adds every component of t exactly.
void Add(TDegSum& s, const TDegSum& t) noexcept;
// Multiplies by −1, exactly.
TDegSum Negated(TDegSum s) noexcept;
// −1, 0 or +1: the sign of the exact value.
int Sign(const TDegSum& s) noexcept;
// The value rounded to a long double (within one unit of its last place).
Ld Approx(const TDegSum& s) noexcept;

TDegSum Sum(double x) noexcept;
TDegSum Sum(double x, double y) noexcept;

struct TSinCos {
    Ld Sin, Cos;
};

// sin and cos of an angle in degrees, the argument reduced exactly to
// [−45°, 45°] about a multiple of 90°. Exact at multiples of 30°:
// sin 30° = 0.5, cos 90° = 0, so a right angle or a 30° typed as such is
// never off by a rounding of π.
TSinCos SinCosDeg(const TDegSum& x) noexcept;
TSinCos SinCosDeg(double x) noexcept;
// sin and cos of x / 2. The half is taken in long double after the exact
// reduction by a multiple of 180°, never on the doubles of the sum: half a
// subnormal double loses its last bit (1.5e-323 / 2 rounds to 1e-323, and
// a = b = c = 1.5e-323 came out with angles of 70.5°), while the long
// double's exponent range holds it and its square.
TSinCos SinCosHalfDeg(const TDegSum& x) noexcept;

} // namespace kelmar::exact

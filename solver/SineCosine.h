// The extended sine and cosine of the solvers' angles (internal), bit for
// bit those of the C library's sinl and cosl, without the library's general
// argument reduction (a Payne–Hanek reduction for anything above π/4, most of the
// cost of a solve). For |x| <= ReducedRange the reduction by π/2 is done in
// the Cody–Waite way, then the library's own evaluation of sin(y0 + y1) and
// cos(y0 + y1) follows, so the printed digits stay those the library gave:
//
//   - π/2 is held in three parts; QuarterTurnHi and QuarterTurnMid have 61
//     significant bits, so n times either is exact for n <= 4, and
//     x − n·QuarterTurnHi is exact by Sterbenz's lemma. The remainder
//     y0 + y1, y0 rounded to 64 bits, is within 2^-180 of x − n·π/2: the
//     y0 the library's reduction gives.
//   - Below |y0| = TableStart the library's series in y0 ignores the tail y1:
//     sinl(y0) and cosl(y0), which take no reduction, are its results.
//   - Above, sin(y0 + y1) = sin h·cos l + cos h·sin l with h the point of a
//     table of step 1/128 next to |y0| and l = (|y0| − h) + y1, the tail
//     entering here: sin h and cos h as a 64-bit value and its rest
//     (SineTable), sin l and cos l − 1 by their Taylor series to l^11 and
//     l^10 (|l| <= 1/256, the terms after are below 2^-110), summed in the
//     library's order. Checked against sinl and cosl on 64 million arguments
//     of [−7, 7], around every multiple of π/4 and every table point
//     (tests/solver/ReductionTest.cpp keeps a sample of them).
//
// Only the sine and cosine are reduced here; Tan, taken on one rare branch,
// stays the library's. The fault of a non-finite argument is the caller's
// (checked::Sin and checked::Cos, solver/Checked.h).
#pragma once

#include "solver/SineTable.h"

#include <cmath>

namespace kelmar::sincos {

using Ld = long double; // x86-64: the 80-bit x87 extended type

inline constexpr Ld QuarterTurnHi = 0x1.921fb54442d1847p+0L;
inline constexpr Ld QuarterTurnMid = -0x6.76733ae8fe47c64p-64L;
inline constexpr Ld QuarterTurnLo = -0x1.dadfb63eeeb30672p-124L;
inline constexpr Ld TwoOverPi = 0xa.2f9836e4e44152ap-4L;
inline constexpr Ld ReducedRange = 7; // above 2π; n = 4 at most
// The library reduces nothing below this (just above π/4: its test looks at
// the first 32 bits of the significand only).
inline constexpr Ld UnreducedBelow = 0xc90fdaa3p-32L;
// x − n·π/2 as y0 + y1, and n mod 4, for UnreducedBelow <= |x| <= ReducedRange.
struct TReduced {
    int Quadrant;
    Ld Y0, Y1;
};

// n = x·2/π rounded to the nearest integer by adding and taking back
// 1.5·2^63, which leaves no fraction in a 64-bit significand (nearbyintl
// saves and restores the floating-point environment, dearer than the rest).
inline constexpr Ld RoundingShift = 0x1.8p63L;

inline TReduced ReduceByQuarterTurn(Ld x) {
    const Ld n = (x * TwoOverPi + RoundingShift) - RoundingShift;
    const Ld r = x - n * QuarterTurnHi;
    const Ld w = n * QuarterTurnMid;
    // r − w and its rounding error (Knuth's two-sum), then the last part.
    const Ld y = r - w;
    const Ld back = y - r;
    const Ld e = ((r - (y - back)) + (-w - back)) - n * QuarterTurnLo;
    const Ld y0 = y + e;
    // Through a double, exact for an integer: an extended value to an int
    // changes the x87 rounding mode twice.
    return {static_cast<int>(static_cast<double>(n)) & 3, y0, (y - y0) + e};
}

// sin l and cos l − 1 for |l| <= 1/256.
struct TSmallArc {
    Ld Sin, CosMinus1;
};

inline TSmallArc SmallArc(Ld l) {
    const Ld z = l * l;
    return {l * (1 + z * (-1.0L / 6 +
                          z * (1.0L / 120 +
                               z * (-1.0L / 5040 + z * (1.0L / 362880 + z * (-1.0L / 39916800)))))),
            z * (-1.0L / 2 +
                 z * (1.0L / 24 + z * (-1.0L / 720 + z * (1.0L / 40320 + z * (-1.0L / 3628800)))))};
}

// The table entry next to a = |y0| >= TableStart, and l = (a − h) + tail.
inline const TSineEntry& TableEntry(Ld a, Ld tail, Ld& l) {
    // The integer part of t, through a double (see above) that may round t
    // up to the next integer: then one less.
    const Ld t = TableStep * (a - (TableStart - 1 / (2 * TableStep)));
    int i = static_cast<int>(static_cast<double>(t));
    if (i > t) --i;
    const Ld h = TableStart + i * (1 / static_cast<double>(TableStep));
    l = tail - (h - a);
    return SineTable[i];
}

// sin(y0 + y1) and cos(y0 + y1), |y0| a little above π/4 at most.
struct TSinCos {
    Ld Sin, Cos;
};

inline TSinCos SinCosReduced(Ld y0, Ld y1) {
    const Ld a = std::fabs(y0);
    if (a < TableStart) return {std::sin(y0), std::cos(y0)};
    Ld l = 0;
    const TSineEntry& t = TableEntry(a, std::signbit(y0) ? -y1 : y1, l);
    const TSmallArc s = SmallArc(l);
    const Ld sine = t.SinHi + (t.SinLo + (t.SinHi * s.CosMinus1) + (t.CosHi * s.Sin));
    return {std::signbit(y0) ? -sine : sine,
            t.CosHi + (t.CosLo - (t.SinHi * s.Sin - t.CosHi * s.CosMinus1))};
}

// The sine and cosine of a finite x_r together, as the real and imaginary
// parts of a complex number (GCC's and clang's extension, returned in
// registers). The solvers take both of most of their angles: declared const
// (for a finite argument the library's calls set no errno) and kept out of
// line, the calls of Sin and Cos on one argument become one call.
__extension__ typedef __complex__ long double TSinCosPair;

[[gnu::const, gnu::noinline]] inline TSinCosPair SinCosFinite(double x_r) {
    const Ld x = x_r;
    TSinCosPair pair;
    if (std::fabs(x) > ReducedRange) {
        __real__ pair = std::sin(x);
        __imag__ pair = std::cos(x);
        return pair;
    }
    // Below UnreducedBelow the library evaluates sin(x + 0) and cos(x + 0)
    // as it does a remainder: the same evaluation, without its wrapper.
    const TReduced r = std::fabs(x) < UnreducedBelow ? TReduced{0, x, 0} : ReduceByQuarterTurn(x);
    const TSinCos y = SinCosReduced(r.Y0, r.Y1);
    // sin and cos of x = y + n·π/2, n mod 4.
    const Ld sine = (r.Quadrant & 1) != 0 ? y.Cos : y.Sin;
    const Ld cosine = (r.Quadrant & 1) != 0 ? y.Sin : y.Cos;
    __real__ pair = (r.Quadrant & 2) != 0 ? -sine : sine;
    __imag__ pair = ((r.Quadrant + 1) & 2) != 0 ? -cosine : cosine;
    return pair;
}

} // namespace kelmar::sincos

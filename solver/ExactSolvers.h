// The base solvers in well-conditioned form, on exact degree arithmetic
// (internal to the solver). They take over from the classical formulas
// wherever those lose digits: near-flat, needle, tiny and nearly
// supplementary triangles.
//
// An element is a typed double and a flag for "its supplement": the polar
// triangle turns x into 180° − x by toggling the flag, so no digit of a
// small element is lost to the rounding of 180 − x. Results are kept as the
// two arguments of atan2 (sine and cosine up to a common positive factor),
// whose supplement is exact too (the cosine changes sign). Every formula
// below is a product of sines and cosines of exact sums, or a sum of terms
// of one sign, or a quotient that avoids a cancelling difference (the small
// root of the ambiguous case from the product of both):
//   three sides: the half-angle formula
//     tan(A/2) = √(sin(s − b) · sin(s − c) / (sin s · sin(s − a)));
//   two sides and the included angle: c by haversines,
//     sin²(c/2) = sin²((a − b)/2) + sin a · sin b · sin²(C/2),
//     cos²(c/2) = cos²((a + b)/2) + sin a · sin b · cos²(C/2),
//   and A, B by the four-part formula
//     tan A = sin C · sin a / (sin b · cos a − cos b · sin a · cos C);
//   two sides and the angle opposite the first: with D = sin²a − sin²b · sin²A,
//     sin B = sin b · sin A / sin a,  cos B = ±√D / sin a,
//     sin c ∝ sin b · cos A · cos a ± cos b · √D,
//     cos c ∝ cos a · cos b ∓ sin b · cos A · √D,
//   the product of the two sin c being sin(b − a) · sin(a + b) · (1 − sin²b · sin²A).
// The special cases are decided on the typed values exactly: 90 is 90,
// a = b and a + b = 180 exactly, the sum of the sides against 360 exactly.
#pragma once

#include "solver/ElementTable.h"
#include "solver/ExactDegrees.h"
#include "solver/Trace.h"

#include <array>
#include <string_view>

namespace kelmar::exact {

// One element: Mirrored ? 180° − Deg : Deg, exactly.
struct TArc {
    double Deg = 0;
    bool Mirrored = false;
};

// A computed element: the angle atan2(Y, X), Y ≥ 0; or a stored marker of
// an undetermined element (the value the classical solver stores).
struct TAngle {
    Ld Y = 0, X = 1;
    bool IsMarker = false;
    double Marker = 0;
};

struct TTable {
    std::array<TArc, ElementCount> Given{};
    // Value and Alt of each computed element.
    std::array<std::array<TAngle, 2>, ElementCount> Out{};
    std::array<bool, ElementCount> Computed{};
    // Boundaries as limits (TBoundaries::Limits): given values may be 0° or
    // 180°, a flat triangle is one, and a result whose two atan2 arguments
    // both vanish is open.
    bool Limits = false;
};

// The base cases on the table's Given; they fill Out and Computed of the
// three sought elements and return the result code (BaseSolvers.h).
int Solve1(TTable& t, TSolverTrace& trace);
int Solve3(TTable& t, TSolverTrace& trace);
int Solve5(TTable& t, TSolverTrace& trace);

// The transforms on the exact table: the polar triangle toggles each
// element's supplement flag and mirrors each result, exactly.
void SwapI(TTable& t);
void SwapJ(TTable& t);
void Polar(TTable& t);

// The script's letters on the exact table: transforms and one base case.
int RunLetters(std::string_view script, TTable& t, TSolverTrace& trace);

// The table of doubles given, solved by the script; writes Value and Alt of
// the sought elements (the given ones keep their exact typed values).
// Throws ArithmeticFault for a given value that is not finite. With limits,
// as TBoundaries::Limits: results in [0°, 180°], exactly 0 or 180 where the
// sine argument vanishes, OpenMarker where both do.
int Run(std::string_view script, TElementTable& t, TSolverTrace& trace, bool limits = false);

} // namespace kelmar::exact

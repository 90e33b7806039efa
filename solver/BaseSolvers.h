// The three base solvers. Each reads its three inputs from the Value fields
// of the table, writes both fields of the three other elements and returns
//   0  solved;
//   1  no solution (Solve5 only: the ambiguous case admits none);
//   2  the half perimeter a_r + b_r + c_r over 2 is not below π (sides add
//      up to 360° or more; at exactly 360° the rounding of the inputs decides);
//   3  one side is at least as long as the other two together.
// A non-zero return leaves the table untouched.
//
// Precision: inputs are converted to radians and rounded to doubles;
// products, quotients and trigonometric values are x86-64 80-bit long double;
// every arc cosine and every stored radian value is rounded to a double.
//
// Throws ArithmeticFault: InvalidOperation when an arc cosine argument falls
// outside [−1, 1] (rounding next to a degenerate triangle: 120°, 130°, 110°
// gives one just below −1) or a trigonometric argument is not finite;
// DivisionByZero when a computed side is 0° or 180° and is divided by.
#pragma once

#include "solver/ElementTable.h"

namespace kelmar {

// The result codes, named; the values 0-3 are part of the interface.
inline constexpr int Solved = 0;
inline constexpr int NoAmbiguousSolution = 1;  // Solve5 only
inline constexpr int HalfPerimeterTooLong = 2; // sides add up to 360° or more
inline constexpr int SideTooLong = 3;          // one side at least the other two together

// a, b, c given; computes A, B, C. Codes 0, 2, 3.
int Solve1(TElementTable& t);

// a, b and the included angle C given; computes c, A, B. Always 0.
int Solve3(TElementTable& t);

// a, b and A (opposite a) given; computes c, B, C. The ambiguous case:
//   - two solutions when sin a < sin b (Value holds the first, Alt the second);
//   - a = b = A = 90: c and C are undetermined (c = C = 270, B = 90);
//   - a = b = 90 with A ≠ 90, or A = 90 with |cos a| >= |cos b|: code 1;
//   - supplementary sides (a + b = 180): a single solution, code 1 when it
//     would be a negative side (cos a · cos A < 0).
int Solve5(TElementTable& t);

} // namespace kelmar

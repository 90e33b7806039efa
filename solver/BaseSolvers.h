// The three base solvers. Each reads its three inputs from the Value fields
// of the table, writes both fields of the three other elements and returns
// one of the codes below. A code other than Solved leaves the table untouched.
//
// Each is its one-letter script (RunScript): the classical formulas on
// radians rounded to doubles where they keep every digit, the exact ones of
// ExactSolvers.h elsewhere; the accuracy is stated in Solver.h. The special
// cases are decided on the typed values exactly: a side or angle of 90° is
// 90 exactly, sides of exactly 360° are no triangle (HalfPerimeterTooLong),
// a side equal to the sum of the other two is none either (SideTooLong).
//
// Throws ArithmeticFault (InvalidOperation) for a value that is not finite.
#pragma once

#include "solver/ElementTable.h"

namespace kelmar {

// The result codes; their values 0-3 are part of the interface (the front
// ends show every code but Solved as "Pas de solution").
inline constexpr int Solved = 0;
// Solve5 only: the ambiguous case admits no triangle.
inline constexpr int NoAmbiguousSolution = 1;
// The half perimeter (a_r + b_r + c_r) / 2 is not below π: the sides add up to
// 360° or more (at exactly 360° the rounding of the inputs decides).
inline constexpr int HalfPerimeterTooLong = 2;
// One side is at least as long as the other two together.
inline constexpr int SideTooLong = 3;

// a, b, c given; computes A, B, C. Solved, HalfPerimeterTooLong or SideTooLong.
int Solve1(TElementTable& t);

// a, b and the included angle C given; computes c, A, B. Always Solved.
int Solve3(TElementTable& t);

// a, b and A (opposite a) given; computes c, B, C. The ambiguous case:
//   - two solutions when both roots of the cosine rule give a side c strictly
//     between 0° and 180° (sin b · sin A < sin a < sin b); Value holds the
//     one with the longer c, Alt the other;
//   - a = b = A = 90: c and C are undetermined (c = C = 270, B = 90);
//   - a = b = 90 with A ≠ 90, or A = 90 with |cos a| >= |cos b|:
//     NoAmbiguousSolution;
//   - sin a < sin b · sin A (a shorter than the height): NoAmbiguousSolution;
//   - a = b or a + b = 180 exactly: one root is c = 0° or 180°, so a single
//     solution, or NoAmbiguousSolution when the other root is no side either
//     (cos a · cos A < 0).
int Solve5(TElementTable& t);

} // namespace kelmar

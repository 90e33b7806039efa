// The element table and the three transforms that bring every case of given
// elements onto one of three base solvers.
//
// Notation used throughout the solver:
//   index 0 1 2 = sides a b c, index 3 4 5 = angles A B C; element k and
//   element k + 3 are opposite. All values are degrees held in doubles;
//   names ending in _r are radians.
#pragma once

#include <array>
#include <string_view>

namespace kelmar {

struct TElement {
    double Value = 0; // degrees: the entered value, or the first solution
    double Alt = 0;   // degrees: the second solution (== Value when there is one)
};

// The element count, and the count of sides (= of angles): element k is a
// side for k < SideCount, an angle otherwise.
inline constexpr int ElementCount = 6;
inline constexpr int SideCount = 3;

using TElementTable = std::array<TElement, ElementCount>;

inline constexpr bool IsAngle(int k) noexcept {
    return k >= SideCount;
}

// Side k and angle k + 3 face each other.
inline constexpr int Opposite(int k) noexcept {
    return IsAngle(k) ? k - SideCount : k + SideCount;
}

// The angle A, B or C of index k, as an index 0..2 into per-angle arrays.
inline constexpr int AngleSlot(int k) noexcept {
    return k - SideCount;
}

// The element letters in index order: ElementLetters[k] names element k.
inline constexpr std::string_view ElementLetters = "abcABC";

// π/180 in x86-64 80-bit extended precision (0.017453292519943295769…).
// Degrees become radians as x * DegToRad, rounded to a double before use.
inline constexpr long double DegToRad = 0.0174532925199432957692369076848861271L;

// π in extended precision (3.14159265358979323851…), the bound on the half
// perimeter of a triangle.
inline constexpr long double Pi = 3.14159265358979323846264338327950288L;

// Stored for an element the given data leave undetermined. Any value whose
// sine is not positive is shown as a relation; 270 and its polar image −90
// both are.
inline constexpr double IndeterminateMarker = 270;

// Stored, when the solver takes boundary values as limits (RunScript with
// TBoundaries::Limits), for an element that the limit of the nearby
// triangles leaves open: an angle at a vertex that coincides with another or
// lies opposite it (two points 180° apart), a side between such points in
// the polar triangle. It relates to the other open elements (the front end
// words the relation), never to its opposite element as 270 does.
inline constexpr double OpenMarker = 360;

inline constexpr double HalfTurn = 180;
inline constexpr double QuarterTurn = 90;

// Script letter "i": a <-> b and A <-> B, both fields. Its own inverse.
void SwapI(TElementTable& t) noexcept;
// Script letter "j": b <-> c and B <-> C, both fields. Its own inverse.
void SwapJ(TElementTable& t) noexcept;
// Script letter "p": the polar triangle. Every field becomes 180 − x, then
// a <-> A, b <-> B, c <-> C. Its own inverse up to the rounding of
// 180 − (180 − x): 0.1 comes back as 0.09999999999999432; 270 becomes −90.
void Polar(TElementTable& t) noexcept;

// Relative near-equality: 0.9999999999·ref < x < 1.0000000001·ref, factors
// and products in extended precision, both comparisons strict. Used with
// ref = π/2 (as a double), where it accepts about ±1.6e-10 rad (9e-9°).
bool IsNear(double x, double ref) noexcept;

} // namespace kelmar

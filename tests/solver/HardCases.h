// Generated hard problems for the solver: triangles at the edges of what
// double arithmetic resolves, typed as a user could type them, for every
// mask of three given elements.
//
//   needle         the third vertex 1e-8 to 1e-2 rad off the great circle
//                  through the other two (angles near 0 and 180)
//   thin           one element 1e-12° to 1e-3° from 0 or from 180
//   tiny           sides from 1e-9° to 1e-2°
//   huge           sides adding up to nearly 360° (the polar triangle of a tiny
//                  one), or two sides within 1e-9° to 1e-2° of 180
//   right          right angles and quadrants: elements 90 exactly, 90 one to
//                  four units in the last place off, or 90 ± 90·10^-7..10^-15;
//                  the octant (all six 90) among them
//   supplementary  two given sides (or angles) adding up to 180 exactly,
//                  one to four units off, or 180·(1 ± 10^-6..10^-15)
//   ambiguous      two sides and the angle opposite one of them next to the
//                  double root (sin a = sin b · sin A, B = 90), off by 0 to four
//                  units or 10^-4..10^-15, and the equal sides a = b
//   nearequal      two given sides, or two given angles, of an ordinary
//                  isosceles triangle, equal or one to four units in the last
//                  place apart (through the polar triangle the supplements of
//                  two such angles round to one double)
//   smallangles    ordinary triangles (every element 1° to 179°) with two
//                  given angles of 1° to 12° and a side opposite one of them,
//                  10^-3..10^-9 off the double root
//   subnormal      tiny triangles with sides from 1e-319° to 1e-300°, below
//                  and about the smallest normal double (2.2e-308)
//
// The pattern that makes a category hard is placed on the mask's given
// elements where the mask allows (the two supplementary elements are two
// given sides or two given angles, the ambiguous triple is the mask's own
// when it is two sides and an opposite angle or its polar form). Given values
// are doubles that print and read back exactly with %.17g; about half are the
// shorter text of 10 to 16 significant digits a user would type, where that
// keeps the element's distance to 0, 90 and 180 within 1%.
#pragma once

#include "tests/solver/ExactTriangle.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kelmar::test {

enum class THardCategory {
    Needle,
    Thin,
    Tiny,
    Huge,
    Right,
    Supplementary,
    Ambiguous,
    NearEqual,
    SmallAngles,
    Subnormal
};

inline constexpr int HardCategoryCount = 10;
inline constexpr std::array<std::string_view, HardCategoryCount> HardCategoryNames = {
    "needle",        "thin",      "tiny",      "huge",        "right",
    "supplementary", "ambiguous", "nearequal", "smallangles", "subnormal"};

struct THardProblem {
    THardCategory Category;
    int Mask;
    // The given elements in the mask's places; the others hold the triangle
    // the problem was made from (a guide only: typing the givens moves it).
    TSix Elements;
};

// Problem number index of the sequence (seed, category, mask): the same
// numbers give the same problem, each on its own.
THardProblem HardProblem(THardCategory category, int mask, std::uint64_t seed, std::uint64_t index);

} // namespace kelmar::test

// Solution scripts: reduce, solve, restore.
//
// Each mask of three given elements (bit k for element k) has a palindromic
// script of transforms around one base solver: "i" SwapI, "j" SwapJ,
// "p" Polar, "1" Solve1, "3" Solve3, "5" Solve5. The letters after the solver
// undo the ones before it, whatever the solver returned.
#pragma once

#include "solver/BaseSolvers.h"
#include "solver/ElementTable.h"
#include "solver/Trace.h"

#include <array>
#include <string_view>

namespace kelmar {

// The twenty masks with exactly three of the six bits set, ascending.
inline constexpr std::array<int, 20> ThreeElementMasks = {7,  11, 13, 14, 19, 21, 22, 25, 26, 28,
                                                          35, 37, 38, 41, 42, 44, 49, 50, 52, 56};

// The script for a mask with exactly three bits set; empty for any other.
std::string_view CaseScript(int mask) noexcept;

// Runs the letters in order on the table; unknown letters do nothing.
// Returns the code of the last solver letter (Solved if none). A fault of a
// base solver (ArithmeticFault) propagates with the table exactly as it was
// before the call, both fields of all six elements, bit for bit: the letters
// before the solver have exchanged elements or replaced them by their polar
// images, and they are undone by putting back a copy, not by running the
// transforms backwards (Polar rounds 180 − (180 − x)).
int RunScript(std::string_view script, TElementTable& t);
// The same, and the path it took in *trace (when not null).
int RunScript(std::string_view script, TElementTable& t, TSolverTrace* trace);

// How given values of exactly 0° and 180°, and triangles that are flat or
// have two coincident or opposite vertices, are taken.
enum class TBoundaries {
    // No triangle: a side equal to the sum of the other two, sides of 360°.
    Refused,
    // The limit of the nearby triangles, where it is determined, with exact
    // arithmetic on the typed values: a side equal to the sum of the other
    // two gives angles 0°, 0° and 180°; sides of 360° give three angles of
    // 180°; a side of 0° (coincident vertices), a given angle of 0° or 180°
    // (a side along another), a side of 180° (opposite vertices) are solved
    // as such. Computed elements lie in [0°, 180°], 0 and 180 exactly where
    // the limit is flat; an element the limit leaves open is OpenMarker (or
    // the IndeterminateMarker of a = b = A = 90°). Where every given value
    // is strictly inside (0°, 180°) and the triangle is a proper one, the
    // result is RunScript's above, digit for digit.
    Limits,
};
int RunScript(std::string_view script, TElementTable& t, TSolverTrace* trace,
              TBoundaries boundaries);

} // namespace kelmar

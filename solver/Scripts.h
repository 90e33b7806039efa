// Solution scripts: reduce, solve, restore.
//
// Each mask of three given elements (bit k for element k) has a palindromic
// script of transforms around one base solver: "i" SwapI, "j" SwapJ,
// "p" Polar, "1" Solve1, "3" Solve3, "5" Solve5. The letters after the solver
// undo the ones before it, whatever the solver returned.
#pragma once

#include "solver/ElementTable.h"

#include <string_view>

namespace kelmar {

// The script for a mask with exactly three bits set; empty for any other.
std::string_view CaseScript(int mask) noexcept;

// Runs the letters in order on the table; unknown letters do nothing.
// Returns the code of the last solver letter (0 if none). Faults of the
// base solvers propagate with the table left part-way through the script.
int RunScript(std::string_view script, TElementTable& t);

} // namespace kelmar

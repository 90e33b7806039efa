// The compute command's account of one computation (problem/SolvedCase.h)
// as the figure, the derived quantities and the worked steps read it.
#pragma once

#include "problem/SolvedCase.h"
#include "solver/ElementTable.h"

#include <array>

namespace kelmar::figure {

using kelmar::HasTwoSolutions;
using kelmar::IsGiven;
using kelmar::QuestionElement;
using kelmar::TSolvedCase;

// The compute command's count and script on givens without a screen
// (problem/Problem.h, SolveGivens): for a figure of a table of one's own.
TSolvedCase SolveCase(int mask, const TElementTable& givens);

// The six values of one solution: Value for solution 0, Alt for solution 1
// (given elements keep their Value).
using TSolution = std::array<double, ElementCount>;
TSolution SolutionOf(const TSolvedCase& c, int solution);

// A stored value the data leave undetermined: the marker 270, its polar
// image −90, anything outside 0..180.
inline bool IsUndetermined(double v) noexcept {
    return !(v >= 0 && v <= HalfTurn);
}

} // namespace kelmar::figure

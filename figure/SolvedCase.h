// One computation as the figure, the derived quantities and the worked steps
// see it: the given elements, the script of their mask run on a copy of the
// table, what came of it and the path the solver took.
#pragma once

#include "solver/ElementTable.h"
#include "solver/Trace.h"

#include <string>

namespace kelmar::figure {

struct TSolvedCase {
    int Mask = 0;           // bit k set when element k is given
    TElementTable Givens{}; // the table before the script (degrees)
    TElementTable Solved{}; // the table after it; meaningful when Message is empty
    int Code = 0;           // the solver's result code (0 solved)
    std::string Message;    // empty when solved; else the French text the user saw
    TSolverTrace Trace;     // the path the solver took (when the script ran)
};

// Runs CaseScript(mask) on a copy of givens. A mask without exactly three
// bits gives "Il faut 3 paramètres" or "Seulement 3 paramètres", a non-zero
// code "Pas de solution", an ArithmeticFault its message with a full stop.
// Never throws but for memory exhaustion.
TSolvedCase SolveCase(int mask, const TElementTable& givens);

// The element count of a mask.
int GivenCount(int mask) noexcept;
inline bool IsGiven(int mask, int k) noexcept {
    return (mask & (1 << k)) != 0;
}

// The six values of one solution: Value for solution 0, Alt for solution 1
// (given elements keep their Value).
using TSolution = std::array<double, ElementCount>;
TSolution SolutionOf(const TSolvedCase& c, int solution);

// Solved with two different solutions (the ambiguous case).
bool HasTwoSolutions(const TSolvedCase& c);

// A stored value the data leave undetermined: the marker 270, its polar
// image −90, anything outside 0..180.
inline bool IsUndetermined(double v) noexcept {
    return !(v >= 0 && v <= HalfTurn);
}

} // namespace kelmar::figure

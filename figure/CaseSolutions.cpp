/*
 * Passes givens on to SolveGivens, and reads one solution's six values out of an account, where a
 * given element has the same value in both solutions.
 */
#include "figure/CaseSolutions.h"

#include "problem/Problem.h"

namespace kelmar::figure {

TSolvedCase SolveCase(int mask, const TElementTable& givens) {
    return SolveGivens(mask, givens);
}

TSolution SolutionOf(const TSolvedCase& c, int solution) {
    TSolution s{};
    for (int k = 0; k < ElementCount; ++k) {
        const TElement& e = c.Solved[static_cast<std::size_t>(k)];
        s[static_cast<std::size_t>(k)] = solution == 0 || IsGiven(c.Mask, k) ? e.Value : e.Alt;
    }
    return s;
}

} // namespace kelmar::figure

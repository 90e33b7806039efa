/*
 * Counts the given elements, runs the script of their mask on a copy of the table and records the
 * outcome. SolveCase reports failure through Message, which HasTwoSolutions tests before it
 * compares the two columns that SolutionOf picks from.
 */
#include "figure/SolvedCase.h"

#include "solver/ArithmeticFault.h"
#include "solver/Scripts.h"

namespace kelmar::figure {

int GivenCount(int mask) noexcept {
    int count = 0;
    for (int k = 0; k < ElementCount; ++k)
        count += IsGiven(mask, k) ? 1 : 0;
    return count;
}

TSolvedCase SolveCase(int mask, const TElementTable& givens) {
    TSolvedCase c;
    c.Mask = mask;
    c.Givens = givens;
    c.Solved = givens;
    const int count = GivenCount(mask);
    // Code keeps its 0 on a wrong count, so Message and not Code tells the failure.
    if (count < 3) {
        c.Message = "Il faut 3 paramètres";
        return c;
    }
    if (count > 3) {
        c.Message = "Seulement 3 paramètres";
        return c;
    }
    try {
        c.Code = RunScript(CaseScript(mask), c.Solved, &c.Trace);
    } catch (const ArithmeticFault& fault) {
        // The script may have overwritten part of the table before it threw.
        c.Solved = givens;
        c.Message = std::string(fault.what()) + ".";
        return c;
    }
    if (c.Code != kelmar::Solved) c.Message = "Pas de solution";
    return c;
}

TSolution SolutionOf(const TSolvedCase& c, int solution) {
    TSolution s{};
    for (int k = 0; k < ElementCount; ++k) {
        const TElement& e = c.Solved[static_cast<std::size_t>(k)];
        s[static_cast<std::size_t>(k)] = solution == 0 || IsGiven(c.Mask, k) ? e.Value : e.Alt;
    }
    return s;
}

bool HasTwoSolutions(const TSolvedCase& c) {
    if (!c.Message.empty()) return false;
    for (int k = 0; k < ElementCount; ++k) {
        const TElement& e = c.Solved[static_cast<std::size_t>(k)];
        // Exact comparison: one differing bit pattern of value makes a second solution.
        if (!IsGiven(c.Mask, k) && e.Value != e.Alt) return true;
    }
    return false;
}

} // namespace kelmar::figure

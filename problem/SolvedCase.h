// What one computation did, as the compute command reports it: the account
// that the figure, its details and steps, the window and kelmar-solve read
// instead of working it out again.
#pragma once

#include "problem/EntryOutcome.h"
#include "solver/ElementTable.h"
#include "solver/Trace.h"

#include <array>
#include <limits>
#include <string>
#include <string_view>

namespace kelmar {

// The compute command's own messages (its error boxes).
inline constexpr std::string_view TooFewMessage = "Il faut 3 paramètres";
inline constexpr std::string_view TooManyMessage = "Seulement 3 paramètres";
inline constexpr std::string_view NoSolutionMessage = "Pas de solution";

// The six-bit mask of given elements: bit k set when element k is given
// (a = 1, b = 2, c = 4, A = 8, B = 16, C = 32).
inline constexpr bool IsGiven(int mask, int k) noexcept {
    return (mask & (1 << k)) != 0;
}
// The number of elements in a mask.
inline constexpr int MaskCount(int mask) noexcept {
    int count = 0;
    for (int k = 0; k < ElementCount; ++k)
        count += IsGiven(mask, k) ? 1 : 0;
    return count;
}
// Three elements fix a triangle.
inline constexpr int GivenCount = 3;

// How the computation ended.
enum class TCaseEnd {
    NotRun,     // no computation yet
    Solved,     // the script solved the triangle; the results were (or are to be) written
    TooFew,     // TooFewMessage
    TooMany,    // TooManyMessage
    NoSolution, // NoSolutionMessage: the solver's code was not 0
    Fault,      // a fault left the computation (its message, with a full stop)
};

// What the output step writes for the sought elements of one solution, as
// values: element k's number in the type's conventions (complement, sign),
// or, when it is shown as a relation to another element, that relation's
// text ("= C", "= 180 - B"). A given element, or one not yet written: NaN and
// no text.
struct TResults {
    std::array<double, ElementCount> Numbers = NoResultNumbers();
    std::array<std::string, ElementCount> Relations;

    static constexpr std::array<double, ElementCount> NoResultNumbers() {
        std::array<double, ElementCount> none{};
        none.fill(std::numeric_limits<double>::quiet_NaN());
        return none;
    }
    void Clear() {
        Numbers = NoResultNumbers();
        for (std::string& relation : Relations)
            relation.clear();
    }
    // Sought element k is written as a relation.
    bool IsRelation(int k) const { return !Relations[static_cast<std::size_t>(k)].empty(); }
};

struct TSolvedCase {
    TEntryOutcome FocusedEntry; // the entry rule of the focused field, run first (NotTicked: none)
    int Mask = 0;               // the elements given
    TElementTable Givens{};     // the table as entered, before the script (degrees, internal form)
    // The field texts of the given elements, as typed; empty for the others.
    std::array<std::string, ElementCount> Typed;
    TElementTable Solved{}; // the table after the script; the givens' copy unless Solved
    TCaseEnd End = TCaseEnd::NotRun;
    int Code = 0;        // the solver's result code (0 solved, 1 to 3 no solution)
    std::string Message; // empty when solved; else the text the user was shown
    int Chosen = 0;      // the solution the fields show: 0 Value, 1 Alt
    // The output step's numbers and relations, of the solution it wrote
    // last (Chosen; with both solutions written in turn, the second).
    TResults Results;
    // The path the solver took: the base case, its arithmetic, the branch
    // and the test that decided it, its intermediate values (when it ran).
    TSolverTrace Trace;
};

// Solved, and some sought element holds two different solutions.
bool HasTwoSolutions(const TSolvedCase& c);
// The element the two-solution question asks about: the first sought one,
// in index order, whose two solutions differ; −1 unless HasTwoSolutions.
int QuestionElement(const TSolvedCase& c);

} // namespace kelmar

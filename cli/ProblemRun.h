// One problem after another on a resolution type installed once, as
// kelmar-solve enters them: each element's text through the entry rule, then
// the compute command, on values (problem/Problem.h), with no screen in
// between. The single call runs one problem; the table mode one per row, on a
// run per worker that it reuses, so that a row allocates next to nothing.
#pragma once

#include "angletext/AngleText.h"
#include "angletext/FormatDms.h"
#include "cli/CommandLine.h"
#include "problem/Problem.h"
#include "restypes/ResolutionType.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace kelmar {

struct TProblemRun {
    // The options give the answers, the limits and the number format.
    explicit TProblemRun(const TCommandLine& line);
    TProblemRun(const TProblemRun&) = delete;
    TProblemRun& operator=(const TProblemRun&) = delete;

    TProblem Problem;
    TProblem Installed; // the problem as the type's installation left it
    // The answers to the questions, in the order they come (the orientation
    // question first); yes once they are used up.
    std::vector<bool> Answers;
    bool Dms = false; // the numbers written by FormatDms in DmsStyle, else FormatNumber
    TDmsStyle DmsStyle;
    // What each element's field holds of what was typed: the text entered,
    // none once the entry rule refused it, the text itself after a fault.
    // Views of the caller's texts, which outlive the problem's output.
    std::array<std::string_view, ElementCount> Typed;
    TSolvedCase Case; // the last computation's account (SolveRun, WriteSolutions)
};

// Installs the type, then keeps the state to start every problem from.
void InstallType(TProblemRun& run, const TResolutionType& type);
// Back to the installed state, for the next problem: no element given,
// nothing typed, no results.
void StartProblem(TProblemRun& run);
// The entry rule on text typed for element k (a second entry of an element
// replaces the first), and what it did; number, when given, is what text
// reads as (a text typed from a number), taken without reading it. A fault of
// the entry rule propagates, the field keeping its text.
inline TEntryKind EnterElement(TProblemRun& run, int k, std::string_view text,
                               const double* number = nullptr) {
    std::string_view& typed = run.Typed[static_cast<std::size_t>(k)];
    // After a fault the field keeps its text; a refused one is cleared.
    typed = text;
    const TEntryKind kind = EnterValue(run.Problem, k, text, number);
    if (kind != TEntryKind::Entered) typed = {};
    return kind;
}
// The answers to the compute command's questions from run.Answers, in the
// order they come (the orientation question first, when it is asked); yes
// once they are used up.
TCaseAnswers RunAnswers(const TProblemRun& run);
// The compute command on the entered elements (ComputeCase), the questions
// answered by RunAnswers, its account in run.Case (its Typed left alone).
// False when not solved; a fault propagates, run.Case holding its message.
bool SolveRun(TProblemRun& run);
// The output of a solved run, the solution the compute command chose, or
// with both the two in turn: without both, emit(0); with both, the solution
// the answer "oui" takes and emit(1), then, when there are two, the other and
// emit(2), in this order for every mask (through the polar triangle the
// solver's first solution is often the other one). run.Case.Results holds the
// solution emitted; run.Case.Chosen ends as the first.
template <typename Emit>
void WriteSolutions(TProblemRun& run, bool both, Emit&& emit) {
    if (!both) {
        emit(0);
        return;
    }
    // With one solution, the compute command's account is already the one
    // to write.
    const bool two = HasTwoSolutions(run.Case);
    const int first = SolutionFor(run.Problem, run.Case, true);
    if (two) AccountSolution(run.Problem, run.Case, first, run.Problem.Labels);
    emit(1);
    if (two) {
        AccountSolution(run.Problem, run.Case, 1 - first, run.Problem.Labels);
        emit(2);
        run.Case.Chosen = first;
    }
}
// Element k's field after the run: a sought element of a solved run, its
// number in the run's format (written into buffer) or its relation; else
// what was typed (Typed).
inline std::string_view FieldText(const TProblemRun& run, int k, TNumberBuffer& buffer) {
    const auto at = static_cast<std::size_t>(k);
    const TResults& results = run.Case.Results;
    if (results.IsRelation(k)) return results.Relations[at];
    const double x = results.Numbers[at];
    if (std::isnan(x)) return run.Typed[at];
    return run.Dms ? FormatDmsTo(x, run.DmsStyle, buffer) : FormatNumberTo(x, buffer);
}

} // namespace kelmar

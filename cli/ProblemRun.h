// One problem after another on a resolution type installed once, as
// kelmar-solve enters them: type into the field, tick the box, compute. The
// single call runs one problem; the table mode one per row, on a run per
// worker that it reuses, so that a row allocates next to nothing.
#pragma once

#include "cli/CommandLine.h"
#include "cli/MemoryUi.h"
#include "problem/Problem.h"
#include "restypes/ResolutionType.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace kelmar {

struct TProblemRun {
    // messages: see TMemoryUi; the options give the answers and the number format.
    TProblemRun(std::ostream* messages, const TCommandLine& line);
    TProblemRun(const TProblemRun&) = delete;
    TProblemRun& operator=(const TProblemRun&) = delete;

    TProblem Problem;
    TMemoryUi Ui;
    TProblem Installed;     // the problem as the type's installation left it
    TNumberText NumberText; // FormatNumber, or FormatDms in the chosen style
    TNumberFormat Format;   // the same texts written without allocating (WriteSolutions)
    // The output step writes the sought fields; off, it makes only the
    // account (Case.Results), for a front end that reads the numbers.
    bool WritesFields = true;
    TSolvedCase Case; // the last computation's account (SolveRun, WriteSolutions)
};

// The selector's change handler with this type, then the state to start
// every problem from.
void InstallType(TProblemRun& run, const TResolutionType& type);
// Back to the installed state, for the next problem.
void StartProblem(TProblemRun& run);
// Types text into field k and ticks its box, as a click would (an element
// entered a second time is retyped in its ticked field, which then loses the
// focus), and returns what the entry rule did. Faults of the entry rule
// propagate.
TEntryOutcome EnterElement(TProblemRun& run, int k, std::string_view text);
// The same into outcome, whose text's storage is reused.
void EnterElement(TProblemRun& run, int k, std::string_view text, TEntryOutcome& outcome);
// The same for a text made from number, which the entry rule then takes as
// what the text reads as (number finite, text what ParseAngle reads as it).
void EnterNumber(TProblemRun& run, int k, std::string_view text, double number,
                 TEntryOutcome& outcome);
// The compute command up to the output step (SolveProblem), its account in
// run.Case. False after an error box; faults propagate, run.Case holding
// their message.
bool SolveRun(TProblemRun& run);
// One solution's output step (choice: see WriteResults).
int WriteSolution(TProblemRun& run, std::optional<int> choice);
// The output step after SolveRun, the numbers written by run.Format (with
// run.WritesFields), its account in run.Case.Results. Without
// both: the results, the two-solution question answered from the run's
// answers, then emit(0).
// With both: the solution the answer "oui" takes and emit(1), then, when
// there are two, the other and emit(2), in this order for every mask (through
// the polar triangle the solver's first solution is often the other one).
// run.Case.Chosen is the solution written (with both, the first).
template <typename Emit>
void WriteSolutions(TProblemRun& run, bool both, Emit&& emit) {
    if (!both) {
        run.Case.Chosen = WriteSolution(run, std::nullopt);
        emit(0);
        return;
    }
    const int first = YesSolution(run.Problem);
    run.Case.Chosen = WriteSolution(run, first);
    emit(1);
    if (HasTwoSolutions(run.Problem)) {
        WriteSolution(run, 1 - first);
        emit(2);
    }
}

} // namespace kelmar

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

// What the entry rule did with a typed text.
enum class TRefusal {
    None,         // entered (or nothing typed)
    Unreadable,   // not an angle
    OutOfRange,   // after complement and sign, not strictly between 0 and 180
    SignConflict, // cleared after "Incohérence de signe", already shown
};

struct TProblemRun {
    // messages: see TMemoryUi; the options give the answers and the number format.
    TProblemRun(std::ostream* messages, const TCommandLine& line);
    TProblemRun(const TProblemRun&) = delete;
    TProblemRun& operator=(const TProblemRun&) = delete;

    TProblem Problem;
    TMemoryUi Ui;
    TProblem Installed;     // the problem as the type's installation left it
    TNumberText NumberText; // FormatNumber, or FormatDms in the chosen style
    std::string Typed;      // the text being entered
    int Shown = 0;          // the solution the output step last wrote: 0 Value, 1 Alt
};

// The selector's change handler with this type, then the state to start
// every problem from.
void InstallType(TProblemRun& run, const TResolutionType& type);
// Back to the installed state, for the next problem.
void StartProblem(TProblemRun& run);
// Types text into field k and ticks its box (an element entered a second
// time is retyped in its ticked field, which then loses the focus).
// Faults of the entry rule propagate.
TRefusal EnterElement(TProblemRun& run, int k, std::string_view text);
// The output step after SolveProblem. Without both: the results, the
// two-solution question answered from the run's answers, then emit(0).
// With both: the first solution and emit(1), then, when there are two, the
// second and emit(2).
template <typename Emit>
void WriteSolutions(TProblemRun& run, bool both, Emit&& emit) {
    if (!both) {
        run.Shown = WriteResults(run.Problem, run.Ui, std::nullopt, run.NumberText);
        emit(0);
        return;
    }
    run.Shown = WriteResults(run.Problem, run.Ui, 0, run.NumberText);
    emit(1);
    if (HasTwoSolutions(run.Problem)) {
        run.Shown = WriteResults(run.Problem, run.Ui, 1, run.NumberText);
        emit(2);
    }
}

// "a « 1,5 » illisible : le séparateur décimal est le point, le format
// dd°mm°ss", "a « 200 » hors limites : …", for name and the refused text,
// in the words of problem/EntryRefusal.h.
std::string RefusalText(TRefusal refusal, std::string_view name, std::string_view text);

} // namespace kelmar

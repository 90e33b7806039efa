#include "cli/ProblemRun.h"

#include "angletext/AngleText.h"
#include "angletext/FormatDms.h"

namespace kelmar {

namespace {

TNumberText NumberTextFor(const TCommandLine& line) {
    if (!line.Dms) return FormatNumber;
    const TDmsStyle style = line.DmsStyle;
    return [style](double x) { return FormatDms(x, style); };
}

} // namespace

TProblemRun::TProblemRun(std::ostream* messages, const TCommandLine& line)
    : Ui(Problem, messages, line.Answers), NumberText(NumberTextFor(line)) {}

void InstallType(TProblemRun& run, const TResolutionType& type) {
    ApplyResolutionType(run.Problem, run.Ui, [&type] { return std::optional(type); });
    run.Installed = run.Problem;
}

void StartProblem(TProblemRun& run) {
    run.Problem = run.Installed;
    run.Ui.Restart();
}

TEntryOutcome EnterElement(TProblemRun& run, int k, std::string_view text) {
    run.Ui.SetField(k, text);
    if (run.Ui.Ticked(k)) return ApplyEntry(run.Problem, run.Ui, k);
    return run.Ui.Click(k);
}

bool SolveRun(TProblemRun& run) {
    return SolveProblem(run.Problem, run.Ui, run.Case);
}

} // namespace kelmar

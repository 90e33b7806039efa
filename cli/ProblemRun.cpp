#include "cli/ProblemRun.h"

#include "angletext/AngleText.h"
#include "angletext/FormatDms.h"
#include "problem/EntryRefusal.h"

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

TRefusal EnterElement(TProblemRun& run, int k, std::string_view text) {
    run.Typed.assign(text);
    const int errorsBefore = run.Ui.ErrorCount();
    run.Ui.SetFieldText(k, run.Typed);
    if (run.Ui.Ticked(k))
        ApplyEntry(run.Problem, run.Ui, k);
    else
        run.Ui.SetTickedState(k, true);
    if (text.empty() || !run.Ui.Field(k).empty()) return TRefusal::None;
    if (run.Ui.ErrorCount() != errorsBefore) return TRefusal::SignConflict;
    // The field was cleared: read the text again to tell why.
    return RefusalKind(text) == TRefusalKind::OutOfRange ? TRefusal::OutOfRange
                                                         : TRefusal::Unreadable;
}

std::string RefusalText(TRefusal refusal, std::string_view name, std::string_view text) {
    return std::string(name) + ' ' + QuotedEntry(text) + ' ' +
           std::string(RefusalReason(refusal == TRefusal::Unreadable ? TRefusalKind::Unreadable
                                                                     : TRefusalKind::OutOfRange));
}

} // namespace kelmar

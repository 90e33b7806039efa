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

TNumberFormat FormatFor(const TCommandLine& line) {
    TNumberFormat format;
    if (line.Dms) format = {TNumberFormat::Dms, line.DmsStyle};
    return format;
}

} // namespace

TProblemRun::TProblemRun(std::ostream* messages, const TCommandLine& line)
    : Ui(Problem, messages, line.Answers), NumberText(NumberTextFor(line)),
      Format(FormatFor(line)) {
    Problem.Limits = line.Limits;
}

void InstallType(TProblemRun& run, const TResolutionType& type) {
    ApplyResolutionType(run.Problem, run.Ui, [&type] { return std::optional(type); });
    run.Installed = run.Problem;
}

void StartProblem(TProblemRun& run) {
    // Member by member, bound all at once so that a member added to TProblem
    // does not compile here unrestored. The names are the type's and only
    // its installation sets them (Installed with them): they are not copied
    // again, six strings, the dearest part of the copy.
    auto& [elements, entered, labels, complement, angleSign, signMode, limits] = run.Problem;
    const TProblem& installed = run.Installed;
    elements = installed.Elements;
    entered = installed.Entered;
    (void)labels;
    complement = installed.Complement;
    angleSign = installed.AngleSign;
    signMode = installed.SignMode;
    limits = installed.Limits;
    run.Ui.Restart();
}

TEntryOutcome EnterElement(TProblemRun& run, int k, std::string_view text) {
    TEntryOutcome outcome;
    EnterElement(run, k, text, outcome);
    return outcome;
}

namespace {

// The entry rule on field k once its text is in.
void TickOrApply(TProblemRun& run, int k, TEntryOutcome& outcome) {
    if (run.Ui.Ticked(k))
        ApplyEntry(run.Problem, run.Ui, k, outcome);
    else
        run.Ui.Click(k, outcome);
}

} // namespace

void EnterElement(TProblemRun& run, int k, std::string_view text, TEntryOutcome& outcome) {
    run.Ui.SetField(k, text);
    TickOrApply(run, k, outcome);
}

void EnterNumber(TProblemRun& run, int k, std::string_view text, double number,
                 TEntryOutcome& outcome) {
    run.Ui.SetField(k, text, number);
    TickOrApply(run, k, outcome);
}

bool SolveRun(TProblemRun& run) {
    return SolveProblem(run.Problem, run.Ui, run.Case);
}

} // namespace kelmar

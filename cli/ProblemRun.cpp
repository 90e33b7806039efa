#include "cli/ProblemRun.h"

#include <cmath>

namespace kelmar {

TProblemRun::TProblemRun(const TCommandLine& line)
    : Answers(line.Answers), Dms(line.Dms), DmsStyle(line.DmsStyle) {
    Problem.Limits = line.Limits;
}

void InstallType(TProblemRun& run, const TResolutionType& type) {
    InstallResolutionType(run.Problem, &type);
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
    run.Typed = {};
    run.Case.End = TCaseEnd::NotRun;
    run.Case.Results.Clear();
}

TEntryKind EnterElement(TProblemRun& run, int k, std::string_view text, const double* number) {
    std::string_view& typed = run.Typed[static_cast<std::size_t>(k)];
    // After a fault the field keeps its text; a refused one is cleared.
    typed = text;
    const TEntryKind kind = EnterValue(run.Problem, k, text, number);
    if (kind != TEntryKind::Entered) typed = {};
    return kind;
}

bool SolveRun(TProblemRun& run) {
    TCaseAnswers answers;
    std::size_t next = 0;
    const auto answer = [&] { return next < run.Answers.size() ? run.Answers[next++] : true; };
    if (AsksOrientation(run.Problem)) answers.Positive = answer();
    answers.Yes = answer();
    return ComputeCase(run.Problem, run.Case, answers, run.Problem.Labels);
}

std::string_view FieldText(const TProblemRun& run, int k, TNumberBuffer& buffer) {
    const auto at = static_cast<std::size_t>(k);
    const TResults& results = run.Case.Results;
    if (results.IsRelation(k)) return results.Relations[at];
    const double x = results.Numbers[at];
    if (std::isnan(x)) return run.Typed[at];
    return run.Dms ? FormatDmsTo(x, run.DmsStyle, buffer) : FormatNumberTo(x, buffer);
}

} // namespace kelmar

#include "cli/ProblemRun.h"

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
    // Emptied where they are: clearing the views whole compiles to a string
    // instruction, whose start-up cost is most of this function's.
    for (std::string_view& typed : run.Typed)
        typed = typed.substr(0, 0);
    run.Case.End = TCaseEnd::NotRun;
    run.Case.Results.Clear();
}

TCaseAnswers RunAnswers(const TProblemRun& run) {
    TCaseAnswers answers;
    std::size_t next = 0;
    const auto answer = [&] { return next < run.Answers.size() ? run.Answers[next++] : true; };
    if (AsksOrientation(run.Problem)) answers.Positive = answer();
    answers.Yes = answer();
    return answers;
}

bool SolveRun(TProblemRun& run) {
    return ComputeCase(run.Problem, run.Case, RunAnswers(run), run.Problem.Labels);
}

} // namespace kelmar

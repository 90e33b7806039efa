#include "cli/SolveCommand.h"

#include "cli/FigureOptions.h"
#include "cli/ProblemRun.h"
#include "cli/TypeChoice.h"
#include "problem/FaultReport.h"
#include "problem/Problem.h"
#include "solver/ElementTable.h"

#include <cerrno>
#include <exception>
#include <filesystem>

namespace kelmar {

namespace {

void PrintFields(std::ostream& out, const TMemoryUi& ui) {
    for (int k = 0; k < ElementCount; ++k)
        out << ElementLetters[static_cast<std::size_t>(k)] << '\t' << ui.Field(k) << '\n';
}

} // namespace

int RunSolveCommand(const TCommandLine& line, std::ostream& out, std::ostream& messages) {
    TProblemRun run(&messages, line);
    bool installed = false;
    bool entered = false;
    TElementTable givens{};
    // The figure options after the field lines; false when they could not be written.
    auto figureOutputs = [&](bool solved, int status) {
        return WriteFigureOutputs(line.Figure, run.Problem, givens, run.Ui, solved, line.Both,
                                  run.NumberText, out, messages)
                   ? status
                   : ExitFault;
    };
    try {
        const std::optional<TResolutionType> type = ChosenType(line);
        if (!type) {
            messages << "Erreur: " << TypeNotFoundText(line) << '\n';
            return ExitErrorBox;
        }
        std::vector<TElementEntry> entries = line.Entries;
        for (TElementEntry& entry : entries) {
            if (entry.Index < 0) entry.Index = ElementIndexByName(entry.Name, *type);
            if (entry.Index < 0) {
                messages << UsageErrorText(Quoted(entry.Name) + " n'est pas un élément (" +
                                           ElementNamesText(*type) + ")");
                return ExitUsage;
            }
        }
        InstallType(run, *type);
        installed = true;

        for (const TElementEntry& entry : entries) {
            const TRefusal refusal = EnterElement(run, entry.Index, entry.Text);
            if (refusal == TRefusal::Unreadable || refusal == TRefusal::OutOfRange)
                messages << "Refus: " << RefusalText(refusal, entry.Name, entry.Text) << '\n';
        }

        givens = run.Problem.Elements;
        entered = true;
        if (!SolveProblem(run.Problem, run.Ui)) {
            PrintFields(out, run.Ui);
            return figureOutputs(false, ExitErrorBox);
        }
        WriteSolutions(run, line.Both, [&](int solution) {
            if (solution == 2) out << '\n';
            PrintFields(out, run.Ui);
        });
        return figureOutputs(true, ExitSolved);
    } catch (const std::exception& fault) {
        // The default handler of the window: the message with a full stop.
        messages << "Kelmar: " << FaultReportText(fault) << '\n';
        if (installed) PrintFields(out, run.Ui);
        // A fault of the computation: the figure shows its message, the
        // steps where it arose.
        if (entered) figureOutputs(false, ExitFault);
        return ExitFault;
    }
}

int ListTypes(const TCommandLine& line, std::ostream& out, std::ostream& messages) {
    try {
        // A missing file lists nothing to LoadTypeTitles; here it is the
        // same fault as for --type.
        const std::filesystem::path file = TypeFile(line);
        if (!std::filesystem::exists(file)) throw IoFault(ENOENT);
        for (const std::string& title : LoadTypeTitles(file))
            out << title << '\n';
        return ExitSolved;
    } catch (const std::exception& fault) {
        messages << "Kelmar: " << FaultReportText(fault) << '\n';
        return ExitFault;
    }
}

} // namespace kelmar

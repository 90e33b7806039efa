#include "cli/SolveCommand.h"

#include "cli/FigureOptions.h"
#include "cli/ProblemRun.h"
#include "cli/TypeChoice.h"
#include "problem/EntryRefusal.h"
#include "problem/FaultReport.h"
#include "problem/Problem.h"
#include "solver/ElementTable.h"

#include <array>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <sstream>

namespace kelmar {

namespace {

// "l'élément a est donné deux fois (« a=40 », « a=50 »)", each argument cut
// as a refused text is.
std::string TwiceText(const TElementEntry& first, const TElementEntry& second) {
    return "l'élément " + std::string(1, ElementLetters[static_cast<std::size_t>(first.Index)]) +
           " est donné deux fois (" + QuotedEntry(first.Name + "=" + first.Text) + ", " +
           QuotedEntry(second.Name + "=" + second.Text) + ")";
}

void PrintFields(std::ostream& out, const TMemoryUi& ui) {
    for (int k = 0; k < ElementCount; ++k)
        out << ElementLetters[static_cast<std::size_t>(k)] << '\t' << ui.Field(k) << '\n';
}

} // namespace

int RunSolveCommand(const TCommandLine& line, std::ostream& standardOutput,
                    std::ostream& messages) {
    // With --svg -, standard output is the SVG document alone.
    std::ostringstream noFields;
    std::ostream& out = SvgToStandardOutput(line.Figure) ? noFields : standardOutput;
    TProblemRun run(&messages, line);
    bool installed = false;
    bool entered = false;
    // The figure options after the field lines; false when they could not be written.
    auto figureOutputs = [&](int status) {
        return WriteFigureOutputs(line.Figure, run, line.Both, standardOutput, messages)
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
        std::array<const TElementEntry*, ElementCount> named{};
        for (TElementEntry& entry : entries) {
            if (entry.Index < 0) entry.Index = ElementIndexByName(entry.Name, *type);
            if (entry.Index < 0) {
                messages << UsageErrorText(Quoted(entry.Name) + " n'est pas un élément (" +
                                           ElementNamesText(*type) + ")");
                return ExitUsage;
            }
            const TElementEntry*& first = named[static_cast<std::size_t>(entry.Index)];
            if (first != nullptr) {
                messages << UsageErrorText(TwiceText(*first, entry));
                return ExitUsage;
            }
            first = &entry;
        }
        InstallType(run, *type);
        installed = true;

        for (const TElementEntry& entry : entries) {
            const TEntryOutcome outcome = EnterElement(run, entry.Index, entry.Text);
            // A sign conflict has had its box; an empty text is no refusal.
            if (outcome.Kind == TEntryKind::Unreadable || outcome.Kind == TEntryKind::OutOfRange)
                messages << "Refus: " << NamedRefusalText(entry.Name, outcome) << '\n';
        }

        entered = true;
        if (!SolveRun(run)) {
            PrintFields(out, run.Ui);
            return figureOutputs(ExitErrorBox);
        }
        WriteSolutions(run, line.Both, [&](int solution) {
            if (solution == 2) out << '\n';
            PrintFields(out, run.Ui);
        });
        return figureOutputs(ExitSolved);
    } catch (const std::exception& fault) {
        // The default handler of the window: the message with a full stop.
        messages << "Kelmar: " << FaultReportText(fault) << '\n';
        if (!installed) NoteConfigSearch(line, fault, messages);
        if (installed) PrintFields(out, run.Ui);
        // A fault of the computation: the figure shows its message, the
        // steps where it arose.
        if (entered) figureOutputs(ExitFault);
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
        NoteConfigSearch(line, fault, messages);
        return ExitFault;
    }
}

} // namespace kelmar

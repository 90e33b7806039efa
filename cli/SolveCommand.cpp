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

void PrintFields(std::ostream& out, const TProblemRun& run) {
    TNumberBuffer buffer;
    for (int k = 0; k < ElementCount; ++k)
        out << ElementLetters[static_cast<std::size_t>(k)] << '\t' << FieldText(run, k, buffer)
            << '\n';
}

// A message box as one line: CR LF, and a lone CR or LF, become " / ".
std::string OneLine(std::string_view text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            line += " / ";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    return line;
}

void Confirmation(std::ostream& messages, std::string_view question, bool yes) {
    messages << "Confirmation: " << OneLine(question) << (yes ? " -> oui" : " -> non") << '\n';
}

// The compute command with its boxes as lines, in the order the window shows
// them: an error box, or the questions with their answers from the list.
bool SolveAndSay(TProblemRun& run, bool both, std::ostream& messages) {
    TProblem& p = run.Problem;
    for (int k = 0; k < ElementCount; ++k) {
        const auto at = static_cast<std::size_t>(k);
        run.Case.Typed[at] = p.Entered[at] ? std::string(run.Typed[at]) : std::string();
    }
    // The answers SolveRun gives, taken before the orientation changes.
    const bool orientation = AsksOrientation(p);
    const TCaseAnswers answers = RunAnswers(run);
    if (!SolveRun(run)) {
        messages << "Erreur: " << OneLine(run.Case.Message) << '\n';
        return false;
    }
    if (orientation) Confirmation(messages, OrientationQuestion(p), answers.Positive);
    if (const int k = QuestionElement(run.Case); k >= 0 && !both)
        Confirmation(messages, TSolutionQuestion(p, k, p.Labels).Text(), answers.Yes);
    return true;
}

} // namespace

int RunSolveCommand(const TCommandLine& line, std::ostream& standardOutput,
                    std::ostream& messages) {
    // With --svg -, standard output is the SVG document alone.
    std::ostringstream noFields;
    std::ostream& out = SvgToStandardOutput(line.Figure) ? noFields : standardOutput;
    TProblemRun run(line);
    bool installed = false;
    bool entered = false;
    // The figure options after the field lines; false when they could not be written.
    auto figureOutputs = [&](int status) {
        return WriteFigureOutputs(line.Figure, run, line.Both, standardOutput, messages)
                   ? status
                   : ExitFault;
    };
    // The entries' texts, which the fields show (run.Typed), outlive the run.
    std::vector<TElementEntry> entries = line.Entries;
    try {
        const std::optional<TResolutionType> type = ChosenType(line);
        if (!type) {
            messages << "Erreur: " << TypeNotFoundText(line) << '\n';
            return ExitErrorBox;
        }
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
            const TEntryKind kind = EnterElement(run, entry.Index, entry.Text);
            if (kind == TEntryKind::SignConflict)
                messages << "Erreur: " << SignConflictMessage << '\n';
            // An empty text is no refusal.
            if (kind == TEntryKind::Unreadable || kind == TEntryKind::OutOfRange)
                messages << "Refus: "
                         << NamedRefusalText(entry.Name, {entry.Index, kind, entry.Text}) << '\n';
        }

        entered = true;
        if (!SolveAndSay(run, line.Both, messages)) {
            PrintFields(out, run);
            return figureOutputs(ExitErrorBox);
        }
        WriteSolutions(run, line.Both, [&](int solution) {
            if (solution == 2) out << '\n';
            PrintFields(out, run);
        });
        return figureOutputs(ExitSolved);
    } catch (const std::exception& fault) {
        // The default handler of the window: the message with a full stop.
        messages << "Kelmar: " << FaultReportText(fault) << '\n';
        if (!installed) NoteConfigSearch(line, fault, messages);
        if (installed) PrintFields(out, run);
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

#include "cli/SolveCommand.h"

#include "angletext/FormatDms.h"
#include "cli/MemoryUi.h"
#include "problem/FaultReport.h"
#include "problem/Problem.h"
#include "solver/ElementTable.h"

#include <exception>

namespace kelmar {

namespace {

void PrintFields(std::ostream& out, const TMemoryUi& ui) {
    for (int k = 0; k < ElementCount; ++k)
        out << ElementLetters[k] << '\t' << ui.FieldText(k) << '\n';
}

// What the user does in the window: type into the field, then tick the box
// (the tick rule runs the entry rule). An element named twice is retyped in
// its ticked field, which then loses the focus.
void EnterElement(TProblem& p, TMemoryUi& ui, const TElementEntry& entry) {
    ui.SetFieldText(entry.Index, entry.Text);
    if (ui.Ticked(entry.Index))
        ApplyEntry(p, ui, entry.Index);
    else
        ui.SetTickedState(entry.Index, true);
}

} // namespace

int RunSolveCommand(const TCommandLine& line, std::ostream& out, std::ostream& messages) {
    TProblem p;
    TMemoryUi ui(p, messages, line.Answers);
    bool installed = false;
    try {
        bool found = true;
        ApplyResolutionType(p, ui, [&]() -> std::optional<TResolutionType> {
            if (!line.TypeTitle) return BuiltInType();
            std::optional<TResolutionType> t = ReadResolutionType(*line.TypeTitle);
            found = t.has_value();
            return t;
        });
        if (!found) return ExitErrorBox;
        installed = true;

        for (const TElementEntry& entry : line.Entries)
            EnterElement(p, ui, entry);

        if (!SolveProblem(p, ui)) {
            PrintFields(out, ui);
            return ExitErrorBox;
        }
        const TNumberText numberText =
            line.Dms ? TNumberText(FormatDms) : TNumberText(FormatNumber);
        if (!line.Both) {
            WriteResults(p, ui, std::nullopt, numberText);
            PrintFields(out, ui);
            return ExitSolved;
        }
        WriteResults(p, ui, 0, numberText);
        PrintFields(out, ui);
        if (HasTwoSolutions(p)) {
            WriteResults(p, ui, 1, numberText);
            out << '\n';
            PrintFields(out, ui);
        }
        return ExitSolved;
    } catch (const std::exception& fault) {
        // The default handler of the window: the message with a full stop.
        messages << "Kelmar: " << FaultReportText(fault) << '\n';
        if (installed) PrintFields(out, ui);
        return ExitFault;
    }
}

} // namespace kelmar

#include "cli/TableRows.h"

#include "problem/FaultReport.h"
#include "solver/ElementTable.h"

#include <exception>
#include <optional>

namespace kelmar {

namespace {

constexpr std::string_view Ok = "ok";

// One output line: the passthrough cells, the six fields (empty for a row
// that never reached the problem), the solution number, the status.
void AppendRow(const TRowWorker& worker, const TTableHeader& header, const TMemoryUi* ui,
               std::string_view solution, std::string_view status, std::string& text) {
    const std::vector<std::string_view>& cells = worker.Cells;
    for (std::size_t i = 0; i < header.Columns.size(); ++i)
        if (header.Columns[i] == PassThrough) {
            if (i < cells.size()) text.append(cells[i]);
            text.push_back('\t');
        }
    for (int k = 0; k < ElementCount; ++k) {
        if (ui) text.append(ui->Field(k));
        text.push_back('\t');
    }
    if (worker.Both) text.append(solution).push_back('\t');
    text.append(status).push_back('\n');
}

} // namespace

bool SolveRowCells(TRowWorker& worker, const TTableHeader& header, std::uint64_t lineNumber,
                   std::string& notes, const TRowLineSink& sink) {
    const std::vector<std::string_view>& cells = worker.Cells;
    if (cells.size() != header.Columns.size()) {
        const std::string status = std::to_string(cells.size()) + " champs au lieu de " +
                                   std::to_string(header.Columns.size());
        sink(nullptr, 0, status);
        return false;
    }

    TProblemRun& run = worker.Run;
    StartProblem(run);
    try {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int k = header.Columns[i];
            if (k == PassThrough || cells[i].empty()) continue;
            const TRefusal refusal = EnterElement(run, k, cells[i]);
            if (refusal == TRefusal::Unreadable || refusal == TRefusal::OutOfRange)
                notes.append("Refus: ligne ")
                    .append(std::to_string(lineNumber))
                    .append(", ")
                    .append(RefusalText(refusal, header.Names[i], cells[i]))
                    .push_back('\n');
        }
        if (!SolveProblem(run.Problem, run.Ui)) {
            sink(&run.Ui, 0, run.Ui.LastError());
            return false;
        }
        WriteSolutions(run, worker.Both, [&](int solution) { sink(&run.Ui, solution, Ok); });
        return true;
    } catch (const std::exception& fault) {
        sink(&run.Ui, 0, FaultReportText(fault));
        return false;
    }
}

TRowWorker::TRowWorker(const TCommandLine& line, const TResolutionType& type)
    : Run(nullptr, line), Both(line.Both) {
    InstallType(Run, type);
}

void SolveRows(TRowWorker& worker, const TTableHeader& header, std::string_view text,
               std::uint64_t firstLine, TRowsOutput& out) {
    // One output line of a row, appended to the block's text.
    const TRowLineSink append = [&](const TMemoryUi* ui, int solution, std::string_view status) {
        constexpr std::string_view SolutionCell[] = {"", "1", "2"};
        AppendRow(worker, header, ui, SolutionCell[solution], status, out.Text);
    };
    std::uint64_t lineNumber = firstLine;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) {
            SplitCells(line, worker.Cells);
            ++out.Rows;
            if (!SolveRowCells(worker, header, lineNumber, out.Notes, append))
                out.AllSolved = false;
        }
        ++lineNumber;
    }
}

} // namespace kelmar

#include "cli/TableRows.h"

#include "cli/ColumnRows.h"
#include "cli/CsvRecords.h"
#include "problem/EntryRefusal.h"
#include "problem/FaultReport.h"
#include "solver/ElementTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>

namespace kelmar {

namespace {

constexpr std::string_view Ok = "ok";

void AppendCell(const TTableHeader& header, std::string_view cell, char end, std::string& text) {
    if (header.Csv)
        AppendCsvField(text, cell);
    else
        text.append(cell);
    text.push_back(end);
}

// Writes a piece of a tab-separated line at out, and the character after it.
char* Put(char* out, std::string_view piece, char end) {
    if (!piece.empty()) std::memcpy(out, piece.data(), piece.size()); // an empty view may be null
    out += piece.size();
    *out++ = end;
    // Returns where the next piece goes: "ab" and a tab advance it by 3. Nothing here checks for
    // room, so the caller must have sized the text beforehand.
    return out;
}

// One output line: the passthrough cells, the six fields (empty for a row
// that never reached the problem), the solution number, the status.
void AppendRow(const TRowWorker& worker, const TTableHeader& header, const TProblemRun* run,
               std::string_view solution, std::string_view status, std::string& text) {
    const std::vector<std::string_view>& cells = worker.Cells;
    const auto cell = [&](std::size_t i) {
        return i < cells.size() ? cells[i] : std::string_view();
    };
    // The fields' texts, each number written once into its buffer.
    std::array<TNumberBuffer, ElementCount> buffers;
    std::array<std::string_view, ElementCount> fields{};
    for (int k = 0; run && k < ElementCount; ++k)
        fields[static_cast<std::size_t>(k)] =
            FieldText(*run, k, buffers[static_cast<std::size_t>(k)]);
    const auto field = [&fields](int k) { return fields[static_cast<std::size_t>(k)]; };
    if (header.Csv) {
        for (std::size_t i = 0; i < header.Columns.size(); ++i)
            if (header.Columns[i] == PassThrough) AppendCell(header, cell(i), ',', text);
        for (int k = 0; k < ElementCount; ++k)
            AppendCell(header, field(k), ',', text);
        if (worker.Both) AppendCell(header, solution, ',', text);
        AppendCell(header, status, '\n', text);
        return;
    }
    // Tab-separated: the line's length first, then its pieces copied into
    // place, the text grown once.
    std::size_t length = status.size() + 1 + (worker.Both ? solution.size() + 1 : 0);
    for (std::size_t i = 0; i < header.Columns.size(); ++i)
        if (header.Columns[i] == PassThrough) length += cell(i).size() + 1;
    for (int k = 0; k < ElementCount; ++k)
        length += field(k).size() + 1;
    const std::size_t start = text.size();
    text.resize(start + length);
    char* out = text.data() + start;
    for (std::size_t i = 0; i < header.Columns.size(); ++i)
        if (header.Columns[i] == PassThrough) out = Put(out, cell(i), '\t');
    for (int k = 0; k < ElementCount; ++k)
        out = Put(out, field(k), '\t');
    if (worker.Both) out = Put(out, solution, '\t');
    Put(out, status, '\n');
}

// Sets AllSolved and the count together, so a run that is not all solved has at least one kind for
// SummaryText to list.
void Fail(TRowsOutput& out, TRowFailure why) {
    out.AllSolved = false;
    ++out.Counts.Failed[static_cast<std::size_t>(why)];
}

// Ends without a case of their own count as a fault.
TRowFailure FailureOf(TCaseEnd end) {
    switch (end) {
    case TCaseEnd::TooFew:
        return TRowFailure::TooFew;
    case TCaseEnd::TooMany:
        return TRowFailure::TooMany;
    case TCaseEnd::NoSolution:
        return TRowFailure::NoSolution;
    default:
        return TRowFailure::Fault;
    }
}

// Expects a refused kind: whatever is neither Unreadable nor OutOfRange is counted as a sign
// conflict.
TRowFailure FailureOf(TEntryKind refused) {
    return refused == TEntryKind::Unreadable   ? TRowFailure::Unreadable
           : refused == TEntryKind::OutOfRange ? TRowFailure::OutOfRange
                                               : TRowFailure::SignConflict;
}

// The refused cells of the row, in the single call's words.
std::string RefusedStatus(const TRowWorker& worker, const TTableHeader& header) {
    std::string status;
    for (const auto& [column, outcome] : worker.Refused) {
        if (!status.empty()) status += " ; ";
        status += NamedRefusalText(header.Names[column], outcome);
    }
    return status;
}

// A CSV record that cannot be read: its line, with the reason.
void MalformedRow(TRowWorker& worker, const TTableHeader& header, const std::string& why,
                  TRowsOutput& out) {
    ++out.Rows;
    // Drops whatever the failed split left behind, so the passthrough cells are printed empty
    // rather than partly filled.
    worker.Cells.clear();
    AppendRow(worker, header, nullptr, "", "CSV incorrect : " + why, out.Text);
    Fail(out, TRowFailure::Csv);
}

} // namespace

std::optional<TRowFailure> SolveRowCells(TRowWorker& worker, const TTableHeader& header,
                                         std::uint64_t lineNumber, std::string& notes,
                                         const TRowLineSink& sink) {
    const std::vector<std::string_view>& cells = worker.Cells;
    if (cells.size() != header.Columns.size()) {
        const std::string status = std::to_string(cells.size()) + " champs au lieu de " +
                                   std::to_string(header.Columns.size());
        sink(nullptr, 0, status);
        return TRowFailure::FieldCount;
    }

    TProblemRun& run = worker.Run;
    StartProblem(run);
    worker.Refused.clear();
    try {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int k = header.Columns[i];
            if (k == PassThrough) continue;
            const double& number = worker.Numbers[static_cast<std::size_t>(k)];
            const bool typedNumber = !std::isnan(number);
            if (cells[i].empty() && !typedNumber) continue;
            const TEntryKind kind = EnterElement(run, k, cells[i], typedNumber ? &number : nullptr);
            if (!IsRefused(kind)) continue;
            std::array<char, 32> buffer;
            TEntryOutcome outcome{
                k, kind, std::string(typedNumber ? TypedNumber(number, buffer) : cells[i])};
            // As the single call: a sign conflict has no "Refus:" line.
            if (worker.Notes && outcome.Kind != TEntryKind::SignConflict)
                notes.append("Refus: ligne ")
                    .append(std::to_string(lineNumber))
                    .append(", ")
                    .append(NamedRefusalText(header.Names[i], outcome))
                    .push_back('\n');
            worker.Refused.emplace_back(i, std::move(outcome));
        }
        const bool solved = SolveRun(run);
        if (!worker.Refused.empty()) {
            // Never "ok" once a cell is refused: the row is not the one typed.
            // Short of givens, or solved from its other cells, the refusal
            // is the whole story; a problem that fails for its own reason
            // (no solution, too many givens) says that reason after it.
            std::string status = RefusedStatus(worker, header);
            // The output step does not run: the fields hold what was entered.
            run.Case.Results.Clear();
            if (solved || run.Case.End == TCaseEnd::TooFew) {
                sink(&run, 0, status);
                return FailureOf(worker.Refused.front().second.Kind);
            }
            sink(&run, 0, status.append(" ; ").append(run.Case.Message));
            return FailureOf(run.Case.End);
        }
        if (!solved) {
            sink(&run, 0, run.Case.Message);
            return FailureOf(run.Case.End);
        }
        WriteSolutions(run, worker.Both, [&](int solution) { sink(&run, solution, Ok); });
        return std::nullopt;
    } catch (const std::exception& fault) {
        // A fault of a later cell or of the computation: the refusals
        // before it are still named.
        std::string status = RefusedStatus(worker, header);
        if (!status.empty()) status += " ; ";
        sink(&run, 0, status.append(FaultReportText(fault)));
        return TRowFailure::Fault;
    }
}

TRowWorker::TRowWorker(const TCommandLine& line, const TResolutionType& type)
    : Run(line), Both(line.Both), Notes(line.Refusals) {
    InstallType(Run, type);
}

void SolveRows(TRowWorker& worker, const TTableHeader& header, std::string_view text,
               std::uint64_t firstLine, TRowsOutput& out) {
    // One output line of a row, appended to the block's text.
    const TRowLineSink append = [&](const TProblemRun* run, int solution, std::string_view status) {
        constexpr std::string_view SolutionCell[] = {"", "1", "2"};
        AppendRow(worker, header, run, SolutionCell[solution], status, out.Text);
    };
    std::uint64_t lineNumber = firstLine;
    std::string why;
    while (!text.empty()) {
        bool unclosed = false;
        const std::size_t end = header.Csv ? CsvRecordEndInBlock(text, unclosed) : text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A CSV record may span lines; a tab-separated line never does.
        const auto lines =
            header.Csv ? 1 + static_cast<std::uint64_t>(std::count(line.begin(), line.end(), '\n'))
                       : 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) {
            if (!header.Csv) SplitCells(line, worker.Cells);
            if (header.Csv && !SplitCsvRecord(line, worker.Cells, worker.CellStorage, why)) {
                // The record was cut after the line where its quote opened.
                if (unclosed)
                    why += ", ouvert à la ligne " + std::to_string(lineNumber + lines - 1);
                MalformedRow(worker, header, why, out);
            } else {
                ++out.Rows;
                if (const std::optional<TRowFailure> failure =
                        SolveRowCells(worker, header, lineNumber, out.Notes, append))
                    Fail(out, *failure);
                else
                    ++out.Counts.Ok;
            }
        }
        lineNumber += lines;
    }
}

// Called when at least one row failed, so the list at the end is not empty. Each row is counted
// once, as ok or under one kind, so the two totals add up to rows.
std::string SummaryText(std::uint64_t rows, const TRowCounts& counts) {
    // In TRowFailure's order: singular and plural; a message in quotes has none.
    const auto message = [](std::string_view m) {
        const std::string quoted = "« " + std::string(m) + " »";
        return std::pair{quoted, quoted};
    };
    const std::array<std::pair<std::string, std::string>, RowFailureKinds> kinds = {{
        {"illisible", "illisibles"},
        {"hors limites", "hors limites"},
        {"incohérence de signe", "incohérences de signe"},
        message(TooFewMessage),
        message(TooManyMessage),
        message(NoSolutionMessage),
        {"faute", "fautes"},
        {"nombre de champs incorrect", "nombres de champs incorrects"},
        {"CSV incorrect", "CSV incorrects"},
    }};
    std::uint64_t failed = 0;
    std::string listed;
    // With 10 rows, 7 ok, 1 in the first kind and 2 in the second, failed reaches 3 and the list
    // reads "1 illisible, 2 hors limites". Kinds with no rows are left out.
    for (std::size_t i = 0; i < RowFailureKinds; ++i) {
        const std::uint64_t n = counts.Failed[i];
        if (n == 0) continue;
        failed += n;
        listed += (listed.empty() ? "" : ", ") + std::to_string(n) + ' ' +
                  (n == 1 ? kinds[i].first : kinds[i].second);
    }
    return "kelmar-solve : " + std::to_string(rows) +
           (rows == 1 ? " ligne lue, " : " lignes lues, ") + std::to_string(counts.Ok) + " ok, " +
           std::to_string(failed) + " en échec : " + listed + "\n";
}

} // namespace kelmar

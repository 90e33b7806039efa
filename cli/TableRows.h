// Solving the rows of a table for kelmar-solve --table: each line (with
// --csv, each record) one problem, entered as the single call enters its
// ELEMENT=TEXT arguments, and one output line per solution.
#pragma once

#include "cli/CommandLine.h"
#include "cli/ProblemRun.h"
#include "cli/TableHeader.h"
#include "problem/EntryOutcome.h"
#include "restypes/ResolutionType.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelmar {

// Why a row is not ok, for the summary.
enum class TRowFailure {
    Unreadable,   // a refused cell, in the entry format's words
    OutOfRange,   // a refused cell, out of range
    SignConflict, // a refused cell, against the triangle's orientation
    TooFew,       // "Il faut 3 paramètres" with no cell refused
    TooMany,      // "Seulement 3 paramètres"
    NoSolution,   // "Pas de solution"
    Fault,        // a fault: "Débordement en virgule flottante."...
    FieldCount,   // not as many fields as the header
    Csv,          // a malformed CSV record
};
inline constexpr std::size_t RowFailureKinds = 9;

// What one worker keeps from row to row.
// No element's number known beforehand (TRowWorker::Numbers).
inline constexpr std::array<double, ElementCount> NoNumbers = [] {
    std::array<double, ElementCount> none{};
    none.fill(std::numeric_limits<double>::quiet_NaN());
    return none;
}();

struct TRowWorker {
    TRowWorker(const TCommandLine& line, const TResolutionType& type);

    TProblemRun Run;
    std::vector<std::string_view> Cells;
    std::string CellStorage; // CSV fields unquoted, which Cells point into
    // The row's refused cells: input column and what the entry rule did.
    std::vector<std::pair<std::size_t, TEntryOutcome>> Refused;
    // Per element, the number typed in its cell (the Python module's
    // floats), which the entry rule takes as it is: the cell's text is then
    // empty, and made (TypedNumber) only for a refusal, which names it; NaN
    // for a cell's text to read. Left to the caller from row to row.
    std::array<double, ElementCount> Numbers = NoNumbers;
    bool Both;
    bool Notes; // --refusals: a stderr line per refused text
};

// The rows of a block, or of the whole table, by outcome.
struct TRowCounts {
    std::uint64_t Ok = 0;
    std::array<std::uint64_t, RowFailureKinds> Failed{};
};

// The output of a block of rows.
struct TRowsOutput {
    std::string Text;  // the output lines
    std::string Notes; // lines for stderr with --refusals: refused texts and their line numbers
    std::uint64_t Rows = 0; // problems read
    bool AllSolved = true;  // every row's status is "ok"
    TRowCounts Counts;
};

// One output line of a row as the row leaves it: the run whose fields it
// shows (FieldText; null for a row that never reached the problem: a wrong
// number of cells), the solution number (0 without both, or for a row
// without a solution; else 1 or 2) and the row's status.
using TRowLineSink =
    std::function<void(const TProblemRun* run, int solution, std::string_view status)>;

// Solves the row whose cells are in worker.Cells, one per column of header:
// each non-empty element cell is entered as ELEMENT=TEXT, in column order,
// then the compute command runs once and sink receives each output line
// (two for two solutions with both). With worker.Notes, a refused text is
// named in notes, with lineNumber. Returns nothing when every line is "ok",
// else why the row is not. The table mode and the Python module
// (cli/ColumnRows.h) both solve their rows here.
//
// A row's status is "ok", or the single call's message without its prefix
// ("Pas de solution", "Débordement en virgule flottante."). A row with a
// refused cell is never "ok": its status names the refused cells, as the
// single call's "Refus:" lines do ("a « 1,5 » illisible : …"), joined by
// " ; ", and its fields hold what was entered, whether or not the other
// cells could be solved. It is counted by its first refusal, unless the
// other cells fail for a reason of their own (no solution, too many givens,
// a fault): that reason then follows the refusals and counts the row.
std::optional<TRowFailure> SolveRowCells(TRowWorker& worker, const TTableHeader& header,
                                         std::uint64_t lineNumber, std::string& notes,
                                         const TRowLineSink& sink);

// Solves every line of text, whole lines that end in LF (the last one may
// lack it) or CR LF (with --csv, whole records), each with SolveRowCells;
// empty lines are skipped. firstLine is the line number of the first one in
// the input, for the notes. Appends to out.
void SolveRows(TRowWorker& worker, const TTableHeader& header, std::string_view text,
               std::uint64_t firstLine, TRowsOutput& out);

// The stderr summary after a table with rows not ok, LF included:
// "kelmar-solve : 12 lignes lues, 3 ok, 9 en échec : 2 illisibles, …".
std::string SummaryText(std::uint64_t rows, const TRowCounts& counts);

} // namespace kelmar

// Solving the rows of a table for kelmar-solve --table: each line one
// problem, entered as the single call enters its ELEMENT=TEXT arguments, and
// one output line per solution.
#pragma once

#include "cli/CommandLine.h"
#include "cli/ProblemRun.h"
#include "cli/TableHeader.h"
#include "restypes/ResolutionType.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmar {

// What one worker keeps from row to row.
struct TRowWorker {
    TRowWorker(const TCommandLine& line, const TResolutionType& type);

    TProblemRun Run;
    std::vector<std::string_view> Cells;
    bool Both;
};

// The output of a block of rows.
struct TRowsOutput {
    std::string Text;       // the output lines
    std::string Notes;      // lines for stderr: refused texts, with their line numbers
    std::uint64_t Rows = 0; // problems read
    bool AllSolved = true;  // every row's status is "ok"
};

// One output line of a row as the row leaves it: the fields in ui (null for
// a row that never reached the problem: a wrong number of cells), the
// solution number (0 without both, or for a row without a solution; else 1
// or 2) and the status ("ok", or the message of the error box or the fault).
using TRowLineSink =
    std::function<void(const TMemoryUi* ui, int solution, std::string_view status)>;

// Solves the row whose cells are in worker.Cells, one per column of header:
// each non-empty element cell is entered as ELEMENT=TEXT, in column order,
// then the compute command runs once and sink receives each output line
// (two for two solutions with both). A refused text is named in notes, with
// lineNumber. Returns true when every line is "ok".
bool SolveRowCells(TRowWorker& worker, const TTableHeader& header, std::uint64_t lineNumber,
                   std::string& notes, const TRowLineSink& sink);

// Solves every line of text, whole lines that end in LF (the last one may
// lack it) or CR LF; empty lines are skipped. firstLine is the line number of
// the first one in the input, for the notes. Appends to out.
void SolveRows(TRowWorker& worker, const TTableHeader& header, std::string_view text,
               std::uint64_t firstLine, TRowsOutput& out);

} // namespace kelmar

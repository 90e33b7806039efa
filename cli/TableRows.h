// Solving the rows of a table for kelmar-solve --table: each line one
// problem, entered as the single call enters its ELEMENT=TEXT arguments, and
// one output line per solution.
#pragma once

#include "cli/CommandLine.h"
#include "cli/ProblemRun.h"
#include "cli/TableHeader.h"
#include "restypes/ResolutionType.h"

#include <cstdint>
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

// Solves every line of text, whole lines that end in LF (the last one may
// lack it) or CR LF; empty lines are skipped. firstLine is the line number of
// the first one in the input, for the notes. Appends to out.
void SolveRows(TRowWorker& worker, const TTableHeader& header, std::string_view text,
               std::uint64_t firstLine, TRowsOutput& out);

} // namespace kelmar

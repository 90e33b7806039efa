// Problems held as columns of values in memory, for the Python module: row i
// of every column is one problem, its values typed as the table mode types
// its cells and solved by the same row worker (SolveRowCells,
// cli/TableRows.h), and each output line read back as numbers, the very
// doubles whose text the table mode prints. Rows go in blocks to the calling
// thread (Jobs 1) or to a oneTBB arena of Jobs threads (0: one per core);
// the rows are independent, so the result is the same for any Jobs.
#pragma once

#include "cli/CommandLine.h"
#include "cli/ProblemRun.h"
#include "cli/TableRows.h"
#include "restypes/ResolutionType.h"
#include "solver/ElementTable.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelmar {

// One element's values, one per row; exactly one of Numbers, Integers and
// TextIndex is set, pointing at as many values as there are rows.
struct TColumn {
    int Element = -1;                        // element index 0..5
    std::string Name;                        // as the caller named it
    const double* Numbers = nullptr;         // NaN: not given; else typed as TypedNumber writes it
    const std::int64_t* Integers = nullptr;  // typed in decimal
    const std::int64_t* TextIndex = nullptr; // row i types Texts[TextIndex[i]]; "" not given
    std::vector<std::string> Texts;
};

// The text a number is typed as: the shortest that reads back as the same
// double, in fixed notation from 1e-4 up to 1e16 and as 'de-05' or
// 'd.ddde+16' beyond: the digits and form of Python's repr, without its '.0'
// after a whole number ('0.1', '40', '1e-05'). NaN gives the empty text (not
// given); the infinities 'inf' and '-inf', which the entry rule refuses.
std::string_view TypedNumber(double x, std::array<char, 32>& buffer);

// The numbers whose TypedNumber text the entry rule reads back as the
// number itself without being told: those in fixed notation, a decimal that
// ReadNumber rounds correctly to the double whose shortest digits it holds
// (zero and the exponent forms are left to be read as typed).
bool ReadsBackExactly(double x);

// One output line as numbers.
struct TLineNumbers {
    std::array<double, ElementCount> Values{}; // NaN: a relation, or an empty field
    std::array<bool, ElementCount> Relation{}; // the field holds a relation ('= C')
};

// What the fields of run show after an output line of SolveRowCells, as
// numbers: a sought element of a solved line (status "ok") is the output
// step's number for it (run.Case.Results), NaN for a relation; any
// other field is its text read back (what was typed, before sign and
// complement), NaN when it is empty or does not read; a number typed
// (typed, NaN for none: TRowWorker::Numbers) is that number while its
// element is given, NaN once refused.
TLineNumbers FieldNumbers(const TProblemRun& run, bool solved,
                          const std::array<double, ElementCount>& typed);

struct TColumnsResult {
    std::size_t Lines = 0; // as many as rows without Both
    // Per line. Without Both, into the caller's arrays of rows values where
    // Into gives them (left unfilled until then, their pages are first
    // touched by the threads that solve the rows), else into Values.
    std::array<double*, ElementCount> Into{};
    std::array<std::vector<double>, ElementCount> Values;
    std::vector<std::int8_t> Solution; // with Both, per line: 1 or 2, 0 for a row without one
    std::vector<std::int64_t> Row;     // with Both, per line: its row
    // The lines whose status is not "ok", in order, and their statuses.
    std::vector<std::int64_t> FailedLines;
    std::vector<std::string> FailedStatuses;
    // The relations, in order of line then element: line, element, field text.
    std::vector<std::int64_t> RelationLines;
    std::vector<std::int8_t> RelationElements;
    std::vector<std::string> RelationTexts;
    // The call was stopped (its stop flag set) before every row was solved:
    // what the other fields hold is then not the whole.
    bool Stopped = false;
};

// What one thread keeps from row to row: a row worker on the installed type
// for one configuration (answers, both, limits), and its buffers. Building
// it installs the type, the dearest part of a call of a single row: a
// caller that solves many small calls on one type keeps one (SolveColumns'
// reused).
struct TColumnWorker {
    TColumnWorker(const TCommandLine& line, const TResolutionType& type);

    TRowWorker Rows;
    std::vector<std::array<char, 32>> Buffers; // per column, a typed number
    std::string Notes;                         // the refusal notes: none, without Refusals
};

// Solves rows problems made of columns (at most one column per element) on
// the installed type, with line's Answers, Both and Jobs. A row's faults are
// its status; only memory exhaustion throws.
// into: the arrays for the values without Both (TColumnsResult::Into), or
// none. stop, when given, is read before each block of rows: once it is set
// (from any thread), no further block starts, each thread ends the block it
// is on, and the result says Stopped. reused, when given, is a worker built
// for the same line and type, which solves the rows on the calling thread
// when they go there (Jobs 1, or a single block) in place of a new one.
TColumnsResult SolveColumns(const TCommandLine& line, const TResolutionType& type,
                            const std::vector<TColumn>& columns, std::size_t rows,
                            const std::array<double*, ElementCount>& into = {},
                            const std::atomic<bool>* stop = nullptr,
                            TColumnWorker* reused = nullptr);

} // namespace kelmar

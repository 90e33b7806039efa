/*
 * Solves a table given as columns of numbers or texts and returns the element values as doubles,
 * with failures and relations listed apart by line. SolveColumns cuts the rows into blocks, solved
 * on one worker or on TBB threads. SolveBlock hands each row's cells to SolveRowCells, whose sink
 * turns every output line into numbers through FieldNumbers. Without Both, the blocks write values
 * into shared arrays, each at its own rows, so no lock is needed; with Both, each block collects
 * its own lines. Gather joins the blocks in order once all have ended, so the order of lines does
 * not depend on the threads.
 */
#include "cli/ColumnRows.h"

#include "angletext/AngleText.h"
#include "cli/TableHeader.h"
#include "cli/TableRows.h"

#include <tbb/blocked_range.h>
#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace kelmar {

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr std::string_view Ok = "ok";

// About the table mode's block of text: enough rows that handing a block to
// a thread costs nothing beside solving it.
constexpr std::size_t BlockRows = 1024;

// The lines of one block, kept apart with Both (their count is known only
// once solved), and what the block has to say about them.
struct TBlockResult {
    // Values, Solution and Row are filled only with Both, with one entry per line, failed lines
    // included.
    std::array<std::vector<double>, ElementCount> Values;
    std::vector<std::int8_t> Solution;
    std::vector<std::int64_t> Row;
    std::vector<std::int64_t> FailedLines; // within the block with Both, else the row
    std::vector<std::string> FailedStatuses;
    // Three parallel lists with one entry per relation, so a line with two relations appears
    // twice.
    std::vector<std::int64_t> RelationLines;
    std::vector<std::int8_t> RelationElements;
    std::vector<std::string> RelationTexts;
};

// The view returned may point into buffer, so each column of a row needs a buffer of its own until
// the row is solved. A 64-bit integer takes at most 20 characters.
std::string_view CellText(const TColumn& column, std::size_t row, std::array<char, 32>& buffer) {
    if (column.Numbers) return TypedNumber(column.Numbers[row], buffer);
    if (column.Integers) {
        const auto [end, ec] =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), column.Integers[row]);
        return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
    }
    return column.Texts[static_cast<std::size_t>(column.TextIndex[row])];
}

// Shared by all the blocks of one call. It refers to the caller's columns and to the result being
// built, so it must not outlive SolveColumns.
struct TColumnsRun {
    const std::vector<TColumn>& Columns;
    TTableHeader Header;
    bool Both;
    TColumnsResult& Result; // without Both, the lines are written straight into it
};

void SolveBlock(const TColumnsRun& run, TColumnWorker& worker, std::size_t first, std::size_t end,
                TBlockResult& block) {
    TRowWorker& rows = worker.Rows;
    // The worker may come from a call with another number of columns, so both lists are sized
    // again for each block.
    rows.Cells.resize(run.Columns.size());
    worker.Buffers.resize(run.Columns.size());
    std::int64_t lines = 0; // of the block, with Both
    // Declared ahead of the sink, which captures it by reference and so sees the row the loop has
    // reached.
    std::size_t row = first;
    // One sink for the block, made once: a std::function holding this
    // lambda's references allocates.
    const TRowLineSink line = [&](const TProblemRun* shown, int solution, std::string_view status) {
        const bool solved = status == Ok;
        TLineNumbers numbers;
        numbers.Values.fill(NotANumber);
        if (shown) numbers = FieldNumbers(*shown, solved, rows.Numbers);
        const std::int64_t at = run.Both ? lines++ : static_cast<std::int64_t>(row);
        for (int k = 0; k < ElementCount; ++k) {
            const auto e = static_cast<std::size_t>(k);
            if (run.Both)
                block.Values[e].push_back(numbers.Values[e]);
            else
                run.Result.Into[e][row] = numbers.Values[e];
            if (numbers.Relation[e]) {
                block.RelationLines.push_back(at);
                block.RelationElements.push_back(static_cast<std::int8_t>(k));
                block.RelationTexts.push_back(rows.Run.Case.Results.Relations[e]);
            }
        }
        if (run.Both) {
            block.Solution.push_back(static_cast<std::int8_t>(solution));
            block.Row.push_back(static_cast<std::int64_t>(row));
        }
        if (!solved) {
            block.FailedLines.push_back(at);
            block.FailedStatuses.emplace_back(status);
        }
    };
    for (; row < end; ++row) {
        // Without this reset, a number from the row before would still count as given where this
        // row's cell is empty or goes through as text.
        rows.Numbers = NoNumbers;
        for (std::size_t c = 0; c < run.Columns.size(); ++c) {
            const TColumn& column = run.Columns[c];
            // The entry rule takes the number, not its text read again; the
            // text is made only to name a refused number.
            if (column.Numbers && ReadsBackExactly(column.Numbers[row])) {
                // Element indexes the array directly, so a column of numbers must carry a valid
                // element index.
                rows.Numbers[static_cast<std::size_t>(column.Element)] = column.Numbers[row];
                // Cells outlives the row: emptying the cell keeps an earlier row's text from being
                // read beside the number.
                rows.Cells[c] = {};
                continue;
            }
            // NaN becomes an empty cell. A number outside the exact range goes through as text:
            // 0.00005 is passed as '5e-05'.
            rows.Cells[c] = CellText(column, row, worker.Buffers[c]);
        }
        // The row number passed on counts from 1, while row and the indexes in the result count
        // from 0.
        SolveRowCells(rows, run.Header, row + 1, worker.Notes, line);
        worker.Notes.clear();
    }
}

template <typename T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// The blocks' lines one after the other, their line numbers made the whole's.
void Gather(std::vector<TBlockResult>& blocks, bool both, TColumnsResult& result) {
    std::int64_t offset = 0;
    for (TBlockResult& block : blocks) {
        const std::int64_t shift = both ? offset : 0;
        for (std::int64_t& at : block.FailedLines)
            at += shift;
        for (std::int64_t& at : block.RelationLines)
            at += shift;
        Append(result.FailedLines, block.FailedLines);
        std::move(block.FailedStatuses.begin(), block.FailedStatuses.end(),
                  std::back_inserter(result.FailedStatuses));
        Append(result.RelationLines, block.RelationLines);
        Append(result.RelationElements, block.RelationElements);
        std::move(block.RelationTexts.begin(), block.RelationTexts.end(),
                  std::back_inserter(result.RelationTexts));
        if (both) {
            for (std::size_t k = 0; k < ElementCount; ++k)
                Append(result.Values[k], block.Values[k]);
            Append(result.Solution, block.Solution);
            Append(result.Row, block.Row);
            offset += static_cast<std::int64_t>(block.Row.size());
        }
        // Releases the block's memory as soon as it is copied, rather than holding every block
        // until the end.
        block = {};
    }
    if (both) result.Lines = static_cast<std::size_t>(offset);
}

} // namespace

TColumnWorker::TColumnWorker(const TCommandLine& line, const TResolutionType& type)
    : Rows(line, type) {}

// The longest texts, such as '-1.2345678901234567e-308', have 24 characters, so the buffer of 32
// always suffices and the error code is not needed.
std::string_view TypedNumber(double x, std::array<char, 32>& buffer) {
    if (std::isnan(x)) return {};
    // The bounds of Python's repr between fixed and exponent notation; a
    // double's shortest digits fall on the same side of them as the double.
    const double magnitude = std::fabs(x);
    // Zero is named apart because it lies below 1e-4 and would otherwise be written '0e+00'.
    const bool fixed = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                      fixed ? std::chars_format::fixed : std::chars_format::scientific);
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

// Zero, NaN and the infinities give false too; the caller then goes through their text. The sign
// plays no part.
bool ReadsBackExactly(double x) {
    const double magnitude = std::fabs(x);
    return magnitude >= 1e-4 && magnitude < 1e16;
}

TLineNumbers FieldNumbers(const TProblemRun& run, bool solved,
                          const std::array<double, ElementCount>& typed) {
    TLineNumbers numbers;
    const TProblem& p = run.Problem;
    const TResults& results = run.Case.Results;
    for (int k = 0; k < ElementCount; ++k) {
        const auto e = static_cast<std::size_t>(k);
        // Set first, so that every path below that finds no number leaves NaN.
        numbers.Values[e] = NotANumber;
        // An element that was not entered takes the solver's number directly. The others, and all
        // elements of a failed line, show what their field holds.
        if (solved && !p.Entered[e]) {
            numbers.Values[e] = results.Numbers[e];
            numbers.Relation[e] = results.IsRelation(k);
            continue;
        }
        // A number the entry rule took: the field shows it while it is
        // given, and is cleared when refused.
        if (!std::isnan(typed[e])) {
            if (p.Entered[e]) numbers.Values[e] = typed[e];
            continue;
        }
        TNumberBuffer buffer;
        const std::string_view text = FieldText(run, k, buffer);
        double value = 0;
        try {
            if (!text.empty() && ParseAngle(text, DegreeSign, value)) numbers.Values[e] = value;
        } catch (const std::exception&) {
            // A text kept after an overflow fault ('1E400') shows no number.
        }
    }
    return numbers;
}

// Without Both, a non-null into[k] must have room for rows doubles and receives element k; with
// Both, into is not used, since the number of lines is not known beforehand. stop may be null, and
// reused serves only the single-threaded route.
TColumnsResult SolveColumns(const TCommandLine& line, const TResolutionType& type,
                            const std::vector<TColumn>& columns, std::size_t rows,
                            const std::array<double*, ElementCount>& into,
                            const std::atomic<bool>* stop, TColumnWorker* reused) {
    TColumnsResult result;
    TColumnsRun run{columns, {}, line.Both, result};
    for (const TColumn& column : columns) {
        run.Header.Columns.push_back(column.Element);
        run.Header.Names.push_back(column.Name);
    }
    if (!line.Both) {
        result.Lines = rows;
        for (std::size_t k = 0; k < ElementCount; ++k) {
            result.Into[k] = into[k];
            if (!into[k]) {
                // Sized before its address is taken: the blocks write through that pointer, so the
                // vector must not grow afterwards. Rows skipped after a stop keep the 0 set here,
                // so Stopped has to be checked before the values are used.
                result.Values[k].resize(rows);
                result.Into[k] = result.Values[k].data();
            }
        }
    }
    // Rounded up: 2500 rows make 3 blocks, the last holding rows 2048 to 2499, and no rows make
    // none.
    const std::size_t count = (rows + BlockRows - 1) / BlockRows;
    std::vector<TBlockResult> blocks(count);
    std::atomic<bool> stopped{false};
    const auto solveBlock = [&](TColumnWorker& worker, std::size_t b) {
        // Tested between blocks only, so a block already begun is finished. Relaxed order is
        // enough because the flag guards no other data.
        if (stop && stop->load(std::memory_order_relaxed)) {
            stopped.store(true, std::memory_order_relaxed);
            return;
        }
        SolveBlock(run, worker, b * BlockRows, std::min(rows, (b + 1) * BlockRows), blocks[b]);
    };
    if (line.Jobs == 1 || count <= 1) {
        // Stays empty when the caller lends a worker, which saves building one for each call.
        std::optional<TColumnWorker> own;
        TColumnWorker& worker = reused ? *reused : own.emplace(line, type);
        for (std::size_t b = 0; b < count; ++b)
            solveBlock(worker, b);
    } else {
        tbb::task_arena arena(line.Jobs > 0 ? line.Jobs : tbb::this_task_arena::max_concurrency());
        arena.execute([&] {
            // Each thread builds its worker from line and type on its first call of local() and
            // keeps it for its later blocks.
            tbb::enumerable_thread_specific<TColumnWorker> workers(line, type);
            // TBB may still hand over several blocks in one range, hence the inner loop.
            tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count, 1),
                              [&](const tbb::blocked_range<std::size_t>& range) {
                                  TColumnWorker& worker = workers.local();
                                  for (std::size_t b = range.begin(); b < range.end(); ++b)
                                      solveBlock(worker, b);
                              });
        });
    }
    Gather(blocks, line.Both, result);
    result.Stopped = stopped.load();
    return result;
}

} // namespace kelmar

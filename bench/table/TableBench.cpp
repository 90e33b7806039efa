// The table mode's cost per row against the solver's own: RunScript on the
// rows' given elements alone (read beforehand), SolveRows on the same rows
// as text (entry rules, solve, output rules, writing the output line), and
// SolveColumns on them as columns of doubles (the Python module's rows), on
// one worker, in memory. The table is the file named by
// KELMAR_BENCH_TABLE (bench/table/make-tables writes one); its first
// KELMAR_BENCH_ROWS rows are used (default 200000).
#include "angletext/AngleText.h"
#include "cli/ColumnRows.h"
#include "cli/CommandLine.h"
#include "cli/TableHeader.h"
#include "cli/TableInput.h"
#include "cli/TableRows.h"
#include "problem/Problem.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TBenchTable {
    std::string Header;
    std::string Body; // whole lines
    std::size_t Rows = 0;
};

const TBenchTable& Table() {
    static const TBenchTable table = [] {
        TBenchTable t;
        const char* file = std::getenv("KELMAR_BENCH_TABLE");
        const char* rows = std::getenv("KELMAR_BENCH_ROWS");
        const std::size_t wanted = rows ? std::strtoull(rows, nullptr, 10) : 200'000;
        std::ifstream in(file ? file : "");
        if (!in || !std::getline(in, t.Header)) {
            std::cerr << "KELMAR_BENCH_TABLE must name a table (bench/table/make-tables)\n";
            std::exit(2);
        }
        std::string line;
        while (t.Rows < wanted && std::getline(in, line)) {
            t.Body += line + "\n";
            ++t.Rows;
        }
        return t;
    }();
    return table;
}

// The table's header as the table mode reads it, on the built-in type.
kelmar::TTableHeader Header(const TBenchTable& t) {
    kelmar::TTableHeader header;
    std::string error;
    kelmar::ReadTableHeader(t.Header, kelmar::BuiltInType(), false, header, error);
    return header;
}

// Each row's cells, split as the table mode splits them, to cellsRead.
template <typename TCellsRead>
void ForEachRow(const TBenchTable& t, TCellsRead cellsRead) {
    std::vector<std::string_view> cells;
    for (std::string_view body = t.Body; !body.empty();) {
        const std::size_t end = body.find('\n');
        kelmar::SplitCells(body.substr(0, end), cells);
        body.remove_prefix(end + 1);
        cellsRead(cells);
    }
}

struct TGiven {
    kelmar::TElementTable Elements{};
    std::string_view Script;
};

// The given elements of every row, read as the entry rule reads them (the
// built-in type: no complements, no signs).
std::vector<TGiven> GivenElements(const TBenchTable& t, const kelmar::TTableHeader& header) {
    std::vector<TGiven> given;
    ForEachRow(t, [&](const std::vector<std::string_view>& cells) {
        TGiven g;
        int mask = 0;
        for (std::size_t i = 0; i < cells.size() && i < header.Columns.size(); ++i) {
            const int k = header.Columns[i];
            if (k < 0 || cells[i].empty()) continue;
            kelmar::ParseAngle(cells[i], kelmar::DegreeSign,
                               g.Elements[static_cast<std::size_t>(k)].Value);
            mask |= 1 << k;
        }
        g.Script = kelmar::CaseScript(mask);
        given.push_back(g);
    });
    return given;
}

// Each column's cells as doubles, NaN for an empty cell, as the Python
// module holds a table.
std::vector<std::vector<double>> ColumnValues(const TBenchTable& t,
                                              const kelmar::TTableHeader& header) {
    std::vector<std::vector<double>> values(header.Columns.size());
    ForEachRow(t, [&](const std::vector<std::string_view>& cells) {
        for (std::size_t i = 0; i < header.Columns.size(); ++i) {
            double x = std::numeric_limits<double>::quiet_NaN();
            if (i < cells.size() && !cells[i].empty())
                kelmar::ParseAngle(cells[i], kelmar::DegreeSign, x);
            values[i].push_back(x);
        }
    });
    return values;
}

// The element columns of values from row first on, as SolveColumns takes them.
std::vector<kelmar::TColumn> NumberColumns(const kelmar::TTableHeader& header,
                                           const std::vector<std::vector<double>>& values,
                                           std::size_t first) {
    std::vector<kelmar::TColumn> columns;
    for (std::size_t i = 0; i < header.Columns.size(); ++i)
        if (header.Columns[i] >= 0) {
            kelmar::TColumn column;
            column.Element = header.Columns[i];
            column.Name = header.Names[i];
            column.Numbers = values[i].data() + first;
            columns.push_back(std::move(column));
        }
    return columns;
}

// The table's lines in the table mode's blocks of whole lines
// (TableBlockBytes), with the index of each block's first row.
struct TRowBlock {
    std::string_view Text;
    std::size_t First = 0, Rows = 0;
};

std::vector<TRowBlock> RowBlocks(const TBenchTable& t) {
    std::vector<TRowBlock> blocks;
    std::size_t first = 0;
    for (std::string_view body = t.Body; !body.empty();) {
        std::size_t cut = body.size();
        if (cut > kelmar::TableBlockBytes) cut = body.rfind('\n', kelmar::TableBlockBytes) + 1;
        const std::string_view text = body.substr(0, cut);
        const auto rows = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        blocks.push_back({text, first, rows});
        first += rows;
        body.remove_prefix(cut);
    }
    return blocks;
}

// RunScript on rows [first, end) of given, each on a copy of its givens.
void RunScripts(const std::vector<TGiven>& given, std::size_t first, std::size_t end) {
    for (std::size_t r = first; r < end; ++r) {
        kelmar::TElementTable e = given[r].Elements;
        benchmark::DoNotOptimize(e);
        benchmark::DoNotOptimize(kelmar::RunScript(given[r].Script, e));
        benchmark::DoNotOptimize(e);
    }
}

// One block's lines through the table mode's rows, into out's reused text.
void SolveBlockRows(kelmar::TRowWorker& worker, const kelmar::TTableHeader& header,
                    const TRowBlock& block, kelmar::TRowsOutput& out) {
    out.Text.clear();
    out.Notes.clear();
    kelmar::SolveRows(worker, header, block.Text, 2, out);
    benchmark::DoNotOptimize(out.Text.data());
}

kelmar::TCommandLine OneThreadLine() {
    kelmar::TCommandLine line;
    line.Table = true;
    line.Jobs = 1;
    return line;
}

void BM_RunScript(benchmark::State& state) {
    const std::vector<TGiven> given = GivenElements(Table(), Header(Table()));
    for (auto _ : state)
        RunScripts(given, 0, given.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * given.size()));
}

// In blocks of whole lines, each block's output in the one buffer, as
// kelmar-solve --table --jobs 1 goes (a single output text of the whole
// table would count the kernel's first touch of its pages).
void BM_SolveRows(benchmark::State& state) {
    const TBenchTable& t = Table();
    const kelmar::TTableHeader header = Header(t);
    const std::vector<TRowBlock> blocks = RowBlocks(t);
    kelmar::TRowWorker worker(OneThreadLine(), kelmar::BuiltInType());
    kelmar::TRowsOutput out;
    for (auto _ : state)
        for (const TRowBlock& block : blocks)
            SolveBlockRows(worker, header, block, out);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * t.Rows));
}

// The same rows as columns of doubles, as the Python module holds them, on
// one thread: typed, solved and read back as numbers (cli/ColumnRows.h).
void BM_SolveColumns(benchmark::State& state) {
    const TBenchTable& t = Table();
    const kelmar::TTableHeader header = Header(t);
    const std::vector<std::vector<double>> values = ColumnValues(t, header);
    const std::vector<kelmar::TColumn> columns = NumberColumns(header, values, 0);
    for (auto _ : state) {
        kelmar::TColumnsResult result =
            kelmar::SolveColumns(OneThreadLine(), kelmar::BuiltInType(), columns, t.Rows);
        benchmark::DoNotOptimize(result.Values[0].data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * t.Rows));
}

// This thread's processor time, in ns: a neighbour's hold on the core is
// not counted.
double ThreadClock() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// The three routes block by block in turn (the table mode's 64 KB blocks of
// text), each block's time added to its route's: a change of the machine's
// speed falls on all three alike, so their ratios hold where the separate
// benchmarks', minutes apart, drift. Counters: ns per row of each route.
void BM_Interleaved(benchmark::State& state) {
    const TBenchTable& t = Table();
    const kelmar::TTableHeader header = Header(t);
    const std::vector<TGiven> given = GivenElements(t, header);
    const std::vector<TRowBlock> blocks = RowBlocks(t);
    const std::vector<std::vector<double>> values = ColumnValues(t, header);
    const kelmar::TCommandLine line = OneThreadLine();
    kelmar::TRowWorker worker(line, kelmar::BuiltInType());
    kelmar::TRowsOutput out;
    double runScript = 0, solveRows = 0, solveColumns = 0;
    for (auto _ : state)
        for (const TRowBlock& block : blocks) {
            const double start = ThreadClock();
            RunScripts(given, block.First, block.First + block.Rows);
            const double solved = ThreadClock();
            SolveBlockRows(worker, header, block, out);
            const double rowsDone = ThreadClock();
            kelmar::TColumnsResult result =
                kelmar::SolveColumns(line, kelmar::BuiltInType(),
                                     NumberColumns(header, values, block.First), block.Rows);
            benchmark::DoNotOptimize(result.Values[0].data());
            const double columnsDone = ThreadClock();
            runScript += solved - start;
            solveRows += rowsDone - solved;
            solveColumns += columnsDone - rowsDone;
        }
    const double rows = static_cast<double>(state.iterations()) * static_cast<double>(t.Rows);
    state.counters["RunScript_ns"] = runScript / rows;
    state.counters["SolveRows_ns"] = solveRows / rows;
    state.counters["SolveColumns_ns"] = solveColumns / rows;
}

BENCHMARK(BM_RunScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Interleaved)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

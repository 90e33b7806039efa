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

struct TGiven {
    kelmar::TElementTable Elements{};
    std::string_view Script;
};

// The given elements of every row, read as the entry rule reads them (the
// built-in type: no complements, no signs).
std::vector<TGiven> GivenElements(const TBenchTable& t) {
    kelmar::TTableHeader header;
    std::string error;
    kelmar::ReadTableHeader(t.Header, kelmar::BuiltInType(), false, header, error);
    std::vector<TGiven> given;
    std::vector<std::string_view> cells;
    std::string_view body = t.Body;
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        kelmar::SplitCells(body.substr(0, end), cells);
        body.remove_prefix(end + 1);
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
    }
    return given;
}

void BM_RunScript(benchmark::State& state) {
    const std::vector<TGiven> given = GivenElements(Table());
    for (auto _ : state)
        for (const TGiven& g : given) {
            kelmar::TElementTable t = g.Elements;
            benchmark::DoNotOptimize(t);
            benchmark::DoNotOptimize(kelmar::RunScript(g.Script, t));
            benchmark::DoNotOptimize(t);
        }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * given.size()));
}

void BM_SolveRows(benchmark::State& state) {
    const TBenchTable& t = Table();
    kelmar::TCommandLine line;
    line.Table = true;
    const kelmar::TResolutionType type = kelmar::BuiltInType();
    kelmar::TTableHeader header;
    std::string error;
    kelmar::ReadTableHeader(t.Header, type, false, header, error);
    // In blocks of whole lines, each block's output in the one buffer, as
    // kelmar-solve --table --jobs 1 goes (a single output text of the whole
    // table would count the kernel's first touch of its pages).
    std::vector<std::string_view> blocks;
    for (std::string_view body = t.Body; !body.empty();) {
        std::size_t cut = body.size();
        if (cut > kelmar::TableBlockBytes) cut = body.rfind('\n', kelmar::TableBlockBytes) + 1;
        blocks.push_back(body.substr(0, cut));
        body.remove_prefix(cut);
    }
    kelmar::TRowWorker worker(line, type);
    kelmar::TRowsOutput out;
    for (auto _ : state)
        for (const std::string_view block : blocks) {
            out.Text.clear();
            out.Notes.clear();
            kelmar::SolveRows(worker, header, block, 2, out);
            benchmark::DoNotOptimize(out.Text.data());
        }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * t.Rows));
}

// Each column's cells as doubles, NaN for an empty cell, as the Python
// module holds a table.
std::vector<std::vector<double>> ColumnValues(const TBenchTable& t,
                                              const kelmar::TTableHeader& header) {
    std::vector<std::vector<double>> values(header.Columns.size());
    std::vector<std::string_view> cells;
    std::string_view body = t.Body;
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        kelmar::SplitCells(body.substr(0, end), cells);
        body.remove_prefix(end + 1);
        for (std::size_t i = 0; i < header.Columns.size(); ++i) {
            double x = std::numeric_limits<double>::quiet_NaN();
            if (i < cells.size() && !cells[i].empty())
                kelmar::ParseAngle(cells[i], kelmar::DegreeSign, x);
            values[i].push_back(x);
        }
    }
    return values;
}

// The same rows as columns of doubles, as the Python module holds them, on
// one thread: typed, solved and read back as numbers (cli/ColumnRows.h).
void BM_SolveColumns(benchmark::State& state) {
    const TBenchTable& t = Table();
    kelmar::TTableHeader header;
    std::string error;
    kelmar::ReadTableHeader(t.Header, kelmar::BuiltInType(), false, header, error);
    const std::vector<std::vector<double>> values = ColumnValues(t, header);
    std::vector<kelmar::TColumn> columns;
    for (std::size_t i = 0; i < header.Columns.size(); ++i)
        if (header.Columns[i] >= 0) {
            kelmar::TColumn column;
            column.Element = header.Columns[i];
            column.Name = header.Names[i];
            column.Numbers = values[i].data();
            columns.push_back(std::move(column));
        }
    kelmar::TCommandLine line;
    line.Jobs = 1;
    for (auto _ : state) {
        kelmar::TColumnsResult result =
            kelmar::SolveColumns(line, kelmar::BuiltInType(), columns, t.Rows);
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
    const kelmar::TResolutionType type = kelmar::BuiltInType();
    kelmar::TTableHeader header;
    std::string error;
    kelmar::ReadTableHeader(t.Header, type, false, header, error);
    const std::vector<TGiven> given = GivenElements(t);

    struct TRowBlock {
        std::string_view Text;
        std::size_t First = 0, Rows = 0;
    };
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

    const std::vector<std::vector<double>> values = ColumnValues(t, header);
    kelmar::TCommandLine line;
    line.Table = true;
    line.Jobs = 1;
    kelmar::TRowWorker worker(line, type);
    kelmar::TRowsOutput out;
    std::vector<kelmar::TColumn> columns;
    double runScript = 0, solveRows = 0, solveColumns = 0;
    for (auto _ : state)
        for (const TRowBlock& block : blocks) {
            const double start = ThreadClock();
            for (std::size_t r = block.First; r < block.First + block.Rows; ++r) {
                kelmar::TElementTable e = given[r].Elements;
                benchmark::DoNotOptimize(e);
                benchmark::DoNotOptimize(kelmar::RunScript(given[r].Script, e));
                benchmark::DoNotOptimize(e);
            }
            const double solved = ThreadClock();
            out.Text.clear();
            out.Notes.clear();
            kelmar::SolveRows(worker, header, block.Text, 2, out);
            benchmark::DoNotOptimize(out.Text.data());
            const double rowsDone = ThreadClock();
            columns.clear();
            for (std::size_t i = 0; i < header.Columns.size(); ++i)
                if (header.Columns[i] >= 0) {
                    kelmar::TColumn column;
                    column.Element = header.Columns[i];
                    column.Name = header.Names[i];
                    column.Numbers = values[i].data() + block.First;
                    columns.push_back(std::move(column));
                }
            kelmar::TColumnsResult result = kelmar::SolveColumns(line, type, columns, block.Rows);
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

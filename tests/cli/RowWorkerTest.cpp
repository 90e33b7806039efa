// The row worker that the table mode and the Python module reuse from row to
// row (it keeps its strings' storage and one entry outcome, and restores the
// installed problem member by member): every row comes out as it does on a
// worker of its own.
#include "cli/TableHeader.h"
#include "cli/TableRows.h"
#include "restypes/ResolutionType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmar {
namespace {

// A type with complements and signed angles, so that rows change the sign
// mode (the first angle entered fixes the orientation) and refuse texts for
// their sign or range.
TResolutionType SignedType() {
    TResolutionType t;
    t.Title = "Essai";
    t.Labels = {"p", "q", "r", "P", "Q", "R"};
    t.Complement = {false, true, false, false, false, true};
    t.AngleSign = {1, -1, 1};
    t.SignMode = 1;
    return t;
}

// The output lines of a row: each as "p|q|r|P|Q|R|solution|status".
std::vector<std::string> RowLines(TRowWorker& worker, const TTableHeader& header,
                                  std::string_view row, std::string& notes) {
    SplitCells(row, worker.Cells);
    std::vector<std::string> lines;
    SolveRowCells(worker, header, 7, notes,
                  [&lines](const TProblemRun* run, int solution, std::string_view status) {
                      std::string line;
                      TNumberBuffer buffer;
                      for (int k = 0; run && k < ElementCount; ++k)
                          line += std::string(FieldText(*run, k, buffer)) + "|";
                      lines.push_back(line + std::to_string(solution) + "|" + std::string(status));
                  });
    return lines;
}

TEST(RowWorker, EachRowAsOnAWorkerOfItsOwn) {
    const std::vector<std::string> rows = {
        "40\t40\t\t30\t\t",        // ambiguous (q as its complement 50)
        "40\t\t\t-30\t50\t",       // the first angle negative: the orientation flips
        "40\t\t\t30\t-50\t",       // P positive, then Q against the orientation
        "1,5\t40\t\t30\t\t",       // a refused cell leaves too few
        "200\t40\t\t30\t\t10",     // out of range, then three others
        "90\t0\t\t90\t\t",         // q = 90 − 0 = 90: relations
        "45°30°15\t50\t60\t\t\t",  // three sides, degrees minutes seconds
        "1E400\t40\t\t30\t\t",     // a fault while entering
        "20\t30\t\t170\t\t",       // no solution
        "40\t40\t\t30\t\t\textra", // a wrong number of fields
        "10.123456789012\t45\t\t\t\t120",
    };
    const TResolutionType type = SignedType();
    for (const bool both : {false, true}) {
        SCOPED_TRACE(both ? "both" : "one");
        TCommandLine line;
        line.Both = both;
        line.Refusals = true;
        line.Answers = {false, true};
        TTableHeader header;
        std::string error;
        ASSERT_TRUE(ReadTableHeader("p\tq\tr\tP\tQ\tR", type, both, header, error)) << error;
        TRowWorker reused(line, type);
        // Twice through, so that every row follows every other kind of row.
        for (int pass = 0; pass < 2; ++pass)
            for (const std::string& row : rows) {
                SCOPED_TRACE(row);
                TRowWorker fresh(line, type);
                std::string freshNotes, reusedNotes;
                const std::vector<std::string> expected = RowLines(fresh, header, row, freshNotes);
                EXPECT_EQ(RowLines(reused, header, row, reusedNotes), expected);
                EXPECT_EQ(reusedNotes, freshNotes);
            }
    }
}

// The cells of a line, cut at each tab, on lines of every length across the
// splitter's sixteen-character chunks and with tabs anywhere (at a chunk's
// first and last character, side by side, at both ends); and the first line
// of a text with line feeds among the tabs, its end found in the same pass.
// Each text is held in a buffer of its own size, so that a read past its end
// shows under ASan.
TEST(RowWorker, CellsCutAtEveryTab) {
    const auto byFind = [](std::string_view line) {
        std::vector<std::string> cells;
        for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos;
             line.remove_prefix(tab + 1))
            cells.emplace_back(line.substr(0, tab));
        cells.emplace_back(line);
        return cells;
    };
    unsigned seed = 7;
    for (std::size_t length = 0; length <= 50; ++length)
        for (int variant = 0; variant < 40; ++variant) {
            std::vector<char> line(length);
            for (char& c : line) {
                seed = seed * 1103515245u + 12345u;
                const unsigned pick = (seed >> 16) % 8;
                c = pick < static_cast<unsigned>(variant % 5) ? '\t'
                                                              : static_cast<char>('0' + pick);
            }
            const std::string_view text(line.data(), line.size());
            SCOPED_TRACE("length " + std::to_string(length) + ", variant " +
                         std::to_string(variant));
            std::vector<std::string_view> cells;
            SplitCells(text, cells);
            EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.end()), byFind(text));
            // Some of the characters made line feeds, none for a fifth of the texts.
            for (std::size_t i = 0; variant % 5 != 0 && i < line.size(); ++i)
                if (line[i] == '1' + variant % 3) line[i] = '\n';
            const std::size_t end = text.find('\n');
            EXPECT_EQ(SplitFirstLine(text, cells), end);
            EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.end()),
                      byFind(text.substr(0, end)));
        }
}

// The output line carries a passed-through cell and the status exactly, at
// every length the line's short copies treat apart (0 to 3, 4 to 7, 8 to 15,
// 16 to 32, longer).
TEST(RowWorker, PassedThroughCellsOfEveryLength) {
    TTableHeader header;
    std::string error;
    ASSERT_TRUE(ReadTableHeader("id\ta\tb\tC", BuiltInType(), false, header, error)) << error;
    TRowWorker worker(TCommandLine(), BuiltInType());
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string id;
        for (std::size_t i = 0; i < length; ++i)
            id.push_back(static_cast<char>('a' + i % 26));
        TRowsOutput out;
        SolveRows(worker, header, id + "\t60\t50\t70\n" + id + "\t60\t50\t\n", 2, out);
        EXPECT_EQ(out.Text,
                  id + "\t60\t50\t56.7498966177908\t76.6829238302966\t59.4027620490696\t70\tok\n" +
                      id + "\t60\t50\t\t\t\t\tIl faut 3 paramètres\n")
            << "length " << length;
    }
}

} // namespace
} // namespace kelmar

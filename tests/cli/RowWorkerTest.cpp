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

} // namespace
} // namespace kelmar

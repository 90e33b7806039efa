// Columns of values in memory (the Python module's rows): numbers typed as
// their shortest text, and each line the numbers its fields show, the same
// on one thread and on several (also under the sanitizers, where the module
// itself is not built).
#include "cli/ColumnRows.h"
#include "angletext/AngleText.h"
#include "problem/Problem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kelmar {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(ColumnRows, NumbersTypedAsTheirShortestText) {
    const struct {
        double X;
        const char* Typed;
    } cases[] = {
        {0.1, "0.1"},
        {40, "40"},
        {-30.5, "-30.5"},
        {1e-4, "0.0001"},
        {9.99e-5, "9.99e-05"},
        {1e-5, "1e-05"},
        {1e16, "1e+16"},
        {2.5e15, "2500000000000000"}, // the fixed notation's bound taken as 1e15
        {123456789012345.6, "123456789012345.6"},
        {-0.0, "-0"},
        {NaN, ""},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) {
        std::array<char, 32> buffer{};
        const std::string_view typed = TypedNumber(c.X, buffer);
        EXPECT_EQ(typed, c.Typed) << c.X;
        double back = 0;
        if (std::isfinite(c.X)) {
            ASSERT_TRUE(ParseAngle(typed, DegreeSign, back)) << typed;
            EXPECT_EQ(back, c.X) << typed;
        }
    }
}

// The entry rule takes these numbers without reading their text: the text
// must read back as the very number, over every magnitude and digit count.
TEST(ColumnRows, NumbersTakenUnreadReadBackExactly) {
    std::mt19937_64 random(20261220);
    std::uniform_real_distribution<double> exponent(-4, 16), unit(0, 1);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        double x = std::pow(10.0, exponent(random)) * (unit(random) < 0.5 ? -1 : 1);
        if (i % 4 == 0) x = std::round(x * 1e6) / 1e6; // few digits, as typed by hand
        if (i % 4 == 1) x = 90 - unit(random) * 180;   // a complement's rounding
        if (!ReadsBackExactly(x)) continue;
        std::array<char, 32> buffer{};
        const std::string_view typed = TypedNumber(x, buffer);
        double back = 0;
        ASSERT_TRUE(ParseAngle(typed, DegreeSign, back)) << typed;
        ASSERT_EQ(back, x) << typed;
        ++checked;
    }
    EXPECT_GT(checked, 190000);
    for (const double x : {0.0, -0.0, 9.99e-5, 1e16, NaN})
        EXPECT_FALSE(ReadsBackExactly(x)) << x;
}

std::vector<TColumn> Columns(const std::vector<double>& a, const std::vector<double>& b,
                             const std::vector<double>& A) {
    std::vector<TColumn> columns(3);
    const std::vector<double>* values[] = {&a, &b, &A};
    for (int i = 0; i < 3; ++i) {
        columns[static_cast<std::size_t>(i)].Element = i == 2 ? 3 : i;
        columns[static_cast<std::size_t>(i)].Name = i == 2 ? "A" : (i == 0 ? "a" : "b");
        columns[static_cast<std::size_t>(i)].Numbers = values[i]->data();
    }
    return columns;
}

bool SameBits(double x, double y) {
    return std::memcmp(&x, &y, sizeof x) == 0 || (std::isnan(x) && std::isnan(y));
}

// Rows of the ambiguous case, of no solution, of too few elements and of
// relations, over several blocks.
TEST(ColumnRows, LinesAsTheFieldsShowThemOnAnyNumberOfThreads) {
    std::vector<double> a, b, A;
    for (int i = 0; i < 3000; ++i) {
        const double rows[][3] = {{40, 50, 30}, {10, 20, 170}, {40, NaN, 30}, {90, 90, 90}};
        a.push_back(rows[i % 4][0]);
        b.push_back(rows[i % 4][1]);
        A.push_back(rows[i % 4][2]);
    }
    const std::vector<TColumn> columns = Columns(a, b, A);
    for (const bool both : {false, true}) {
        TCommandLine line;
        line.Both = both;
        line.Answers = {false};
        line.Jobs = 1;
        const TColumnsResult one = SolveColumns(line, BuiltInType(), columns, a.size());
        line.Jobs = 3;
        const TColumnsResult three = SolveColumns(line, BuiltInType(), columns, a.size());
        ASSERT_EQ(one.Lines, both ? 3750U : 3000U);
        ASSERT_EQ(three.Lines, one.Lines);
        for (std::size_t k = 0; k < ElementCount; ++k)
            for (std::size_t i = 0; i < one.Lines; ++i)
                ASSERT_TRUE(SameBits(one.Values[k][i], three.Values[k][i])) << k << ' ' << i;
        EXPECT_EQ(one.FailedLines, three.FailedLines);
        EXPECT_EQ(one.FailedStatuses, three.FailedStatuses);
        EXPECT_EQ(one.RelationLines, three.RelationLines);
        EXPECT_EQ(one.RelationTexts, three.RelationTexts);
        EXPECT_EQ(one.Row, three.Row);
        EXPECT_EQ(one.Solution, three.Solution);

        // The first four rows: the ambiguous case (two lines with both),
        // no solution, too few elements, relations for c and C.
        const std::size_t last = both ? 4 : 3;
        EXPECT_EQ(FormatNumber(one.Values[2][0]), both ? "79.8791673380673" : "11.9302072086094");
        if (both) {
            EXPECT_EQ(FormatNumber(one.Values[2][1]), "11.9302072086094");
            EXPECT_EQ(one.Solution[0], 1);
            EXPECT_EQ(one.Solution[1], 2);
            EXPECT_EQ(one.Row[1], 0);
        }
        EXPECT_EQ(one.FailedLines[0], static_cast<std::int64_t>(last - 2));
        EXPECT_EQ(one.FailedStatuses[0], "Pas de solution");
        EXPECT_EQ(one.FailedStatuses[1], "Il faut 3 paramètres");
        EXPECT_TRUE(std::isnan(one.Values[1][last - 1])); // b not given
        EXPECT_EQ(one.Values[0][last - 1], 40);           // a typed: shown as typed
        EXPECT_EQ(one.RelationLines[0], static_cast<std::int64_t>(last));
        EXPECT_EQ(one.RelationElements[0], 2);
        EXPECT_EQ(one.RelationTexts[0], "= C");
        EXPECT_TRUE(std::isnan(one.Values[2][last]));
    }
}

// A stop already set (Ctrl-C in the module): no block starts, on one thread
// or several, and the result says so; unset, every row is solved.
TEST(ColumnRows, StopFlagEndsTheCallBeforeTheNextBlock) {
    const std::vector<double> a(3000, 40), b(3000, 50), A(3000, 30);
    const std::vector<TColumn> columns = Columns(a, b, A);
    TCommandLine line;
    line.Answers = {false};
    for (const int jobs : {1, 3}) {
        line.Jobs = jobs;
        const std::atomic<bool> stop{true}, go{false};
        const TColumnsResult stopped =
            SolveColumns(line, BuiltInType(), columns, a.size(), {}, &stop);
        EXPECT_TRUE(stopped.Stopped);
        EXPECT_EQ(stopped.Values[2][a.size() - 1], 0); // left unfilled
        const TColumnsResult whole = SolveColumns(line, BuiltInType(), columns, a.size(), {}, &go);
        EXPECT_FALSE(whole.Stopped);
        EXPECT_EQ(FormatNumber(whole.Values[2][a.size() - 1]), "11.9302072086094");
    }
}

// A number the entry rule takes unread is still refused by its text, and
// the sign and complement rules run on it as on a text read.
TEST(ColumnRows, NumbersTakenUnreadAreRefusedAndShownByTheirText) {
    const std::vector<double> a = {200.25, 40}, b = {50, 50}, A = {30, 30.000000000000004};
    TCommandLine line;
    line.Jobs = 1;
    line.Answers = {false};
    const TColumnsResult result = SolveColumns(line, BuiltInType(), Columns(a, b, A), a.size());
    ASSERT_EQ(result.FailedLines.size(), 1U);
    EXPECT_EQ(result.FailedStatuses[0].find("a « 200.25 » hors limites"), 0U)
        << result.FailedStatuses[0];
    // The refused number's field is cleared, the others show what was typed.
    EXPECT_TRUE(std::isnan(result.Values[0][0]));
    EXPECT_EQ(result.Values[1][0], 50);
    EXPECT_EQ(result.Values[3][0], 30);
    EXPECT_EQ(result.Values[3][1], 30.000000000000004);
    EXPECT_EQ(FormatNumber(result.Values[2][1]), "11.9302072086094");
}

} // namespace
} // namespace kelmar

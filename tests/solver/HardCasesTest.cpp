// The solver on generated hard problems and on the rows that once went
// wrong, against the exact oracle (HardCaseCheck.h says what passes). Each
// category runs in three shards, so that ctest runs them side by side.
#include "tests/solver/HardCases.h"
#include "tests/UnderSanitizer.h"
#include "tests/solver/HardCaseCheck.h"
#include "tests/solver/HardCaseSeed.h"

#include "solver/Scripts.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace kelmar::test {
namespace {

#ifdef KELMAR_UNDER_SANITIZER
constexpr int PerCategory = 1500;
#else
constexpr int PerCategory = 15000; // 10 categories: 150000 problems
#endif
constexpr int Shards = 3;
constexpr int ReportedFailures = 20;

struct TShard {
    int Category;
    int Shard;
};

void PrintTo(const TShard& s, std::ostream* os) {
    *os << HardCategoryNames[s.Category] << " shard " << s.Shard;
}

class HardCases : public testing::TestWithParam<TShard> {};

TEST_P(HardCases, AgainstTheOracle) {
    const auto [category, shard] = GetParam();
    const std::string_view name = HardCategoryNames[category];
    TTally tally;
    // Problem n has mask n mod 20 and is number n / 20 of that mask's sequence.
    for (int n = shard; n < PerCategory; n += Shards) {
        const int mask = ThreeElementMasks[n % ThreeElementMasks.size()];
        const THardProblem p =
            HardProblem(static_cast<THardCategory>(category), mask, HardCaseSeed,
                        static_cast<std::uint64_t>(n / ThreeElementMasks.size()));
        const TCheck c = CheckProblem(mask, p.Elements);
        tally.Add(c);
        if (!c.Pass && tally.Failures() <= ReportedFailures)
            ADD_FAILURE() << name << ' ' << n / ThreeElementMasks.size() << '\t'
                          << DescribeCheck(mask, p.Elements, c);
    }
    RecordProperty("problems", tally.Problems);
    RecordProperty("failures", tally.Failures());
    RecordProperty("worst_error_degrees", std::to_string(tally.WorstAbs));
    RecordProperty("worst_relative_error_below_1", std::to_string(tally.WorstRel));
    RecordProperty("worst_fit_units", std::to_string(tally.WorstFit));
    std::cout << tally.Line(name) << '\n';
    EXPECT_EQ(tally.Failures(), 0)
        << "kelmar-hardcase-report --category " << name << " lists them all";
}

std::vector<TShard> AllShards() {
    std::vector<TShard> all;
    for (int c = 0; c < HardCategoryCount; ++c)
        for (int s = 0; s < Shards; ++s)
            all.push_back({c, s});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Generated, HardCases, testing::ValuesIn(AllShards()),
                         [](const testing::TestParamInfo<TShard>& info) {
                             return std::string(HardCategoryNames[info.param.Category]) + "_" +
                                    std::to_string(info.param.Shard);
                         });

constexpr double X = 0; // not given

struct TRow {
    std::string Name;
    TSix Given;                    // X for the sought elements
    double Within = SoundAccuracy; // degrees: the bound on a sought element of 1° and more
};

void PrintTo(const TRow& row, std::ostream* os) {
    *os << row.Name;
}

class HardRows : public testing::TestWithParam<TRow> {};

TEST_P(HardRows, AgainstTheOracle) {
    const TRow& row = GetParam();
    const int mask = MaskOf(row.Given, X);
    const TCheck c = CheckProblem(mask, row.Given);
    EXPECT_TRUE(c.Pass) << DescribeCheck(mask, row.Given, c);
    EXPECT_LE(c.AbsError, row.Within) << DescribeCheck(mask, row.Given, c);
}

// The exact answers are in ExactTriangleTest.cpp.
INSTANTIATE_TEST_SUITE_P(
    Rows, HardRows,
    testing::Values(
        TRow{"LuneAngles", {X, 120, X, X, 179.8, 0.1999}},
        TRow{"LuneAnglesThinner", {X, 60, X, X, 179.9, 0.0999}},
        TRow{"NeedleIncluded1e7", {27, X, 72, X, 1e-7, X}},
        TRow{"NeedleIncluded1e9", {27, X, 72, X, 1e-9, X}},
        TRow{"NeedleIncluded1e15", {27, X, 72, X, 1e-15, X}},
        TRow{"QuadrantTinySide", {90, X, 1e-10, X, 23, X}},
        TRow{"ThinAngleDetermined", {X, 128, 45.4, 1e-6, X, X}},
        TRow{"TinyEquilateral", {0.001, 0.001, 0.001, X, X, X}},
        // The supplements of two given angles a few units
        // apart rounded to one double: one triangle of two.
        TRow{"AnglesWhoseSupplementsRoundTogether",
             {X, 21.993668807040883, X, 6.51322, 6.513219999999992, X}},
        TRow{"AnglesWhoseSupplementsRoundTogetherAC",
             {14.7674740601, X, X, 5.34224, X, 5.342240000000004}},
        TRow{"AnglesWhoseSupplementsRoundTogetherAB",
             {80.58129415523156, X, X, 4.31901354538839, 4.319013545388398, X}},
        // Small given angles near the double root: the
        // rounded supplements moved the roots by 1e-9°.
        TRow{"SmallAnglesNearDoubleRootBC",
             {X, 37.333664579554195, X, X, 1.0118295696916444, 1.6685794590619976}},
        TRow{"SmallAnglesNearDoubleRootAB",
             {X, 46.99645255469905, X, 1.552469416187682, 1.13527474813377, X}},
        TRow{"SmallAnglesNearDoubleRootAAB",
             {46.87972243092249, X, X, 1.0917499478875259, 1.4957893819580022, X}},
        // Subnormal sides halved inexactly: 70.5° for 60°,
        // and relations where every angle is fixed.
        TRow{"SubnormalEquilateral", {1.5e-323, 1.5e-323, 1.5e-323, X, X, X}},
        TRow{"SubnormalEquilateralLarger", {1e-315, 1e-315, 1e-315, X, X, X}},
        TRow{"SubnormalScalene", {1e-322, 5.9e-322, 6.8e-322, X, X, X}},
        // A small given angle kept on the classical formulas
        // (the ordinary range's low end taken as 0.1°)
        // moved a by 5e-11 of itself.
        TRow{"SmallSideTwoAngles", {X, X, 0.334459, 2.7917491, 170.6299836, X}},
        // Sides 0.03° from supplementary left to the
        // classical roots (the cut-off taken as 2^-13)
        // moved a by 6e-12°.
        TRow{"NearlySupplementarySides", {X, 45.03075173, 135, X, X, 169.1280235}, 1e-12}),
    [](const testing::TestParamInfo<TRow>& info) { return info.param.Name; });

// Every mask with its three givens 90: the octant, or an element left open
// (a = b = A = 90 and its relabelled and polar forms), which is shown as a
// relation; 90 is exactly 90.
TEST(HardRows, AllGivensRight) {
    for (int mask : ThreeElementMasks) {
        TSix given{};
        for (int k = 0; k < ElementCount; ++k)
            if ((mask >> k) & 1) given[k] = 90;
        const TCheck c = CheckProblem(mask, given);
        EXPECT_TRUE(c.Pass) << DescribeCheck(mask, given, c);
    }
}

} // namespace
} // namespace kelmar::test

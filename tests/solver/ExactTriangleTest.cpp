// The oracle itself: the triangles of the solver's reference cases, exact
// special values, the problems at the edges whose answers are known in
// closed form, and random triangles found again through every mask.
#include "tests/solver/ExactTriangle.h"
#include "tests/solver/Conditioning.h"
#include "tests/solver/SplitMix64.h"
#include "tests/solver/UnitSphereOracle.h"

#include "solver/Scripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kelmar::test {
namespace {

constexpr double X = -1; // not given / no expectation

struct TOracleCase {
    std::string Name;
    TSix Given; // X for the sought elements
    TExactKind Kind;
    std::vector<TSix> Expected; // the solutions in order, X where not checked
    double Tolerance;           // degrees
};

void PrintTo(const TOracleCase& c, std::ostream* os) {
    *os << c.Name;
}

class ExactTriangleCases : public testing::TestWithParam<TOracleCase> {};

TEST_P(ExactTriangleCases, Answer) {
    const TOracleCase& c = GetParam();
    const TExactAnswer a = ExactAnswer(MaskOf(c.Given, X), c.Given);
    ASSERT_EQ(a.Kind, c.Kind);
    ASSERT_EQ(a.Count, static_cast<int>(c.Expected.size()));
    for (std::size_t i = 0; i < c.Expected.size(); ++i)
        for (int k = 0; k < ElementCount; ++k) {
            if (c.Given[k] != X) {
                EXPECT_EQ(a.Solution[i][k], c.Given[k]) << "given " << k;
            } else if (c.Expected[i][k] != X) {
                EXPECT_NEAR(static_cast<double>(a.Solution[i][k]), c.Expected[i][k], c.Tolerance)
                    << "solution " << i << " element " << ElementLetters[k];
            }
        }
}

const TExactKind Solved = TExactKind::Solved, None = TExactKind::NoSolution,
                 Open = TExactKind::Undetermined;

INSTANTIATE_TEST_SUITE_P(
    Reference, ExactTriangleCases,
    testing::Values(
        TOracleCase{"TwoSidesIncluded",
                    {60, 50, X, X, X, 70},
                    Solved,
                    {{X, X, 56.749897, 76.682924, 59.402762, X}},
                    1e-6},
        TOracleCase{"AmbiguousTwoLongerFirst",
                    {40, 50, X, 30, X, X},
                    Solved,
                    {{X, X, 79.879167, X, 36.575162, 130.025537},
                     {X, X, 11.930207, X, 143.424838, 9.253314}},
                    1e-6},
        TOracleCase{"EqualSidesOneRoot",
                    {40, 40, X, 30, X, X},
                    Solved,
                    {{X, X, 72.010430, X, 30, 132.282690}},
                    1e-6},
        TOracleCase{"EqualSidesObtuseNone", {40, 40, X, 100, X, X}, None, {}, 0},
        TOracleCase{"SupplementarySides",
                    {60, 120, X, 70, X, X},
                    Solved,
                    {{X, X, 118.715316, X, 110, 107.895223}},
                    1e-6},
        TOracleCase{"SupplementaryObtuseNone", {60, 120, X, 110, X, X}, None, {}, 0},
        TOracleCase{"QuadrantsRightAngle", {90, 90, X, 90, X, X}, Open, {{X, X, X, X, 90, X}}, 0},
        TOracleCase{"QuadrantsPolarForm", {90, X, X, 90, X, 90}, Open, {{X, X, 90, X, X, X}}, 0},
        TOracleCase{"QuadrantsOtherAngleNone", {90, 90, X, 80, X, X}, None, {}, 0},
        TOracleCase{"RightAngleShorterHypotenuseNone", {80, 90, X, 90, X, X}, None, {}, 0},
        TOracleCase{"RightAngleEqualLegsNone", {40, 40, X, 90, X, X}, None, {}, 0},
        TOracleCase{
            "DoubleRootExact", {30, 90, X, 30, X, X}, Solved, {{X, X, 90, X, 90, 90}}, 1e-12},
        TOracleCase{"ThreeAngles",
                    {X, X, X, 80, 70, 90},
                    Solved,
                    {{79.350963, 69.677963, 86.320356, X, X, X}},
                    1e-6},
        TOracleCase{"ThreeAnglesTooLarge", {X, X, X, 50, 50, 50}, None, {}, 0},
        TOracleCase{"ThreeAnglesSideTooLong", {X, X, X, 30, 80, 140}, None, {}, 0},
        TOracleCase{"SidesHalfPerimeter180", {120, 120, 120, X, X, X}, None, {}, 0},
        TOracleCase{"SidesOneEqualsSum", {10, 20, 30, X, X, X}, None, {}, 0},
        TOracleCase{"SideAndTwoAngles",
                    {30, X, X, X, 60, 100},
                    Solved,
                    {{X, 50.091207, 60.724220, 34.367899, X, X}},
                    1e-6},
        TOracleCase{"PolarIncluded",
                    {X, X, 100, 50, 60, X},
                    Solved,
                    {{56.987076, 71.440112, X, X, X, 115.886793}},
                    1e-6},
        // The hard rows, known to more digits.
        TOracleCase{"LuneAngles",
                    {X, 120, X, X, 179.8, 0.1999},
                    Solved,
                    {{60.0498845474, X, X, X, X, X}},
                    1e-10},
        TOracleCase{"LuneAnglesTwo",
                    {X, 60, X, X, 179.9, 0.0999},
                    Solved,
                    {{0.0990908870, X, 59.9009092637, 0.0001997009, X, X}},
                    1e-10},
        TOracleCase{"NeedleIncluded",
                    {27, X, 72, X, 1e-7, X},
                    Solved,
                    {{X, 45.0, X, 6.42039521920206e-8, X, 179.9999998655}},
                    1e-10},
        TOracleCase{"TinyEquilateral",
                    {0.001, 0.001, 0.001, X, X, X},
                    Solved,
                    {{X, X, X, 60.0000000025192, 60.0000000025192, 60.0000000025192}},
                    1e-12},
        TOracleCase{
            "ThinIncluded", {X, 128, 45.4, 1e-6, X, X}, Solved, {{X, X, X, X, X, 7.18e-7}}, 1e-9},
        TOracleCase{"SubnormalEquilateral",
                    {1.5e-323, 1.5e-323, 1.5e-323, X, X, X},
                    Solved,
                    {{X, X, X, 60, 60, 60}},
                    1e-12},
        // The plane triangle's c = b cos A ± √(a² − b² sin² A): cos a − cos b
        // and the discriminant, about 1e-637, must not vanish at 256 bits.
        TOracleCase{
            "SubnormalSidesTwoRoots",
            {1.7124636427527402e-317, 4.6532757645242168e-317, X, 4.9183934505787636, X, X},
            Solved,
            {{X, X, 6.3014839400934424e-317, X, X, X}, {X, X, 2.9707992261709789e-317, X, X, X}},
            5e-324}),
    [](const testing::TestParamInfo<TOracleCase>& info) { return info.param.Name; });

// a = 90, c tiny, B = 23: A = 157 − k·c², the same k for c = 1e-3 and
// 1e-6, and 157 to long double precision for c = 1e-10.
TEST(ExactTriangle, QuadrantWithTinySide) {
    const auto A = [](double c) {
        const TExactAnswer a = ExactAnswer(1 | 4 | 16, {90, X, c, X, 23, X});
        EXPECT_EQ(a.Kind, TExactKind::Solved);
        return a.Solution[0][3];
    };
    const double k = static_cast<double>((157 - A(1e-3)) / 1e-6L);
    EXPECT_GT(k, 0);
    EXPECT_NEAR(static_cast<double>((157 - A(1e-6)) / 1e-12L), k, 1e-3 * k);
    EXPECT_EQ(A(1e-10), 157);
}

// Random ordinary triangles (elements between 1 and 179): through every
// mask, the triangle is one of the answers (the ambiguous masks give the
// other too), to within what the rounding of the vectors it was built from
// makes of it.
TEST(ExactTriangle, RandomTrianglesThroughEveryMask) {
    TSplitMix64 rng(7);
    const auto unit = [&] {
        const long double z = 2.0L * rng.Uniform() - 1, lon = 2 * OraclePi * rng.Uniform();
        const long double r = std::sqrt(1 - z * z);
        return Vec{r * std::cos(lon), r * std::sin(lon), z};
    };
    for (int n = 0; n < 200; ++n) {
        const TSix tri = TriangleOf(unit(), unit(), unit());
        if (!std::all_of(tri.begin(), tri.end(), [](double x) { return x > 1 && x < 179; }))
            continue;
        for (int mask : ThreeElementMasks) {
            const TExactAnswer a = ExactAnswer(mask, tri);
            ASSERT_EQ(a.Kind, TExactKind::Solved) << mask;
            long double best = 1e9;
            for (int i = 0; i < a.Count; ++i) {
                long double err = 0;
                for (int k = 0; k < ElementCount; ++k)
                    err = std::max(err, std::fabs(a.Solution[i][k] - tri[k]));
                best = std::min(best, err);
            }
            ASSERT_LT(best, 1e-9) << "mask " << mask << " triangle " << n;
        }
    }
}

// The judgement: a problem on the ambiguous boundary, an undetermined one
// and a nearly flat one are ill-conditioned, an ordinary triangle is sound;
// the exact answer fits, and so does one with a sought element within the
// accuracy asked, not one further off or one that read a given off by more
// than that.
TEST(Conditioning, SoundAndFit) {
    EXPECT_TRUE(Judge(35, {60, 50, X, X, X, 70}).Sound);
    EXPECT_FALSE(Judge(11, {30, 90, X, 30, X, X}).Sound); // double root
    EXPECT_FALSE(Judge(11, {90, 90, X, 90, X, X}).Sound); // undetermined
    EXPECT_TRUE(Judge(11, {90, 90, X, 90, X, X}).UndeterminedNearby);
    EXPECT_TRUE(Judge(11, {90, 90 * (1 + 1e-15), X, 90, X, X}).UndeterminedNearby);
    EXPECT_FALSE(Judge(11, {90, 90 + 1e-9, X, 90, X, X}).UndeterminedNearby);
    EXPECT_TRUE(Judge(11, {30, 90, X, 30, X, X}).NoSolutionNearby);
    EXPECT_FALSE(Judge(56, {X, X, X, 60, 60, 60.000000001}).Sound); // nearly flat

    const TExactAnswer a = ExactAnswer(35, {60, 50, X, X, X, 70});
    TSix t;
    for (int k = 0; k < ElementCount; ++k)
        t[k] = static_cast<double>(a.Solution[0][k]);
    EXPECT_LT(FitRatio(35, t), 0.01);
    TSix u = t;
    u[2] += 0.5e-9; // a sought element within the accuracy asked
    EXPECT_LT(FitRatio(35, u), 1);
    u[2] += 2e-9;
    EXPECT_GT(FitRatio(35, u), 1);
    u = t;
    u[0] *= 1 + 1e-13; // a given read off by less than the accuracy asked can make
    EXPECT_LT(FitRatio(35, u), 1);
    u[0] = t[0] * (1 + 1e-10); // and by more
    EXPECT_GT(FitRatio(35, u), 1);
}

} // namespace
} // namespace kelmar::test

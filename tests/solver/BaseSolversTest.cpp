#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kelmar {
namespace {

constexpr double Unset = -1e9; // no expectation for this element

struct TCase {
    std::string Name;
    int (*Solve)(TElementTable&);
    std::array<double, ElementCount> Given; // Value fields, Unset for sought elements
    int Code;
    std::array<double, ElementCount> Value; // expected Value of sought elements
    std::array<double, ElementCount> Alt;   // expected Alt, Unset: equal to Value
    double Tolerance;                       // degrees; 0 means the exact double
};

TElementTable TableOf(const std::array<double, ElementCount>& given) {
    TElementTable t{};
    for (int k = 0; k < ElementCount; ++k)
        t[k].Value = given[k] == Unset ? 0 : given[k];
    return t;
}

void ExpectNear(double actual, double expected, double tolerance) {
    if (tolerance == 0)
        EXPECT_EQ(actual, expected);
    else
        EXPECT_NEAR(actual, expected, tolerance);
}

const double X = Unset;

// Figures the solvers must reproduce, from hand-checked triangles and from
// the degenerate configurations each branch exists for.
const std::vector<TCase> Cases = {
    {"EquilateralQuadrantal",
     Solve1,
     {90, 90, 90, X, X, X},
     Solved,
     {X, X, X, 90, 90, 90},
     {X, X, X, X, X, X},
     1e-13},
    {"SidesOver360", Solve1, {100, 120, 150, X, X, X}, HalfPerimeterTooLong, {}, {}, 0},
    {"OneSideLongerThanTheOthersTogether", Solve1, {10, 20, 40, X, X, X}, SideTooLong, {}, {}, 0},
    // c = a + b exactly is a flat triangle: no solution, not an arc cosine fault.
    {"OneSideExactlyTheOthersTogether", Solve1, {10, 20, 30, X, X, X}, SideTooLong, {}, {}, 0},
    // Sides of exactly 360° lie on one great circle: no triangle, whatever
    // the rounding of their radians (100, 110, 150 used to give three angles
    // of 179.9999994°, and 120, 130, 110 an arc cosine beyond −1).
    {"ExactlyATurnIsNoTriangle", Solve1, {120, 120, 120, X, X, X}, HalfPerimeterTooLong, {}, {}, 0},
    {"ExactlyATurnOfUnequalSides",
     Solve1,
     {100, 110, 150, X, X, X},
     HalfPerimeterTooLong,
     {},
     {},
     0},
    {"ExactlyATurnWhoseCosinesRoundBeyondOne",
     Solve1,
     {120, 130, 110, X, X, X},
     HalfPerimeterTooLong,
     {},
     {},
     0},
    {"TwoSidesAndIncludedAngle",
     Solve3,
     {60, 50, X, X, X, 70},
     Solved,
     {X, X, 56.749896617790824, 76.682923830296602, 59.402762049069594, X},
     {X, X, X, X, X, X},
     0},
    // Exact relations: with b = C = 90, A is the pole of side a (A = a,
    // B = 90); with a = b = 90, C is the pole of side c (c = C, A = B = 90).
    // The classical formulas, kept on a nearly flat triangle, gave
    // B = 90.0000000000029, and kept four times too far off, c = C + 2e-16.
    {"QuadrantAndRightAngleMakeAPole",
     Solve3,
     {179.885733371, 90, X, X, X, 90},
     Solved,
     {X, X, X, 179.885733371, 90, X},
     {X, X, X, X, X, X},
     0},
    {"TwoQuadrantsMakeAPole",
     Solve3,
     {90, 90, X, X, X, 0.0764797},
     Solved,
     {X, X, 0.0764797, 90, 90, X},
     {X, X, X, X, X, X},
     0},
    {"AmbiguousTwoSolutions",
     Solve5,
     {40, 50, X, 30, X, X},
     Solved,
     {X, X, 79.879167338067319, X, 36.575162188119378, 130.02553661733555},
     {X, X, 11.930207208609389, X, 143.42483781188065, 9.2533136324382657},
     0},
    {"BothSidesQuadrantsAndRightAngleLeaveCUndetermined",
     Solve5,
     {90, 90, X, 90, X, X},
     Solved,
     {X, X, IndeterminateMarker, X, 90, IndeterminateMarker},
     {X, X, X, X, X, X},
     0},
    {"BothSidesQuadrantsWithoutRightAngle",
     Solve5,
     {90, 90, X, 80, X, X},
     NoAmbiguousSolution,
     {},
     {},
     0},
    // |cos a| >= |cos b| where cos b is the rounding residue 6e-17 of cos 90°.
    // 5e-8° off a right angle: beyond IsNear's 9e-9°, within a tolerance ten times wider.
    {"BothSidesQuadrantsAngleJustOffRight",
     Solve5,
     {90, 90, X, 89.99999995, X, X},
     NoAmbiguousSolution,
     {},
     {},
     0},
    {"RightAngleOppositeShorterLeg", Solve5, {60, 90, X, 90, X, X}, NoAmbiguousSolution, {}, {}, 0},
    // |cos a| = |cos b| exactly: cos c = cos a / cos b would be 1, c = 0.
    {"RightAngleOppositeEqualLeg", Solve5, {40, 40, X, 90, X, X}, NoAmbiguousSolution, {}, {}, 0},
    {"RightAngleAtA",
     Solve5,
     {70, 40, X, 90, X, X},
     Solved,
     {X, X, 63.48221481632447, X, X, X},
     {X, X, X, X, X, X},
     1e-9},
    {"EqualSidesSingleSolution",
     Solve5,
     {40, 40, X, 30, X, X},
     Solved,
     {X, X, 72.010429637573054, X, 30, 132.28269040308265},
     {X, X, X, X, X, X},
     1e-12},
    {"EqualSidesObtuseAngle", Solve5, {40, 40, X, 100, X, X}, NoAmbiguousSolution, {}, {}, 0},
    {"SupplementarySides",
     Solve5,
     {60, 120, X, 70, X, X},
     Solved,
     {X, X, 118.71531590408803, X, 110, 107.89522253522416},
     {X, X, X, X, X, X},
     1e-12},
    // The linear tan(c/2) equation would give a negative side here.
    {"SupplementarySidesNegativeRoot",
     Solve5,
     {60, 120, X, 110, X, X},
     NoAmbiguousSolution,
     {},
     {},
     0},
    {"SupplementarySidesOtherPair",
     Solve5,
     {40.5, 139.5, X, 20, X, X},
     Solved,
     {X, X, 102.50080388707104, X, X, X}, // 2·atan(1 / (tan a · cos A))
     {X, X, X, X, X, X},
     1e-12},
    {"SineOfASmallerThanTheHeight", Solve5, {20, 60, X, 50, X, X}, NoAmbiguousSolution, {}, {}, 0},
    // sin a = sin b · sin A exactly: a is the height, the single right triangle.
    {"SineOfAExactlyTheHeight",
     Solve5,
     {30, 90, X, 30, X, X},
     Solved,
     {X, X, 90, X, 90, 90},
     {X, X, X, X, X, X},
     1e-12},
};

TEST(BaseSolvers, ReferenceCases) {
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        TElementTable t = TableOf(c.Given);
        const TElementTable before = t;
        ASSERT_EQ(c.Solve(t), c.Code);
        for (int k = 0; k < ElementCount; ++k) {
            if (c.Given[k] != Unset) {
                EXPECT_EQ(t[k].Value, c.Given[k]) << "given element " << k << " was written";
                EXPECT_EQ(t[k].Alt, before[k].Alt) << "given element " << k << " was written";
            } else if (c.Code != Solved) {
                EXPECT_EQ(t[k].Value, before[k].Value) << "no-solution code wrote element " << k;
                EXPECT_EQ(t[k].Alt, before[k].Alt) << "no-solution code wrote element " << k;
            } else if (c.Value[k] != Unset) {
                SCOPED_TRACE("element " + std::to_string(k));
                ExpectNear(t[k].Value, c.Value[k], c.Tolerance);
                ExpectNear(t[k].Alt, c.Alt[k] == Unset ? c.Value[k] : c.Alt[k], c.Tolerance);
            }
        }
    }
}

TEST(BaseSolvers, IncludedAngleRoundTripsThroughTheAmbiguousCase) {
    TElementTable t = TableOf({60, 50, X, X, X, 70});
    ASSERT_EQ(Solve3(t), Solved);
    const double c = t[2].Value, A = t[3].Value;
    TElementTable back = TableOf({60, 50, X, A, X, X});
    ASSERT_EQ(Solve5(back), Solved);
    // sin a > sin b: a single solution, the triangle we started from.
    EXPECT_EQ(back[2].Value, back[2].Alt);
    EXPECT_NEAR(back[2].Value, c, 1e-12);
    EXPECT_NEAR(back[5].Value, 70, 1e-12);
}

TEST(BaseSolvers, FaultsAreExceptionsWithTheFrenchMessage) {
    struct TFault {
        std::string Name;
        int (*Solve)(TElementTable&);
        std::array<double, ElementCount> Given;
        FaultKind Kind;
    };
    const std::vector<TFault> faults = {
        {"InfiniteInput", Solve3, {INFINITY, 50, 0, 0, 0, 70}, FaultKind::InvalidOperation},
        {"NaNInput", Solve1, {NAN, 50, 60, 0, 0, 0}, FaultKind::InvalidOperation},
    };
    for (const TFault& f : faults) {
        SCOPED_TRACE(f.Name);
        TElementTable t = TableOf(f.Given);
        try {
            f.Solve(t);
            ADD_FAILURE() << "no fault";
        } catch (const ArithmeticFault& e) {
            EXPECT_EQ(e.Kind(), f.Kind);
            EXPECT_STREQ(e.what(), FaultMessage(f.Kind));
        }
    }
    EXPECT_STREQ(FaultMessage(FaultKind::InvalidOperation),
                 "Opération en virgule flottante incorrecte");
    EXPECT_STREQ(FaultMessage(FaultKind::DivisionByZero), "Division par zéro en virgule flottante");
    EXPECT_STREQ(FaultMessage(FaultKind::Overflow), "Débordement en virgule flottante");
}

} // namespace
} // namespace kelmar

// The solver's trace: the reduction's tables, where the givens stand in
// them, and one branch value for each test that decides the ambiguous case.
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kelmar {
namespace {

TSolverTrace TraceOf(int mask, const std::vector<double>& givens, TElementTable* out = nullptr) {
    TElementTable t{};
    std::size_t next = 0;
    for (int k = 0; k < ElementCount; ++k)
        if ((mask >> k) & 1) t[static_cast<std::size_t>(k)].Value = givens[next++];
    TSolverTrace trace;
    RunScript(CaseScript(mask), t, &trace);
    if (out) *out = t;
    return trace;
}

// The places a base solver reads: a, b, c; a, b, C; a, b, A.
int BaseInputs(char solver) {
    return solver == '1' ? 0b000111 : solver == '3' ? 0b100011 : 0b001011;
}

TEST(SolverTrace, ReductionFollowsTheGivensToTheBaseCase) {
    // Givens unlike one another and unlike their supplements, so a value
    // tells which given (or whose polar image) stands in a place. A near-flat
    // given sends the run to the exact arithmetic, whose tables are recorded
    // as well.
    for (const std::vector<double>& givens :
         std::vector<std::vector<double>>{{61, 73, 104}, {0.5, 73, 104}}) {
        for (const int mask : ThreeElementMasks) {
            SCOPED_TRACE("mask " + std::to_string(mask) + ", first given " +
                         std::to_string(givens[0]));
            const TSolverTrace tr = TraceOf(mask, givens);
            const std::string_view script = CaseScript(mask);
            const std::size_t solver = script.find_first_of("135");
            ASSERT_EQ(tr.ReductionCount, static_cast<int>(solver));
            bool polar = false;
            for (int i = 0; i < tr.ReductionCount; ++i) {
                const TTraceStep& step = tr.Reduction[i];
                EXPECT_EQ(step.Letter, script[static_cast<std::size_t>(i)]);
                polar = polar != (step.Letter == 'p');
                int found = 0;
                for (int k = 0; k < ElementCount; ++k) {
                    if (!((step.Given >> k) & 1)) continue;
                    const double v = step.Values[static_cast<std::size_t>(k)];
                    for (const double g : givens)
                        found += std::fabs(v - (polar ? 180 - g : g)) < 1e-12 ? 1 : 0;
                }
                EXPECT_EQ(found, 3) << "step " << i + 1;
            }
            const int last =
                tr.ReductionCount == 0 ? mask : tr.Reduction[tr.ReductionCount - 1].Given;
            EXPECT_EQ(last, BaseInputs(tr.Solver));
            for (int k = 0; tr.ReductionCount > 0 && k < ElementCount; ++k)
                EXPECT_EQ(tr.Reduction[tr.ReductionCount - 1].Values[static_cast<std::size_t>(k)],
                          tr.BaseInput[k].Value);
        }
    }
}

TEST(SolverTrace, EachReasonOfTheAmbiguousCaseHasItsBranch) {
    struct TCase {
        const char* Name;
        std::vector<double> Givens; // a, b, A
        TArithmetic Arithmetic;
        TBranch Branch;
    };
    const std::vector<TCase> cases = {
        {"two roots R ± Q", {40, 50, 30}, TArithmetic::Classic, TBranch::TwoRoots},
        {"R − Q negative", {50, 40, 30}, TArithmetic::Classic, TBranch::OtherRootNegative},
        {"right angle", {50, 40, 90}, TArithmetic::Classic, TBranch::RightAngle},
        {"no real root", {40, 80, 60}, TArithmetic::Exact, TBranch::NegativeDiscriminant},
        // cos a · cos A < 0 and sin a < sin b: both roots give c beyond 180°.
        {"no side in range", {40, 45, 150}, TArithmetic::Exact, TBranch::NoRootInRange},
        {"a = b", {0.5, 0.5, 30}, TArithmetic::Exact, TBranch::OtherRootZeroSide},
        {"a + b = 180°", {150, 30, 100}, TArithmetic::Exact, TBranch::OtherRootHalfTurn},
        {"double root", {30, 90, 30}, TArithmetic::Exact, TBranch::DoubleRoot},
        {"other side out of range", {50, 40, 0.5}, TArithmetic::Exact, TBranch::OtherRootOutside},
        {"two exact roots", {40, 50, 0.5}, TArithmetic::Exact, TBranch::TwoRootsInRange},
        {"both quadrants", {90, 90, 90}, TArithmetic::Exact, TBranch::BothQuadrantsUndetermined},
        {"both quadrants, A not right",
         {90, 90, 80},
         TArithmetic::Exact,
         TBranch::BothQuadrantsNoSolution},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TElementTable solved{};
        const TSolverTrace tr = TraceOf(11, c.Givens, &solved);
        EXPECT_EQ(tr.Arithmetic, c.Arithmetic);
        EXPECT_EQ(tr.Branch, c.Branch);
        // One triangle or two, as the branch says.
        const bool two = c.Branch == TBranch::TwoRoots || c.Branch == TBranch::TwoRootsInRange;
        EXPECT_EQ(tr.Code == Solved && solved[2].Value != solved[2].Alt, two);
    }
}

} // namespace
} // namespace kelmar

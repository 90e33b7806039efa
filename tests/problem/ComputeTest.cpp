// The compute command: count checks, questions, output conventions,
// relations, and what a failure leaves behind.
#include "tests/problem/FakeUi.h"

#include "angletext/FormatDms.h"
#include "problem/FaultReport.h"
#include "problem/Problem.h"
#include "solver/ArithmeticFault.h"
#include "solver/Scripts.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kelmar {
namespace {

using TGiven = std::vector<std::pair<int, std::string>>;

struct TSession {
    TProblem p;
    TFakeUi ui{p};

    TSession(const TResolutionType& t, const TGiven& given) {
        Install(p, ui, t);
        for (const auto& [k, text] : given)
            ui.Type(k, text);
        ui.Log.clear();
    }
};

TResolutionType BuiltInWithComplement(int k) {
    TResolutionType t = BuiltInType();
    t.Complement[k] = true;
    return t;
}

double Number(const std::string& text) {
    double x = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    return x;
}

// The fields as the account shows them: a sought element's number or
// relation, a given one's text on the screen.
std::array<std::string, ElementCount> ShownFields(const TSolvedCase& c, const TFakeUi& ui) {
    std::array<std::string, ElementCount> fields = ui.Fields;
    for (int k = 0; k < ElementCount; ++k)
        if (!IsGiven(c.Mask, k))
            fields[k] = c.Results.IsRelation(k) ? c.Results.Relations[k]
                                                : FormatNumber(c.Results.Numbers[k]);
    return fields;
}

const TGiven Ambiguous{{0, "40"}, {1, "50"}, {3, "30"}}; // two sides and an angle opposite one

TEST(Compute, TwoSolutionQuestionAndChoice) {
    struct TCase {
        const char* Name;
        TResolutionType Type;
        TGiven Given;
        bool Answer;
        const char* Question;
        std::array<std::string, 3> cBC; // fields c, B, C
    };
    const TCase cases[] = {
        {"Yes",
         BuiltInType(),
         Ambiguous,
         true,
         "Deux solutions : c > 45.9 ?",
         {"79.8791673380673", "36.5751621881194", "130.025536617336"}},
        {"No",
         BuiltInType(),
         Ambiguous,
         false,
         "Deux solutions : c > 45.9 ?",
         {"11.9302072086094", "143.424837811881", "9.25331363243827"}},
        // Shown as 90 − c, the larger displayed value is the smaller c.
        {"ComplementYes",
         BuiltInWithComplement(2),
         Ambiguous,
         true,
         "Deux solutions : c > 44.1 ?",
         {"78.0697927913906", "143.424837811881", "9.25331363243827"}},
        {"ComplementNo",
         BuiltInWithComplement(2),
         Ambiguous,
         false,
         "Deux solutions : c > 44.1 ?",
         {"10.1208326619327", "36.5751621881194", "130.025536617336"}},
        // The midpoint written to hundredths: a question rounded to tenths would read 44.3.
        {"HundredthsOfTheMidpoint",
         BuiltInType(),
         {{0, "40"}, {1, "50"}, {3, "35"}},
         true,
         "Deux solutions : c > 44.31 ?",
         {"75.7963027839164", "43.1226039014243", "120.111850216967"}},
        // Both roots, 115.646953 and 115.646942, lie below 115.65 and above
        // 115.6469: the question takes the decimals that separate them.
        {"DigitsThatSeparateTheRoots",
         BuiltInType(),
         {{1, "33.257355267951425"}, {4, "21.935479043056865"}, {5, "42.936312800393864"}},
         true,
         "Deux solutions : a > 115.64695 ?",
         {"90.0000051509743", "21.935479043056865", "42.936312800393864"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSession s(c.Type, c.Given);
        s.ui.Answers = {c.Answer};
        RunCompute(s.p, s.ui);
        EXPECT_EQ(s.ui.Questions, (std::vector<std::string>{c.Question}));
        EXPECT_EQ(s.ui.Fields[2], c.cBC[0]);
        EXPECT_EQ(s.ui.Fields[4], c.cBC[1]);
        EXPECT_EQ(s.ui.Fields[5], c.cBC[2]);
        EXPECT_TRUE(s.ui.Errors.empty());
    }
}

// The figure's legend names the solutions by the element the question asks
// about; the account says which, and it is the element the window asks.
TEST(Compute, TheAccountNamesTheElementAsked) {
    // The two triangles of a = 40, b = 50, A = 30, each element's digits.
    const std::array<const char*, ElementCount> first = {
        "40", "50", "79.8791673380673", "30", "36.5751621881194", "130.025536617336"};
    int asked = 0;
    for (const int mask : ThreeElementMasks) {
        SCOPED_TRACE(mask);
        TGiven given;
        for (int k = 0; k < ElementCount; ++k)
            if (IsGiven(mask, k)) given.push_back({k, first[static_cast<std::size_t>(k)]});
        TSession s(BuiltInType(), given);
        s.ui.Answers = {true};
        TSolvedCase c;
        Compute(s.p, s.ui, c);
        const int k = QuestionElement(c);
        ASSERT_EQ(s.ui.Questions.size(), k >= 0 ? 1u : 0u);
        if (k < 0) continue;
        ++asked;
        EXPECT_EQ(s.ui.Questions[0].rfind(
                      "Deux solutions : " + s.p.Labels[static_cast<std::size_t>(k)] + " > ", 0),
                  0u)
            << s.ui.Questions[0];
    }
    EXPECT_GE(asked, 3); // the ambiguous masks with two triangles here
}

// "yes" always means the displayed value above the midpoint, whichever of
// Value and Alt holds it and whether the element is shown as a complement;
// the elements after the asked one follow the same solution.
TEST(Compute, ChoiceFollowsTheDisplayedValue) {
    struct TScript {
        const char* Name;
        TGiven Given;
        int Asked; // the first sought element, whose solutions differ
    };
    const TScript scripts[] = {
        {"ValueAboveAlt", Ambiguous, 2},
        {"ValueBelowAlt", {{0, "30"}, {3, "40"}, {4, "50"}}, 1}, // through the polar triangle
    };
    for (const TScript& script : scripts)
        for (bool complement : {false, true})
            for (bool answer : {true, false}) {
                SCOPED_TRACE(std::string(script.Name) + (complement ? " complement" : "") +
                             (answer ? " yes" : " no"));
                const TResolutionType t =
                    complement ? BuiltInWithComplement(script.Asked) : BuiltInType();
                std::array<std::array<std::string, ElementCount>, 2> blocks;
                for (int choice : {0, 1}) {
                    TSession s(t, script.Given);
                    TSolvedCase c;
                    ASSERT_TRUE(CountCase(s.p, c) && RunCase(s.p, c));
                    ASSERT_TRUE(HasTwoSolutions(c));
                    AccountSolution(s.p, c, choice, s.ui.Captions);
                    blocks[choice] = ShownFields(c, s.ui);
                }
                ASSERT_NE(blocks[0], blocks[1]);

                TSession s(t, script.Given);
                s.ui.Answers = {answer};
                RunCompute(s.p, s.ui);
                ASSERT_EQ(s.ui.Questions.size(), 1u);
                const std::string& q = s.ui.Questions[0];
                const std::string prefix = "Deux solutions : " + t.Labels[script.Asked] + " > ";
                ASSERT_EQ(q.rfind(prefix, 0), 0u) << q;
                const double mid = Number(q.substr(prefix.size(), q.size() - prefix.size() - 2));
                EXPECT_EQ(Number(s.ui.Fields[script.Asked]) > mid, answer);
                EXPECT_TRUE(s.ui.Fields == blocks[0] || s.ui.Fields == blocks[1]);
                // The question names both candidates as each answer writes them.
                ASSERT_EQ(s.ui.Candidates.size(), 1u);
                const auto& [ifYes, ifNo] = s.ui.Candidates[0];
                const std::string shown =
                    t.Labels[script.Asked] + " = " + s.ui.Fields[script.Asked];
                EXPECT_EQ(answer ? ifYes : ifNo, shown);
                EXPECT_NE(ifYes, ifNo);
            }
}

TEST(Compute, OrientationQuestionForThreeSides) {
    const std::string angle = "70.5287793655093"; // equilateral, sides 60
    for (int signA : {1, -1})
        for (bool answer : {true, false}) {
            SCOPED_TRACE(std::to_string(signA) + (answer ? " yes" : " no"));
            TSession s(TestType({}, {signA, -1, 1}, 1), {{0, "60"}, {1, "60"}, {2, "60"}});
            s.ui.Answers = {answer};
            RunCompute(s.p, s.ui);
            EXPECT_EQ(s.ui.Questions, (std::vector<std::string>{"P positif ?"}));
            // SignMode becomes ±AngleSign[0]: "yes" writes the first angle positive.
            const int orientation = answer ? signA : -signA;
            EXPECT_EQ(s.p.SignMode, orientation);
            const auto signedText = [&](int sign) { return (sign < 0 ? "-" : "") + angle; };
            EXPECT_EQ(s.ui.Fields[3], signedText(answer ? 1 : -1));
            EXPECT_EQ(s.ui.Fields[4], signedText(-orientation));
            EXPECT_EQ(s.ui.Fields[5], signedText(orientation));
        }
}

TEST(Compute, ThreeRightSidesWithoutSignsAsksNothing) {
    TSession s(BuiltInType(), {{0, "90"}, {1, "90"}, {2, "90"}});
    RunCompute(s.p, s.ui);
    EXPECT_TRUE(s.ui.Questions.empty());
    EXPECT_EQ(s.ui.Fields,
              (std::array<std::string, ElementCount>{"90", "90", "90", "90", "90", "90"}));
}

TEST(Compute, OutputConventions) {
    struct TCase {
        const char* Name;
        TResolutionType Type;
        TGiven Given;
        int Sought;
        const char* Field;
    };
    const TCase cases[] = {
        // c = 60 computed, shown as 90 − 60.
        {"ComplementSide", BuiltInWithComplement(2), {{0, "90"}, {1, "90"}, {5, "60"}}, 2, "30"},
        // C = 150 computed (the polar of the case above), shown as 180 − 150.
        {"ComplementAngle", BuiltInWithComplement(5), {{3, "90"}, {4, "90"}, {2, "150"}}, 5, "30"},
        // SignMode −1 from A; B = b = 40 computed, written 40 × (−1 × −1).
        {"SignedAnglePositive",
         TestType({}, {1, -1, 1}, 1),
         {{3, "-90"}, {5, "-90"}, {1, "40"}},
         4,
         "40"},
        // C = c = 40 computed, written 40 × (1 × −1).
        {"SignedAngleNegative",
         TestType({}, {1, -1, 1}, 1),
         {{3, "-90"}, {4, "90"}, {2, "40"}},
         5,
         "-40"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSession s(c.Type, c.Given);
        RunCompute(s.p, s.ui);
        EXPECT_TRUE(s.ui.Errors.empty());
        EXPECT_EQ(s.ui.Fields[c.Sought], c.Field);
        // Fields of given elements are never written.
        for (const auto& [k, text] : c.Given) {
            EXPECT_EQ(s.ui.Fields[k], text);
            for (const std::string& entry : s.ui.Log)
                EXPECT_NE(entry.rfind("field " + std::to_string(k), 0), 0u) << entry;
        }
    }
}

TEST(Compute, RelationTableAllEightRows) {
    struct TRow {
        bool Negative, Ca, Cs;
        const char* Side;  // c, related to C
        const char* Angle; // C, related to c
    };
    const TRow rows[] = {
        {false, false, false, "= R", "= r"},
        {false, false, true, "= 90 - R", "= 90 - r"},
        {false, true, false, "= 180 - R", "= 180 - r"},
        {false, true, true, "= R - 90", "= r + 90"},
        {true, false, false, "= -R", "= -r"},
        {true, false, true, "= R + 90", "= r - 90"},
        {true, true, false, "= R + 180", "= r - 180"},
        {true, true, true, "= -90 - R", "= -90 - r"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(std::string(row.Negative ? "s=-1" : "s=+1") + (row.Ca ? " Ca" : "") +
                     (row.Cs ? " Cs" : ""));
        // a = b = A = 90 leaves c and C undetermined (c = C = 270); A fixes SignMode +1.
        const TResolutionType t = TestType({false, false, row.Cs, false, false, row.Ca},
                                           {1, 1, row.Negative ? -1 : 1}, 1);
        TSession s(t, {{0, "90"}, {1, "90"}, {3, "90"}});
        RunCompute(s.p, s.ui);
        EXPECT_EQ(s.ui.Fields[2], row.Side);
        EXPECT_EQ(s.ui.Fields[5], row.Angle);
        EXPECT_EQ(s.ui.Fields[4], "90");
        EXPECT_TRUE(s.ui.Questions.empty());
    }
}

// The compute command on values (the table mode's and the module's) fills
// the account the window's skin fills through its screen, asking nothing:
// with the same answers, the same end, solution, results and table, and the
// window's sought fields are the account's numbers and relations; for
// ambiguous problems, relations with signs and complements, the orientation
// question, and both answers to each question.
TEST(Compute, OnValuesAsOnTheWindowsScreen) {
    const TGiven undetermined{{0, "90"}, {1, "90"}, {3, "90"}};
    const TResolutionType signedType =
        TestType({false, true, false, false, false, true}, {1, -1, 1}, 1);
    const struct {
        const char* Name;
        TResolutionType Type;
        TGiven Given;
    } problems[] = {
        {"Ambiguous", BuiltInType(), Ambiguous},
        {"AmbiguousComplement", BuiltInWithComplement(2), Ambiguous},
        {"ValueBelowAlt", BuiltInType(), {{0, "30"}, {3, "40"}, {4, "50"}}},
        {"SignedAngles", TestType({}, {1, -1, 1}, 1), {{3, "-90"}, {4, "90"}, {2, "40.25"}}},
        {"Relations", BuiltInType(), undetermined},
        {"RelationsSignedComplements",
         TestType({false, false, true, false, false, true}, {1, 1, -1}, 1), undetermined},
        {"ThreeSidesSigned", signedType, {{0, "60"}, {1, "40"}, {2, "70"}}},
        {"SmallAndLarge", BuiltInType(), {{0, "0.001"}, {1, "0.0015"}, {5, "179.9"}}},
        {"NoSolution", BuiltInType(), {{0, "20"}, {1, "30"}, {3, "170"}}},
        {"TooFew", BuiltInType(), {{0, "20"}, {1, "30"}}},
    };
    for (const auto& problem : problems)
        for (const bool answer : {true, false}) {
            SCOPED_TRACE(std::string(problem.Name) + (answer ? " yes" : " no"));
            TSession window(problem.Type, problem.Given), values(problem.Type, problem.Given);
            window.ui.Answers = {answer, answer};
            TSolvedCase shown, account;
            Compute(window.p, window.ui, shown);
            const bool solved =
                ComputeCase(values.p, account, {answer, answer}, values.ui.Captions);
            EXPECT_TRUE(values.ui.Log.empty()); // no screen
            EXPECT_EQ(solved, shown.End == TCaseEnd::Solved);
            EXPECT_EQ(account.End, shown.End);
            EXPECT_EQ(account.Message, shown.Message);
            EXPECT_EQ(account.Mask, shown.Mask);
            EXPECT_EQ(account.Chosen, shown.Chosen);
            EXPECT_EQ(account.Results.Relations, shown.Results.Relations);
            for (int k = 0; k < ElementCount; ++k) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(account.Results.Numbers[k]),
                          std::bit_cast<std::uint64_t>(shown.Results.Numbers[k]))
                    << k;
                EXPECT_EQ(values.p.Elements[k].Value, window.p.Elements[k].Value);
            }
            EXPECT_EQ(values.p.SignMode, window.p.SignMode);
            if (solved) {
                EXPECT_EQ(ShownFields(account, values.ui), window.ui.Fields);
                // Each question was asked once, and answered.
                const bool oriented = account.Mask == 7 && problem.Type.SignMode != 0;
                EXPECT_EQ(window.ui.Questions.size(),
                          (oriented ? 1u : 0u) + (HasTwoSolutions(account) ? 1u : 0u));
                EXPECT_EQ(account.Chosen, SolutionFor(values.p, account, answer));
            }
        }
}

TEST(Compute, UndeterminedElementsOfTheBuiltInType) {
    struct TCase {
        const char* Name;
        TGiven Given;
        std::array<std::string, ElementCount> Fields;
    };
    const TCase cases[] = {
        {"Direct", {{0, "90"}, {1, "90"}, {3, "90"}}, {"90", "90", "= C", "90", "90", "= c"}},
        // Through the polar triangle the marker 270 comes back as −90.
        {"Polar", {{0, "90"}, {3, "90"}, {5, "90"}}, {"90", "= B", "90", "90", "= b", "90"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSession s(BuiltInType(), c.Given);
        RunCompute(s.p, s.ui);
        EXPECT_EQ(s.ui.Fields, c.Fields);
    }
}

// Guards against the sine of the half turn taken on the product rounded to a
// double, where it is +1.2e-16 and 180 would be written as a number, and
// against a value of exactly 0 passing as a number (x > 0, not x ≥ 0). No
// solved triangle holds exactly 180 (the arc cosine of the long double next
// above −1 is already 2e-8° short of it), nor, with a sound solver, exactly
// 0, so the test writes a solved table whose sought side and angle hold it.
TEST(Compute, AnExactHalfTurnOrZeroIsWrittenAsARelation) {
    for (const double edge : {HalfTurn, 0.0}) {
        SCOPED_TRACE(edge);
        TSession s(BuiltInType(), {{0, "90"}, {1, "90"}, {5, "60"}});
        TSolvedCase c;
        ASSERT_TRUE(CountCase(s.p, c) && RunCase(s.p, c));
        c.Solved[2] = {edge, edge};
        c.Solved[3] = {edge, edge};
        AccountSolution(s.p, c, 0, s.ui.Captions);
        const auto fields = ShownFields(c, s.ui);
        EXPECT_EQ(fields[2], "= C");
        EXPECT_EQ(fields[3], "= a");
        EXPECT_EQ(fields[4], "90");
    }
}

TEST(Compute, CountOfGivenElements) {
    struct TCase {
        const char* Name;
        TGiven Given;
        const char* Error;
    };
    const TCase cases[] = {
        {"Two", {{0, "40"}, {1, "50"}}, "Il faut 3 paramètres"},
        {"TwoAndAnEmptyField", {{0, "40"}, {1, "50"}, {3, ""}}, "Il faut 3 paramètres"},
        {"Four", {{0, "40"}, {1, "50"}, {3, "30"}, {4, "40"}}, "Seulement 3 paramètres"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSession s(BuiltInType(), c.Given);
        s.ui.Fields[5] = "old";
        RunCompute(s.p, s.ui);
        EXPECT_EQ(s.ui.Errors, (std::vector<std::string>{c.Error}));
        EXPECT_TRUE(s.ui.Log.empty()); // no box unticked, no field written
        EXPECT_TRUE(s.ui.Questions.empty());
    }
}

TEST(Compute, TickedEmptyFieldIsUntickedAndTheComputationGoesAhead) {
    TSession s(BuiltInType(), {{0, "40"}, {1, "50"}, {2, ""}, {3, "30"}});
    s.ui.Answers = {true};
    RunCompute(s.p, s.ui);
    EXPECT_TRUE(s.ui.Errors.empty());
    EXPECT_FALSE(s.ui.Ticks[2]);
    EXPECT_FALSE(s.ui.Editable[2]);
    EXPECT_EQ(s.ui.Fields[2], "79.8791673380673");
}

TEST(Compute, FocusedFieldIsReadFirst) {
    TSession s(BuiltInType(), {{0, "90"}, {1, "90"}, {5, "60"}});
    s.ui.Fields[5] = "70"; // typed, Enter pressed without leaving the field
    s.ui.Focus = 5;
    RunCompute(s.p, s.ui);
    EXPECT_EQ(s.ui.Fields[2], "70");
}

// Regression: after "Pas de solution" the previous results stayed on screen
// beside the new data. The sought fields are cleared before the box shows.
TEST(Compute, NoSolutionClearsTheSoughtFields) {
    TSession s(BuiltInType(), {{0, "10"}, {1, "20"}, {2, "40"}}); // c > a + b
    s.ui.Fields[3] = "1";
    s.ui.Fields[4] = "2";
    s.ui.Fields[5] = "3";
    RunCompute(s.p, s.ui);
    EXPECT_EQ(s.ui.Errors, (std::vector<std::string>{"Pas de solution"}));
    EXPECT_EQ(s.ui.Log, (std::vector<std::string>{"field 3 ", "field 4 ", "field 5 "}));
    EXPECT_EQ(s.ui.Fields[0], "10");
}

// Guards against a fault half-way through a script leaving the table in
// the polar triangle's form (given values replaced by their supplements).
TEST(Compute, FaultRestoresTheElementTable) {
    // No typed value faults the solver any more; a value no entry can give
    // (NaN, put in the table behind the entry rule's back) still does, in
    // the base solver after the letters before it have run.
    struct TFaultCase {
        const char* Name;
        TGiven Given;
        int Poisoned;
    };
    const TFaultCase cases[] = {
        {"Sides", {{0, "120"}, {1, "130"}, {2, "100"}}, 0},
        {"AnglesThroughPolar", {{3, "60"}, {4, "50"}, {5, "70"}}, 5}, // the sides after "p"
    };
    for (const TFaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSession s(BuiltInType(), c.Given);
        for (int k = 0; k < ElementCount; ++k)
            s.p.Elements[k].Alt = 1.5 + k;
        s.p.Elements[c.Poisoned].Value = std::numeric_limits<double>::quiet_NaN();
        const TElementTable before = s.p.Elements;
        try {
            RunCompute(s.p, s.ui);
            FAIL() << "no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.Kind(), FaultKind::InvalidOperation);
            EXPECT_EQ(FaultReportText(fault), "Opération en virgule flottante incorrecte.");
        }
        for (int k = 0; k < ElementCount; ++k) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(s.p.Elements[k].Value),
                      std::bit_cast<std::uint64_t>(before[k].Value))
                << k;
            EXPECT_EQ(s.p.Elements[k].Alt, before[k].Alt) << k;
        }
        // Nothing of an earlier result stays beside the data that faulted.
        std::vector<std::string> cleared;
        for (int k = 0; k < ElementCount; ++k)
            if (!s.p.Entered[k]) cleared.push_back("field " + std::to_string(k) + " ");
        EXPECT_EQ(s.ui.Log, cleared);
        EXPECT_TRUE(s.ui.Errors.empty());
    }
}

} // namespace
} // namespace kelmar

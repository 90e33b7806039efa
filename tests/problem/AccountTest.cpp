// What the compute command reports (TSolvedCase) for each way it ends, the
// texts of each solution it can write, the same account without a screen,
// and the wording of a refused entry.
#include "tests/problem/FakeUi.h"

#include "problem/EntryRefusal.h"
#include "problem/Problem.h"
#include "solver/ArithmeticFault.h"

#include <gtest/gtest.h>

#include <limits>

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
    }
};

const TGiven Ambiguous{{0, "40"}, {1, "50"}, {3, "30"}};

TEST(Account, EachEndOfTheComputation) {
    struct TCase {
        const char* Name;
        TGiven Given;
        TCaseEnd End;
        std::string Message;
        int Mask;
    };
    const TCase cases[] = {
        {"Solved", {{0, "60"}, {1, "50"}, {5, "70"}}, TCaseEnd::Solved, "", 0b100011},
        {"TooFew",
         {{0, "40"}, {1, "50"}, {3, "1,5"}},
         TCaseEnd::TooFew,
         "Il faut 3 paramètres",
         0b000011},
        {"TooMany",
         {{0, "40"}, {1, "50"}, {3, "30"}, {4, "20"}},
         TCaseEnd::TooMany,
         "Seulement 3 paramètres",
         0b011011},
        {"NoSolution",
         {{0, "10"}, {1, "20"}, {2, "40"}},
         TCaseEnd::NoSolution,
         "Pas de solution",
         0b000111},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSession s(BuiltInType(), c.Given);
        const TElementTable before = s.p.Elements;
        const TSolvedCase account = RunCompute(s.p, s.ui);
        EXPECT_EQ(account.End, c.End);
        EXPECT_EQ(account.Message, c.Message);
        EXPECT_EQ(account.Mask, c.Mask);
        EXPECT_EQ(account.Mask, GivenMask(s.p));
        // The box the user saw is the account's message.
        EXPECT_EQ(s.ui.Errors,
                  c.Message.empty() ? std::vector<std::string>{} : std::vector{c.Message});
        for (int k = 0; k < ElementCount; ++k) {
            EXPECT_EQ(account.Givens[k].Value, before[k].Value) << k;
            EXPECT_EQ(account.Solved[k].Value, s.p.Elements[k].Value) << k;
            EXPECT_EQ(account.Typed[k], IsGiven(account.Mask, k) ? s.ui.Fields[k] : "") << k;
        }
    }
}

// The solution the fields show, from the answer; and the one "Oui" would
// take, told to the question, for a plain and a complemented c.
TEST(Account, ChosenSolutionAndTheOneYesTakes) {
    for (const bool complement : {false, true})
        for (const bool answer : {true, false}) {
            SCOPED_TRACE(std::string(complement ? "complement " : "") + (answer ? "yes" : "no"));
            TResolutionType t = BuiltInType();
            t.Complement[2] = complement;
            TSession s(t, Ambiguous);
            s.ui.Answers = {answer};
            const TSolvedCase account = RunCompute(s.p, s.ui);
            ASSERT_EQ(s.ui.YesSolutions.size(), 1u);
            const int yes = s.ui.YesSolutions[0];
            // Value (79.88) is the larger c: "Oui" to "c > 45.9" takes it,
            // and to "c > 44.1" for the complement 90 − c the smaller, Alt.
            EXPECT_EQ(yes, complement ? 1 : 0);
            EXPECT_EQ(account.Chosen, answer ? yes : 1 - yes);
            const std::array<std::string, ElementCount> captions = s.ui.Captions;
            EXPECT_EQ(SolutionTexts(s.p, account, account.Chosen, captions), s.ui.Fields);
            EXPECT_NE(SolutionTexts(s.p, account, 1 - account.Chosen, captions), s.ui.Fields);
        }
}

TEST(Account, FocusedEntryAndFault) {
    // Enter in a refused field: the entry rule's outcome leads the account.
    TSession s(BuiltInType(), {{0, "40"}, {1, "50"}, {3, "30"}});
    s.ui.Fields[3] = "30,5";
    s.ui.Focus = 3;
    TSolvedCase account = RunCompute(s.p, s.ui);
    EXPECT_EQ(account.FocusedEntry.Element, 3);
    EXPECT_EQ(account.FocusedEntry.Kind, TEntryKind::Unreadable);
    EXPECT_EQ(account.FocusedEntry.Text, "30,5");
    EXPECT_EQ(account.End, TCaseEnd::TooFew);

    // A fault of the script propagates; the account holds its message. No
    // typed value faults the solver: a NaN put behind the entry rule does.
    TSession f(BuiltInType(), {{0, "120"}, {1, "130"}, {2, "110"}});
    f.p.Elements[0].Value = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(Compute(f.p, f.ui, account), ArithmeticFault);
    EXPECT_EQ(account.End, TCaseEnd::Fault);
    EXPECT_EQ(account.Message, "Opération en virgule flottante incorrecte.");
    EXPECT_EQ(account.Mask, 0b000111);
    EXPECT_EQ(account.FocusedEntry.Kind, TEntryKind::NotTicked);
}

// Without a screen, the same count, script and messages as the command.
TEST(Account, SolveGivensIsTheCommandsAccount) {
    for (const TGiven& given :
         {Ambiguous, TGiven{{0, "10"}, {1, "20"}, {2, "40"}}, TGiven{{0, "10"}, {1, "20"}}}) {
        TSession s(BuiltInType(), given);
        s.ui.Answers = {true};
        const TElementTable before = s.p.Elements;
        const TSolvedCase command = RunCompute(s.p, s.ui);
        const TSolvedCase alone = SolveGivens(command.Mask, before);
        EXPECT_EQ(alone.End, command.End);
        EXPECT_EQ(alone.Message, command.Message);
        EXPECT_EQ(alone.Code, command.Code);
        for (int k = 0; k < ElementCount; ++k) {
            EXPECT_EQ(alone.Solved[k].Value, command.Solved[k].Value) << k;
            EXPECT_EQ(alone.Solved[k].Alt, command.Solved[k].Alt) << k;
        }
    }
    TElementTable t{};
    t[0].Value = 120, t[1].Value = 130, t[2].Value = std::numeric_limits<double>::quiet_NaN();
    const TSolvedCase fault = SolveGivens(0b000111, t);
    EXPECT_EQ(fault.End, TCaseEnd::Fault);
    EXPECT_EQ(fault.Message, "Opération en virgule flottante incorrecte.");
    EXPECT_EQ(fault.Solved[0].Value, 120);
}

TEST(EntryRefusal, WordingOfEachKind) {
    const std::string unreadable =
        "illisible : le séparateur décimal est le point, le format dd°mm°ss";
    const std::string range = "hors limites : après complément et signe, la valeur doit être "
                              "strictement comprise entre 0 et 180";
    EXPECT_EQ(RefusalText({0, TEntryKind::Unreadable, "40,5"}),
              "« 40,5 » refusé, " + unreadable + ".");
    EXPECT_EQ(RefusalText({0, TEntryKind::OutOfRange, "200"}), "« 200 » refusé, " + range + ".");
    // After the sign box, the value is out of range: the note says so.
    EXPECT_EQ(NamedRefusalText("B", {4, TEntryKind::SignConflict, "-30"}), "B « -30 » " + range);
    EXPECT_EQ(RefusalReason(TEntryKind::Entered), "");
    EXPECT_EQ(RefusalReason(TEntryKind::Empty), "");
    // Regression: an infinity was told the decimal separator is the point.
    const std::string infinite = "illisible : l'infini n'est pas un angle";
    const std::string nan = "illisible : NaN n'est pas un nombre";
    const std::pair<const char*, std::string> named[] = {
        {"inf", infinite},    {" -Infinity", infinite}, {"+INF", infinite},     {"∞", infinite},
        {"-∞", infinite},     {"infini", infinite},     {"nan", nan},           {"-NaN", nan},
        {"nan(0x1)", nan},    {"info", unreadable},     {"inf°30", unreadable}, {"1,5", unreadable},
        {"nan(", unreadable}, {"--inf", unreadable},
    };
    for (const auto& [text, reason] : named) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NamedRefusalText("a", {0, TEntryKind::Unreadable, text}),
                  "a « " + std::string(text) + " » " + reason);
    }
    EXPECT_EQ(RefusalText({0, TEntryKind::Unreadable, "inf"}), "« inf » refusé, " + infinite + ".");
    // Out of range, an infinity read from digits stays out of range.
    EXPECT_EQ(RefusalReason({0, TEntryKind::OutOfRange, "inf"}), range);
}

// Regression guard: a cut inside a character of two, three or four bytes
// left a stray byte, which is no UTF-8 and no text beside a field.
TEST(EntryRefusal, QuoteNeverCutsACharacter) {
    const auto repeat = [](const std::string& piece, int n) {
        std::string t;
        for (int i = 0; i < n; ++i)
            t += piece;
        return t;
    };
    // a + 30 × "é" (2 bytes): the 40-byte cut falls inside the twentieth.
    EXPECT_EQ(QuotedEntry("a" + repeat("é", 30)), "« a" + repeat("é", 19) + "… »");
    // 14 × "€" (3 bytes) is 42 bytes: the cut falls inside the fourteenth.
    EXPECT_EQ(QuotedEntry(repeat("€", 14)), "« " + repeat("€", 13) + "… »");
    // "ab" + 10 × "😀" (4 bytes): inside the tenth.
    EXPECT_EQ(QuotedEntry("ab" + repeat("😀", 10)), "« ab" + repeat("😀", 9) + "… »");
    // Exactly 40 bytes: whole, without "…".
    EXPECT_EQ(QuotedEntry(repeat("é", 20)), "« " + repeat("é", 20) + " »");
}

} // namespace
} // namespace kelmar

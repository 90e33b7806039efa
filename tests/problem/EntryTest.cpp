// The tick rule, the entry rule (range, complement and sign rules), "RàZ"
// and installing a resolution type.
#include "tests/problem/FakeUi.h"

#include "angletext/AngleText.h"
#include "problem/FaultReport.h"
#include "problem/Problem.h"
#include "solver/ArithmeticFault.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelmar {
namespace {

// Drives the entry, reset and type-installation rules of a TProblem through an in-memory window
// and checks both the problem's state and what the window shows. One table of typed texts feeds
// two tests, so the path through the fields and the path on bare values are held to the same
// outcomes. The other tests step through sequences where order matters: untick and retick, a fault
// in mid-entry, a reset, and a second type installed over a first. A type has to be installed
// before anything is typed, because it sets the complements, signs and orientation that the entry
// rule applies.
constexpr std::array<bool, ElementCount> NoComplement{};
// Indices 0 to 2 are the sides and 3 to 5 the angles. A flagged side is stored as 90 minus the
// entry, so 45 stays 45 and -30 becomes 120.
constexpr std::array<bool, ElementCount> ComplementA{true, false, false, false, false, false};
// A flagged angle is stored as 180 minus the entry, so 30 becomes 150.
constexpr std::array<bool, ElementCount> ComplementAngleA{false, false, false, true, false, false};
constexpr std::array<bool, ElementCount> ComplementAngleB{false, false, false, false, true, false};
// One sign per angle, in the order of elements 3, 4 and 5; a typed angle is multiplied by its sign
// before the orientation is considered.
constexpr std::array<int, SideCount> SignsRSR{1, -1, 1};

struct TEntryCase {
    const char* Name;
    TResolutionType Type;
    std::vector<std::pair<int, std::string>> Typed; // in order; the last one is checked
    // Empty when the rule refused the text, since a refusal clears the field.
    std::string Field;                              // its field afterwards
    bool Entered;
    // Left as nullopt where the row makes no claim about the number, as for unreadable or empty
    // text.
    std::optional<double> Stored; // Elements[k].Value afterwards, when the case pins it
    // Orientation afterwards: 0 for a type without signed angles, otherwise 1 or -1 as fixed by
    // the first given angle.
    int SignMode;
    std::vector<std::string> Errors;
    // What the entry rule says it did with the last text.
    TEntryKind Kind = TEntryKind::Entered;
};

// Rows must hold both with a window and without one, because two tests run them. Field and Errors
// are compared just by the window test.
std::vector<TEntryCase> EntryCases() {
    const TResolutionType builtIn = BuiltInType();
    // Starts with orientation 1, which the first angle typed can turn to -1.
    const TResolutionType signedRSR = TestType(NoComplement, SignsRSR, 1);
    // Worked signed rows: -40 on angle 3 with sign 1 is negative, so the orientation becomes -1
    // and 40 is stored. Then 30 on angle 4 gives 30 × -1 × -1 = 30 and agrees, while -30 gives -30
    // and conflicts. With angle 4 complemented, that -30 is stored as 180 + 30 = 210. The text
    // 10°30°36 reads as 10 + 30/60 + 36/3600 = 10.51.
    return {
        {"BuiltInZeroCleared", builtIn, {{0, "0"}}, "", false, 0.0, 0, {}, TEntryKind::OutOfRange},
        {"BuiltInHalfTurnCleared",
         builtIn,
         {{3, "180"}},
         "",
         false,
         180.0,
         0,
         {},
         TEntryKind::OutOfRange},
        {"BuiltInBeyondHalfTurnCleared",
         builtIn,
         {{1, "200"}},
         "",
         false,
         200.0,
         0,
         {},
         TEntryKind::OutOfRange},
        {"BuiltInJustBelowHalfTurn", builtIn, {{5, "179.9999"}}, "179.9999", true, 179.9999, 0, {}},
        {"BuiltInNegativeSideCleared",
         builtIn,
         {{2, "-30"}},
         "",
         false,
         -30.0,
         0,
         {},
         TEntryKind::OutOfRange},
        {"BuiltInDegreesMinutesSeconds",
         builtIn,
         {{2, "10°30°36"}},
         "10°30°36",
         true,
         10.51,
         0,
         {}},
        {"UnreadableTextCleared",
         builtIn,
         {{0, "1,5"}},
         "",
         false,
         std::nullopt,
         0,
         {},
         TEntryKind::Unreadable},
        {"EmptyTextNotGiven",
         builtIn,
         {{0, ""}},
         "",
         false,
         std::nullopt,
         0,
         {},
         TEntryKind::Empty},
        {"InfiniteEntryCleared",
         builtIn,
         {{0, "1E5120"}},
         "",
         false,
         std::nullopt,
         0,
         {},
         TEntryKind::OutOfRange},
        {"ComplementSide45", TestType(ComplementA), {{0, "45"}}, "45", true, 45.0, 0, {}},
        {"ComplementSideNegative", TestType(ComplementA), {{0, "-30"}}, "-30", true, 120.0, 0, {}},
        {"ComplementSideRightAngleCleared",
         TestType(ComplementA),
         {{0, "90"}},
         "",
         false,
         0.0,
         0,
         {},
         TEntryKind::OutOfRange},
        {"ComplementSideBeyondRightCleared",
         TestType(ComplementA),
         {{0, "100"}},
         "",
         false,
         -10.0,
         0,
         {},
         TEntryKind::OutOfRange},
        {"ComplementAngleUnsigned",
         TestType(ComplementAngleA),
         {{3, "30"}},
         "30",
         true,
         150.0,
         0,
         {}},
        {"FirstAngleFixesOrientation", signedRSR, {{3, "-40"}}, "-40", true, 40.0, -1, {}},
        {"SecondAngleAgrees", signedRSR, {{3, "-40"}, {4, "30"}}, "30", true, 30.0, -1, {}},
        {"SecondAngleConflicts",
         signedRSR,
         {{3, "-40"}, {4, "-30"}},
         "",
         false,
         -30.0,
         -1,
         {"Incohérence de signe"},
         TEntryKind::SignConflict},
        {"ConflictOnComplementAngleCleared",
         TestType(ComplementAngleB, SignsRSR, 1),
         {{3, "-40"}, {4, "-30"}},
         "",
         false,
         210.0,
         -1,
         {"Incohérence de signe"},
         TEntryKind::SignConflict},
        {"SidesCarryNoSign",
         signedRSR,
         {{3, "-40"}, {0, "-30"}},
         "",
         false,
         -30.0,
         -1,
         {},
         TEntryKind::OutOfRange},
        {"FirstAngleOutOfRangeStillSetsOrientation",
         TestType(NoComplement, {1, 0, 0}, 1),
         {{3, "-200"}},
         "",
         false,
         200.0,
         -1,
         {},
         TEntryKind::OutOfRange},
        {"UnsetSignsClearEveryAngle",
         TestType(NoComplement, {0, 0, 0}, 1),
         {{4, "30"}},
         "",
         false,
         0.0,
         1,
         {},
         TEntryKind::OutOfRange},
    };
}

TEST(EntryRule, RangeComplementAndSignRules) {
    for (const TEntryCase& c : EntryCases()) {
        SCOPED_TRACE(c.Name);
        TProblem p;
        TFakeUi ui(p);
        Install(p, ui, c.Type);
        // Overwritten by each text in turn, so the checks below concern the last one; earlier
        // texts just prepare the state.
        TEntryOutcome outcome;
        for (const auto& [k, text] : c.Typed)
            outcome = ui.Type(k, text);
        const int k = c.Typed.back().first;
        EXPECT_EQ(outcome.Element, k);
        EXPECT_EQ(outcome.Kind, c.Kind);
        // The outcome keeps the text as typed even when the field itself has been cleared.
        EXPECT_EQ(outcome.Text, c.Typed.back().second);
        EXPECT_EQ(ui.Fields[k], c.Field);
        EXPECT_EQ(p.Entered[k], c.Entered);
        // A refused value is still written to Elements, so Entered, not Value, tells whether an
        // element is given.
        if (c.Stored) {
            EXPECT_DOUBLE_EQ(p.Elements[k].Value, *c.Stored);
        }
        EXPECT_EQ(p.SignMode, c.SignMode);
        // Comparing the whole list also proves that range refusals are silent; in the table a sign
        // conflict is the one outcome with a message.
        EXPECT_EQ(ui.Errors, c.Errors);
    }
}

// The entry rule on values, with no screen (the table mode's and the
// module's), does what the window's does: the same outcome, value,
// orientation and given state from the texts in turn, and the same again
// from the numbers the texts read as, given in their place.
TEST(EntryRule, OnValuesAsOnTheScreen) {
    for (const TEntryCase& c : EntryCases())
        for (const bool numbers : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (numbers ? " numbers" : " texts"));
            TProblem p;
            TFakeUi ui(p);
            Install(p, ui, c.Type);
            // No row expects NotTicked, so a kind left unassigned would fail the comparison.
            TEntryKind kind = TEntryKind::NotTicked;
            for (const auto& [k, text] : c.Typed) {
                double number = 0;
                // Texts that do not read as an angle are passed with a null number in both passes,
                // so the rule has to judge them from the text.
                const bool reads = numbers && ParseAngle(text, DegreeSign, number);
                kind = EnterValue(p, k, text, reads ? &number : nullptr);
            }
            const int k = c.Typed.back().first;
            EXPECT_EQ(kind, c.Kind);
            EXPECT_EQ(p.Entered[k], c.Entered);
            if (c.Stored) {
                EXPECT_DOUBLE_EQ(p.Elements[k].Value, *c.Stored);
            }
            EXPECT_EQ(p.SignMode, c.SignMode);
        }
}

TEST(EntryRule, OrientationIsFixedAgainOnceTheOtherAnglesAreNotGiven) {
    TProblem p;
    TFakeUi ui(p);
    Install(p, ui, TestType(NoComplement, SignsRSR, 1));
    ui.Type(3, "-40"); // SignMode −1
    // Without this step -30 on angle 4 would be a sign conflict with angle 3, as in the
    // SecondAngleConflicts row.
    ui.SetTickedState(3, false);
    ui.Type(4, "-30"); // now the first angle: −30 × −1 is positive
    EXPECT_EQ(p.SignMode, 1);
    EXPECT_TRUE(p.Entered[4]);
    EXPECT_DOUBLE_EQ(p.Elements[4].Value, 30);
    EXPECT_TRUE(ui.Errors.empty());
}

TEST(EntryRule, EntryOfAnUntickedElementDoesNothing) {
    TProblem p;
    TFakeUi ui(p);
    Install(p, ui, BuiltInType());
    // Written straight to the field, since Type would tick the box. A ticked 0 would be cleared,
    // so the surviving text shows that the rule did not run.
    ui.Fields[0] = "0";
    EXPECT_EQ(ApplyEntry(p, ui, 0).Kind, TEntryKind::NotTicked);
    EXPECT_EQ(ui.Fields[0], "0");
    EXPECT_FALSE(p.Entered[0]);
}

TEST(TickRule, UntickingKeepsTheTextAndTickingAgainGivesTheElementBack) {
    TProblem p;
    TFakeUi ui(p);
    Install(p, ui, BuiltInType());
    ui.Type(1, "42.5");
    EXPECT_TRUE(ui.Editable[1]);
    EXPECT_TRUE(p.Entered[1]);

    ui.SetTickedState(1, false);
    EXPECT_FALSE(ui.Editable[1]);
    EXPECT_FALSE(p.Entered[1]);
    EXPECT_EQ(ui.Fields[1], "42.5");

    // Ticking enters whatever text the field holds, which is why unticking has to leave 42.5 in
    // place.
    ui.SetTickedState(1, true);
    EXPECT_TRUE(ui.Editable[1]);
    EXPECT_TRUE(p.Entered[1]);
    EXPECT_DOUBLE_EQ(p.Elements[1].Value, 42.5);
}

// Guards against an element staying given with its earlier value while its
// field shows a number that faulted, and against infinity times an unset sign
// giving a NaN that the range test refuses silently.
TEST(EntryRule, AFaultLeavesTheElementNotGivenWithItsText) {
    struct TFaultCase {
        const char* Name;
        TResolutionType Type;
        std::vector<std::pair<int, std::string>> Before; // typed first, without a fault
        int Element; // typed "30" first: given, or (sign 0) cleared
        // False for the rows with an unset sign: 30 × 0 = 0 is out of range, so the element is
        // already not given before the fault.
        bool GivenBefore;
        const char* Text;
        FaultKind Kind;
        const char* Report;
    };
    const char* const invalid = "Opération en virgule flottante incorrecte.";
    // In the first row the element goes from given to not given. In the other two, infinity meets
    // sign 0, once while no angle is given and once after -40 has fixed the orientation at -1, so
    // both branches of the sign rule are covered.
    const TFaultCase cases[] = {
        {"Overflow",
         BuiltInType(),
         {},
         0,
         true,
         "1E400",
         FaultKind::Overflow,
         "Débordement en virgule flottante."},
        {"InfiniteTimesUnsetSignOfTheFirstAngle",
         TestType(NoComplement, {1, 0, 1}, 1),
         {},
         4,
         false,
         "1E5120",
         FaultKind::InvalidOperation,
         invalid},
        {"InfiniteTimesUnsetSignOfALaterAngle",
         TestType(NoComplement, {1, 0, 1}, 1),
         {{3, "-40"}},
         4,
         false,
         "-1E5120",
         FaultKind::InvalidOperation,
         invalid},
    };
    for (const TFaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TProblem p;
        TFakeUi ui(p);
        Install(p, ui, c.Type);
        for (const auto& [k, text] : c.Before)
            ui.Type(k, text);
        // Also ticks the box; ApplyEntry below would otherwise return NotTicked and raise no
        // fault.
        ui.Type(c.Element, "30");
        ASSERT_EQ(p.Entered[c.Element], c.GivenBefore);
        // Taken after the 30, which may itself have fixed the orientation, so that the last check
        // sees just the effect of the faulting entry.
        const int signMode = p.SignMode;

        ui.Fields[c.Element] = c.Text;
        try {
            ApplyEntry(p, ui, c.Element);
            // Does not leave the test, so the state checks below and the remaining rows still run.
            ADD_FAILURE() << "no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.Kind(), c.Kind);
            EXPECT_EQ(FaultReportText(fault), c.Report);
        }
        EXPECT_FALSE(p.Entered[c.Element]);
        // Unlike a refusal, a fault leaves the text in the field.
        EXPECT_EQ(ui.Fields[c.Element], c.Text);
        EXPECT_EQ(p.SignMode, signMode);
    }
}

TEST(ResetRule, UntickThenClearEachElementInOrder) {
    TProblem p;
    TFakeUi ui(p);
    Install(p, ui, TestType(NoComplement, SignsRSR, 1));
    ui.Type(0, "10");
    ui.Type(3, "-20");
    // Drops the ticks made by typing, so the log holds just what the reset does.
    ui.Log.clear();

    ResetProblem(p, ui);
    // Elements 1, 2, 4 and 5 were not ticked, and the fake window logs a tick just when the state
    // changes, so they show a field write alone. The trailing space precedes the empty text.
    const std::vector<std::string> expected{"tick 0 off", "field 0 ", "field 1 ", "field 2 ",
                                            "tick 3 off", "field 3 ", "field 4 ", "field 5 "};
    EXPECT_EQ(ui.Log, expected);
    EXPECT_EQ(p.Entered, (std::array<bool, ElementCount>{}));
    EXPECT_FALSE(ui.Editable[0]);
    EXPECT_FALSE(ui.Editable[3]);
    // Names, conventions and the orientation stay.
    EXPECT_EQ(p.Labels[3], "P");
    EXPECT_EQ(p.AngleSign, SignsRSR);
    // Still the orientation that -20 on angle 3 fixed, not the 1 the type was installed with.
    EXPECT_EQ(p.SignMode, -1);
    EXPECT_EQ(ui.Info, "Essai\r\n");
}

TEST(InstallType, InstallsNamesConventionsAndText) {
    TProblem p;
    TFakeUi ui(p);
    Install(p, ui, TestType(ComplementA, SignsRSR, 1));
    ui.Type(0, "10");

    // Installed over a type with an element given, so the empty ticks and fields below show that
    // the old entry was dropped.
    Install(p, ui, TestType(ComplementAngleB, {-1, 1, 1}, 1));
    EXPECT_EQ(ui.Captions, (std::array<std::string, ElementCount>{"p", "q", "r", "P", "Q", "R"}));
    EXPECT_EQ(p.Complement, ComplementAngleB);
    EXPECT_EQ(p.AngleSign, (std::array<int, SideCount>{-1, 1, 1}));
    EXPECT_EQ(p.SignMode, 1);
    EXPECT_EQ(ui.Info, "Essai\r\n");
    EXPECT_EQ(ui.Ticks, (std::array<bool, ElementCount>{}));
    EXPECT_EQ(ui.Fields, (std::array<std::string, ElementCount>{}));

    // With sign -1, -10 gives a positive product and the orientation stays 1, so the 0 expected
    // below has to come from the built-in type.
    ui.Type(3, "-10");
    Install(p, ui, BuiltInType());
    EXPECT_EQ(ui.Captions, (std::array<std::string, ElementCount>{"a", "b", "c", "A", "B", "C"}));
    EXPECT_EQ(p.Complement, NoComplement);
    EXPECT_EQ(p.SignMode, 0);
    EXPECT_EQ(ui.Info, "Les minuscules sont les côtés du triangle sphérique\r\n\r\n"
                       "Les majuscules correspondantes sont les angles opposés\r\n");
}

TEST(InstallType, NotFoundLeavesTheProblemWithoutNamesAndKeepsSignMode) {
    TProblem p;
    TFakeUi ui(p);
    Install(p, ui, TestType(ComplementA, SignsRSR, 1));
    ui.Type(3, "-10"); // SignMode −1

    // An empty optional from the fetch means that the type was not found; it is reported through
    // ShowError, not thrown.
    ApplyResolutionType(p, ui, [] { return std::optional<TResolutionType>(); });
    EXPECT_EQ(ui.Errors, (std::vector<std::string>{std::string(TypeNotFoundMessage)}));
    EXPECT_EQ(ui.Captions, (std::array<std::string, ElementCount>{}));
    EXPECT_EQ(ui.Info, "");
    EXPECT_EQ(p.Complement, NoComplement);
    EXPECT_EQ(p.SignMode, -1);

    // Signed angles still on, every sign 0: no angle can be given.
    ui.Type(4, "30");
    EXPECT_EQ(ui.Fields[4], "");
    EXPECT_FALSE(p.Entered[4]);
}

TEST(InstallType, FetchFaultEndsAfterClearingTheTypeButBeforeTheCaptions) {
    TProblem p;
    TFakeUi ui(p);
    Install(p, ui, TestType(ComplementA, SignsRSR, 1));
    ui.Type(0, "10");

    try {
        // The fetch runs in the middle of the installation, so a throw from it exposes the state
        // between the clearing and the new names.
        ApplyResolutionType(p, ui,
                            []() -> std::optional<TResolutionType> { throw IoFault(ENOENT); });
        FAIL() << "no fault";
    } catch (const IoFault& fault) {
        EXPECT_EQ(FaultReportText(fault), "Fichier introuvable.");
    }
    // The window still shows the old names while the problem's own labels are already empty; the
    // two differ until a later installation succeeds.
    EXPECT_EQ(ui.Captions, (std::array<std::string, ElementCount>{"p", "q", "r", "P", "Q", "R"}));
    EXPECT_EQ(p.Labels, (std::array<std::string, ElementCount>{}));
    EXPECT_EQ(p.Complement, NoComplement);
    EXPECT_EQ(p.AngleSign, (std::array<int, SideCount>{}));
    // No angle was typed, so this is the value the first type installed, left alone by the
    // clearing.
    EXPECT_EQ(p.SignMode, 1);
    EXPECT_EQ(ui.Info, "");
    EXPECT_EQ(ui.Ticks, (std::array<bool, ElementCount>{}));
    EXPECT_EQ(ui.Fields[0], "");
    // The fault passes through to the caller, with no message box shown on the way.
    EXPECT_TRUE(ui.Errors.empty());
}

} // namespace
} // namespace kelmar

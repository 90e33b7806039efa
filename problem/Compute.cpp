// The compute command: count checks, the solution script, the orientation and
// two-solution questions, and the output of the sought elements.
#include "problem/Complement.h"
#include "problem/Problem.h"
#include "solver/Scripts.h"

#include <cmath>

namespace kelmar {

namespace {

constexpr int ThreeSidesMask = 7; // a, b and c given
constexpr int GivenCount = 3;     // three elements fix a triangle

int GivenMask(const TProblem& p) {
    int mask = 0;
    for (int k = 0; k < ElementCount; ++k)
        if (p.Entered[k]) mask |= 1 << k;
    return mask;
}

bool IsGiven(int mask, int k) {
    return (mask & (1 << k)) != 0;
}

// A value whose sine is not positive (0, 180, beyond, negative, or the
// undetermined markers 270 and −90) is shown as a relation. The product stays
// in extended precision on purpose: for 180 it is then just above π and its
// sine slightly negative, where rounded to a double it would fall just below
// π with a sine of +1.2e-16 and 180 would be written as a number.
//
// Inside (−π, π) the sine has the sign of its argument, so there the test
// needs no sine (the extended sine's argument reduction is the dearest part
// of writing a result). The extended value nearest π, Pi, lies above π
// (π's binary digits after the 64th begin 0.77 of a unit), so x < Pi is
// x < π; outside that interval the sine itself decides, 180 included.
bool IsProperValue(double v) {
    const long double x = v * DegToRad;
    if (x > -Pi && x < Pi) return x > 0;
    return std::sin(x) > 0;
}

struct TRelation {
    const char* Prefix;
    const char* SideSuffix;
    const char* AngleSuffix;
};

// An undetermined element equals its opposite element in the triangle; each
// row rewrites x = X in the displayed conventions of both: the side shown as
// 90 − x (Cs), the angle shown as 180 − X (Ca), the angle's sign s.
// Indexed [s is −1][Ca][Cs].
constexpr TRelation RelationTable[2][2][2] = {
    {{{"= ", "", ""}, {"= 90 - ", "", ""}}, {{"= 180 - ", "", ""}, {"= ", " - 90", " + 90"}}},
    {{{"= -", "", ""}, {"= ", " + 90", " - 90"}},
     {{"= ", " + 180", " - 180"}, {"= -90 - ", "", ""}}},
};

std::string RelationText(const TProblem& p, const TProblemUi& ui, int k) {
    const int side = IsAngle(k) ? Opposite(k) : k;
    const int angle = Opposite(side);
    const bool negative = p.AngleSign[AngleSlot(angle)] * p.SignMode == -1;
    const TRelation& r = RelationTable[negative][p.Complement[angle]][p.Complement[side]];
    return r.Prefix + ui.Caption(Opposite(k)) + (IsAngle(k) ? r.AngleSuffix : r.SideSuffix);
}

// The text of sought element k holding v: a number in the type's
// conventions, or a relation to its opposite element.
std::string ResultText(const TProblem& p, const TProblemUi& ui, int k, double v,
                       const TNumberText& numberText) {
    const std::optional<double> shown = ShownNumber(p, k, v);
    return shown ? numberText(*shown) : RelationText(p, ui, k);
}

// Asks which of the two solutions of element k is wanted, in the displayed
// convention, and returns 1 for Alt. The displayed value grows with the
// stored one unless the element is shown as its complement, so the choice
// is the parity of: Value < Alt, the answer no, the complement.
int AskChoice(const TProblem& p, TProblemUi& ui, int k, const TNumberText& numberText) {
    const TElement& e = p.Elements[k];
    double mid = ScaleRound((e.Value + e.Alt) / 2, 100);
    if (p.Complement[k]) mid = ComplementOf(k, mid);
    const auto choiceFor = [&](bool yes) {
        return ((e.Value < e.Alt) != !yes) != p.Complement[k] ? 1 : 0;
    };
    const auto shown = [&](bool yes) {
        return p.Labels[k] + " = " +
               ResultText(p, ui, k, choiceFor(yes) == 0 ? e.Value : e.Alt, numberText);
    };
    const bool yes =
        ui.AskWhichSolution("Deux solutions : " + p.Labels[k] + " > " + FormatNumber(mid) + " ?",
                            shown(true), shown(false));
    return choiceFor(yes);
}

// After "Pas de solution" or a fault, nothing on screen may pretend to
// answer the new data: the fields of the sought elements are cleared.
void ClearSought(TProblemUi& ui, int mask) {
    for (int k = 0; k < ElementCount; ++k)
        if (!IsGiven(mask, k)) ui.SetFieldText(k, "");
}

} // namespace

std::optional<double> ShownNumber(const TProblem& p, int k, double v) {
    if (!IsProperValue(v)) return std::nullopt;
    double out = v;
    if (p.Complement[k]) out = ComplementOf(k, out);
    // An angle whose sign is unset (a sign line shorter than three
    // characters) has no signed form: multiplied by that 0 it would be
    // written '0'. It is shown as its magnitude instead.
    if (IsAngle(k) && p.SignMode != 0 && p.AngleSign[AngleSlot(k)] != 0)
        out = out * (p.AngleSign[AngleSlot(k)] * p.SignMode);
    return out;
}

bool SolveProblem(TProblem& p, TProblemUi& ui) {
    // Enter presses the default button without the field losing the focus.
    if (const std::optional<int> focused = ui.FocusedField();
        focused && *focused >= 0 && *focused < ElementCount)
        ApplyEntry(p, ui, *focused);

    int count = 0;
    for (bool entered : p.Entered)
        count += entered ? 1 : 0;
    if (count < GivenCount) {
        ui.ShowError("Il faut 3 paramètres");
        return false;
    }
    if (count > GivenCount) {
        ui.ShowError("Seulement 3 paramètres");
        return false;
    }
    for (int k = 0; k < ElementCount; ++k)
        if (ui.Ticked(k) && !p.Entered[k]) ui.SetTickedState(k, false);

    const int mask = GivenMask(p);
    // A fault leaves the table as it was before the script (RunScript's promise).
    int code = Solved;
    try {
        code = RunScript(CaseScript(mask), p.Elements);
    } catch (...) {
        ClearSought(ui, mask);
        throw;
    }
    if (code != Solved) {
        ClearSought(ui, mask);
        ui.ShowError("Pas de solution");
        return false;
    }

    // Three sides fix the triangle up to its mirror image: the user tells
    // which orientation the signed angles have.
    if (mask == ThreeSidesMask && p.SignMode != 0) {
        const bool positive = ui.AskYesNo(p.Labels[3] + " positif ?");
        p.SignMode = positive ? p.AngleSign[0] : -p.AngleSign[0];
    }
    return true;
}

bool HasTwoSolutions(const TProblem& p) {
    const int mask = GivenMask(p);
    for (int k = 0; k < ElementCount; ++k)
        if (!IsGiven(mask, k) && p.Elements[k].Value != p.Elements[k].Alt) return true;
    return false;
}

int WriteResults(const TProblem& p, TProblemUi& ui, std::optional<int> choice,
                 const TNumberText& numberText) {
    const int mask = GivenMask(p);
    bool ask = !choice.has_value();
    int chosen = choice.value_or(0) != 0 ? 1 : 0;
    for (int k = 0; k < ElementCount; ++k) {
        if (IsGiven(mask, k)) continue;
        const TElement& e = p.Elements[k];
        // One question per computation, for the first element whose two
        // solutions differ; its answer holds for the elements after it.
        if (ask && e.Value != e.Alt) {
            ask = false;
            chosen = AskChoice(p, ui, k, numberText);
        }
        ui.SetFieldText(k, ResultText(p, ui, k, chosen == 0 ? e.Value : e.Alt, numberText));
    }
    return chosen;
}

void Compute(TProblem& p, TProblemUi& ui) {
    if (SolveProblem(p, ui)) WriteResults(p, ui);
}

} // namespace kelmar

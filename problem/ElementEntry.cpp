// The tick rule, the entry rule and "RàZ".
#include "problem/Complement.h"
#include "problem/Problem.h"
#include "solver/ArithmeticFault.h"

#include <cmath>
#include <string>
#include <string_view>

namespace kelmar {

namespace {

// value × factor, with the invalid operation the hardware raises for
// infinity times 0 (an entry of '1E5120' for an angle whose sign is unset):
// the fault, not a NaN that the range test would refuse silently.
double TimesSign(double value, int factor) {
    if (std::isinf(value) && factor == 0) throw ArithmeticFault(FaultKind::InvalidOperation);
    return value * factor;
}

// A signed angle reduced into (−180°, 180°], exactly (fmod is exact):
// 200 is −160, −180 is 180. An infinite one stays so (the fault below).
double SignedTurn(double x) {
    if (!std::isfinite(x)) return x;
    double r = std::fmod(x, 2 * HalfTurn);
    if (r > HalfTurn) r -= 2 * HalfTurn;
    if (r <= -HalfTurn) r += 2 * HalfTurn;
    return r;
}

bool OtherAngleEntered(const TProblem& p, int k) {
    for (int j = SideCount; j < ElementCount; ++j)
        if (j != k && p.Entered[j]) return true;
    return false;
}

// The sign and complement rules on value, just read for element k:
// SignConflict when the angle's sign goes against the triangle's
// orientation, else Entered (the range test is the caller's). A signed angle
// ends up as its magnitude in the triangle's orientation: the first angle
// entered alone fixes that orientation (SignMode ±1), later ones must agree
// with it.
TEntryKind SignAndComplement(TProblem& p, int k, double& value) {
    TEntryKind kind = TEntryKind::Entered;
    if (IsAngle(k) && p.SignMode != 0) {
        const int m = AngleSlot(k);
        // An angle without a sign has no signed value: its product with 0
        // is no typed 0, and stays refused.
        if (p.Limits && p.AngleSign[m] == 0 && std::isfinite(value)) return TEntryKind::OutOfRange;
        if (p.Limits) value = SignedTurn(value);
        if (OtherAngleEntered(p, k)) {
            value = TimesSign(value, p.SignMode * p.AngleSign[m]);
            // The range test refuses a conflicting angle.
            if (value < 0) kind = TEntryKind::SignConflict;
        } else {
            value = TimesSign(value, p.AngleSign[m]);
            p.SignMode = 1;
            if (value < 0) {
                p.SignMode = -1;
                value = -value;
            }
        }
    }
    if (p.Complement[k]) value = ComplementOf(k, value);
    return kind;
}

} // namespace

int GivenMask(const TProblem& p) {
    int mask = 0;
    for (int k = 0; k < ElementCount; ++k)
        if (p.Entered[k]) mask |= 1 << k;
    return mask;
}

TEntryKind EnterValue(TProblem& p, int k, std::string_view text, const double* number) {
    double& value = p.Elements[k].Value;
    p.Entered[k] = false;
    if (number)
        value = *number;
    else if (!ParseAngle(text, DegreeSign, value))
        return text.empty() ? TEntryKind::Empty : TEntryKind::Unreadable;
    // On a fault (an overflowing number, or an infinite one times an unset
    // sign) the element stays not given.
    TEntryKind kind = SignAndComplement(p, k, value);
    // Only the open interval (0, 180) is a triangle's element; with limits,
    // the closed interval, its ends taken as limits.
    if (kind == TEntryKind::Entered &&
        !(p.Limits ? value >= 0 && value <= HalfTurn : value > 0 && value < HalfTurn))
        kind = TEntryKind::OutOfRange;
    p.Entered[k] = kind == TEntryKind::Entered;
    return kind;
}

TEntryOutcome SetTicked(TProblem& p, TProblemUi& ui, int k) {
    if (ui.Ticked(k)) {
        ui.SetFieldEditable(k, true);
        return ApplyEntry(p, ui, k);
    }
    ui.SetFieldEditable(k, false);
    p.Entered[k] = false;
    return {k, TEntryKind::NotTicked, {}};
}

TEntryOutcome ApplyEntry(TProblem& p, TProblemUi& ui, int k) {
    TEntryOutcome outcome{k, TEntryKind::NotTicked, {}};
    if (!ui.Ticked(k)) return outcome;
    outcome.Text = ui.FieldText(k);
    // The field keeps its text after a fault.
    outcome.Kind = EnterValue(p, k, outcome.Text);
    if (outcome.Kind == TEntryKind::Entered) return outcome;
    // A refused text is cleared, a sign conflict after its box, and the
    // field read back: the element is given only if its field still shows
    // a text.
    if (outcome.Kind == TEntryKind::SignConflict) ui.ShowError(std::string(SignConflictMessage));
    ui.SetFieldText(k, {});
    p.Entered[k] = !ui.FieldText(k).empty();
    return outcome;
}

// The tick rule of a box that was ticked runs through ui's SetTickedState,
// which knows the problem it belongs to.
void ResetProblem([[maybe_unused]] TProblem& p, TProblemUi& ui) {
    for (int k = 0; k < ElementCount; ++k) {
        ui.SetTickedState(k, false);
        ui.SetFieldText(k, "");
    }
}

} // namespace kelmar

// The tick rule, the entry rule and "RàZ".
#include "problem/Complement.h"
#include "problem/Problem.h"
#include "solver/ArithmeticFault.h"

#include <cmath>
#include <string>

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

// Reads text, the text of field k, into Elements[k].Value and runs the sign
// and complement rules on it: Unreadable when the text is not an angle (Empty
// when there is none), SignConflict after the sign box, else Entered (the
// range test is the caller's). A signed angle ends up as its magnitude in the
// triangle's orientation: the first angle entered alone fixes that
// orientation (SignMode ±1), later ones must agree with it.
TEntryKind ReadEntry(TProblem& p, TProblemUi& ui, int k, const std::string& text) {
    double& value = p.Elements[k].Value;
    if (!ui.KnownFieldNumber(k, value) && !ParseAngle(text, DegreeSign, value))
        return text.empty() ? TEntryKind::Empty : TEntryKind::Unreadable;
    TEntryKind kind = TEntryKind::Entered;
    if (IsAngle(k) && p.SignMode != 0) {
        const int m = AngleSlot(k);
        // An angle without a sign has no signed value: its product with 0
        // is no typed 0, and stays refused.
        if (p.Limits && p.AngleSign[m] == 0 && std::isfinite(value)) return TEntryKind::OutOfRange;
        if (p.Limits) value = SignedTurn(value);
        if (OtherAngleEntered(p, k)) {
            value = TimesSign(value, p.SignMode * p.AngleSign[m]);
            // The range test clears the field of a conflicting angle.
            if (value < 0) {
                ui.ShowError("Incohérence de signe");
                kind = TEntryKind::SignConflict;
            }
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

TEntryOutcome SetTicked(TProblem& p, TProblemUi& ui, int k) {
    TEntryOutcome outcome;
    SetTicked(p, ui, k, outcome);
    return outcome;
}

void SetTicked(TProblem& p, TProblemUi& ui, int k, TEntryOutcome& outcome) {
    if (ui.Ticked(k)) {
        ui.SetFieldEditable(k, true);
        ApplyEntry(p, ui, k, outcome);
        return;
    }
    ui.SetFieldEditable(k, false);
    p.Entered[k] = false;
    outcome.Element = k;
    outcome.Kind = TEntryKind::NotTicked;
    outcome.Text.clear();
}

TEntryOutcome ApplyEntry(TProblem& p, TProblemUi& ui, int k) {
    TEntryOutcome outcome;
    ApplyEntry(p, ui, k, outcome);
    return outcome;
}

void ApplyEntry(TProblem& p, TProblemUi& ui, int k, TEntryOutcome& outcome) {
    outcome.Element = k;
    outcome.Kind = TEntryKind::NotTicked;
    outcome.Text.clear();
    if (!ui.Ticked(k)) return;
    ui.CopyFieldText(k, outcome.Text);
    try {
        outcome.Kind = ReadEntry(p, ui, k, outcome.Text);
    } catch (...) {
        // An overflowing number, or an infinite one times an unset sign: the
        // field keeps its text, so the element must not stay given with an
        // earlier value it no longer shows.
        p.Entered[k] = false;
        throw;
    }
    const double value = p.Elements[k].Value;
    // Only the open interval (0, 180) is a triangle's element.
    // A text that reads is not empty, and only a sign conflict (out of range
    // then) shows a box after the field was read: a kept field is given
    // without reading it again, a refused one is cleared and read back.
    if (outcome.Kind == TEntryKind::Entered) {
        // With limits, the closed interval: its ends are taken as limits.
        if (p.Limits ? value >= 0 && value <= HalfTurn : value > 0 && value < HalfTurn) {
            p.Entered[k] = true;
            return;
        }
        outcome.Kind = TEntryKind::OutOfRange;
    }
    ui.SetFieldChars(k, {});
    p.Entered[k] = !ui.FieldText(k).empty();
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

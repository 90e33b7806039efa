/*
 * Runs one problem through the solver, compares what comes back with the exact oracle and with
 * problems close by, and turns the verdict into a report line or a tally. CheckProblem judges the
 * problem first, then runs the solver; a fault is settled before the class of the problem chooses
 * the test. Sound and undetermined problems are measured element by element, while ill-conditioned
 * ones are held to what the judgement allows nearby and to how well their triangles fit. The
 * resulting TCheck carries the judgement and the solver's answer along, so DescribeCheck and
 * TTally work from it without solving again.
 */
#include "tests/solver/HardCaseCheck.h"

#include "solver/Solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kelmar::test {

namespace {

// Bit k stands for element k: mask 35 = 1 + 2 + 32 gives elements 0, 1 and 5.
bool Given(int mask, int k) {
    return (mask >> k) & 1;
}

// What an element may be off: so many degrees, or so much of itself below 1°.
struct TBound {
    double Degrees, Relative;
};
constexpr TBound Sound{SoundAccuracy, SoundRelativeAccuracy};
// Two solutions this close are one answer (Conditioning.h's Accuracy).
constexpr TBound Indistinct{Accuracy, Accuracy};

// The error of x in units of what it may be off.
double ErrorUnits(double x, long double exact, TBound bound) {
    // The bound changes kind at 1°: with Sound, an exact 30 may be off by 3e-10°, an exact 0.5 by
    // 1e-14 × 0.5 = 5e-15°. An exact 0 would allow nothing and divide by zero, but for the floor
    // below.
    long double allowed = std::fabs(exact) < 1 ? bound.Relative * std::fabs(exact) : bound.Degrees;
    // No double is nearer a subnormal value than its spacing.
    allowed = std::fmax(allowed, std::numeric_limits<double>::denorm_min());
    return static_cast<double>(std::fabs(x - exact) / allowed);
}

// Units decides which element is worst, since it puts large and small elements on one scale. Abs
// and Rel are kept apart for the statistics and may come from other elements than Worst.
struct TErrors {
    double Units = 0, Abs = 0, Rel = 0;
    int Worst = -1; // the element, its value and the exact one
    double Got = 0;
    long double Exact = 0;
};

// The errors of a solver solution against an exact one, over the sought
// elements that are not open.
TErrors ErrorsOf(int mask, const TSix& got, const TExactSix& exact,
                 const std::array<bool, ElementCount>& open, TBound bound = Sound) {
    TErrors e;
    for (int k = 0; k < ElementCount; ++k) {
        if (Given(mask, k) || open[k]) continue;
        const double units = ErrorUnits(got[k], exact[k], bound);
        const double diff = static_cast<double>(std::fabs(got[k] - exact[k]));
        if (std::fabs(exact[k]) < 1)
            e.Rel = std::max(e.Rel, static_cast<double>(diff / std::fabs(exact[k])));
        else
            e.Abs = std::max(e.Abs, diff);
        // An error of zero does not replace the initial zero, so Worst stays -1 when every
        // compared element is exact. Worst may be used as an index only once Units is known to be
        // above 0; the callers ask for more than 1.
        if (!(units <= e.Units)) {
            e.Units = units;
            e.Worst = k;
            e.Got = got[k];
            e.Exact = exact[k];
        }
    }
    return e;
}

// Rounds an exact solution to doubles, so that it can take the solver's place in ErrorsOf.
TSix TSixOf(const TExactSix& x) {
    TSix t;
    for (int k = 0; k < ElementCount; ++k)
        t[k] = static_cast<double>(x[k]);
    return t;
}
TExactSix Exactly(const TSix& x) {
    TExactSix t;
    for (int k = 0; k < ElementCount; ++k)
        t[k] = x[k];
    return t;
}

// Both solutions against both exact ones, paired the closer way.
TErrors PairedErrors(int mask, const TSolverAnswer& s, const TExactAnswer& x) {
    // The named element comes from the solution with more error units, but Abs and Rel are the
    // maxima over both, so the statistics lose nothing from the milder one.
    const auto worse = [](const TErrors& a, const TErrors& b) {
        TErrors m = a.Units >= b.Units ? a : b;
        m.Abs = std::max(a.Abs, b.Abs);
        m.Rel = std::max(a.Rel, b.Rel);
        return m;
    };
    // Both sides must have the same number of solutions, which CheckProblem makes sure of before
    // calling; otherwise an unfilled second solution would be compared.
    const TErrors straight = s.Count == 2
                                 ? worse(ErrorsOf(mask, s.Solution[0], x.Solution[0], x.Open),
                                         ErrorsOf(mask, s.Solution[1], x.Solution[1], x.Open))
                                 : ErrorsOf(mask, s.Solution[0], x.Solution[0], x.Open);
    if (s.Count != 2) return straight;
    // The order of the two solutions is not part of the verdict: a solver that lists them the
    // other way round gets large straight errors and small crossed ones. On a tie the straight
    // pairing stands.
    const TErrors crossed = worse(ErrorsOf(mask, s.Solution[0], x.Solution[1], x.Open),
                                  ErrorsOf(mask, s.Solution[1], x.Solution[0], x.Open));
    return crossed.Units < straight.Units ? crossed : straight;
}

// Seventeen significant digits are enough to read a double back unchanged, so a printed problem
// can be run again exactly.
std::string Number(long double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17Lg", x);
    return text;
}

std::string Short(long double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%.3Lg", x);
    return text;
}

// "b off by 3.2e-09°" or "A off by 2.1e-05 of itself" (below 1°).
std::string OffBy(int k, double got, long double exact) {
    const long double diff = std::fabs(got - exact);
    if (std::fabs(exact) < 1)
        return ElementLetters[k] + std::string(" off by ") + Short(diff / std::fabs(exact)) +
               " of itself";
    return ElementLetters[k] + std::string(" off by ") + Short(diff) + "°";
}

// The sought elements of v (doubles or exact values), marked where flagged
// (a relation, an open element) instead of a number.
template <typename TValues>
std::string Sought(int mask, const TValues& v, const std::array<bool, ElementCount>& flagged,
                   const char* marker) {
    // Each element brings its own leading space, so the result can follow a label or a separator
    // directly.
    std::string s;
    for (int k = 0; k < ElementCount; ++k)
        if (!Given(mask, k)) {
            s += ' ';
            s += ElementLetters[k];
            s += '=';
            s += flagged[k] ? marker : Number(v[k]);
        }
    return s;
}

} // namespace

std::string MaskLetters(int mask) {
    std::string s;
    for (int k = 0; k < ElementCount; ++k)
        if (Given(mask, k)) {
            if (!s.empty()) s += ' ';
            s += ElementLetters[k];
        }
    return s;
}

// Fills the table with the givens alone, runs the mask's script on it and reads the sought
// elements back. The sought Values together form the first solution and the Alts the second.
TSolverAnswer RunSolver(int mask, const TSix& given) {
    TSolverAnswer s;
    TElementTable t{};
    for (int k = 0; k < ElementCount; ++k)
        if (Given(mask, k)) t[k].Value = given[k];
    try {
        s.Code = RunScript(CaseScript(mask), t);
    } catch (const ArithmeticFault& fault) {
        // Code keeps its initial 0 here, so a reader of the answer must test Fault before Code.
        // Count stays 0 and no solution is filled in.
        s.Fault = true;
        s.FaultText = fault.what();
        return s;
    }
    if (s.Code != Solved) return s;
    // One sought element whose Value and Alt differ at all is enough for two solutions. The
    // comparison is exact; whether two close ones pass as one answer is left to CheckProblem.
    s.Count = 1;
    for (int k = 0; k < ElementCount; ++k)
        if (!Given(mask, k) && t[k].Value != t[k].Alt) s.Count = 2;
    for (int i = 0; i < s.Count; ++i)
        for (int k = 0; k < ElementCount; ++k) {
            const double v = Given(mask, k) ? given[k] : i == 0 ? t[k].Value : t[k].Alt;
            s.Solution[i][k] = v;
            // The negated comparison marks a NaN as a relation too, along with values such as 0 or
            // 200 whose sine is not positive. NaNs are thus met by the relation tests before any
            // error is computed.
            s.Relation[i][k] = !Given(mask, k) && !(std::sin(v * DegToRad) > 0);
        }
    return s;
}

TCheck CheckProblem(int mask, const TSix& given) {
    TCheck c;
    c.Judgement = Judge(mask, given);
    c.Solver = RunSolver(mask, given);
    const TJudgement& j = c.Judgement;
    const TExactAnswer& x = j.Exact;
    const TSolverAnswer& s = c.Solver;
    // Undetermined comes first, as such a problem needs the relation test whatever Sound says. A
    // problem with no triangle can still be sound: its lack of a solution is then what must be
    // matched.
    c.Class = x.Kind == TExactKind::Undetermined ? TProblemClass::Undetermined
              : j.Sound                          ? TProblemClass::Sound
                                                 : TProblemClass::IllConditioned;
    // Works on c by reference and returns a copy, so errors stored before the call still reach the
    // tally from a failed check.
    const auto fail = [&](std::string why) {
        c.Pass = false;
        c.Why = std::move(why);
        return c;
    };
    const auto anyRelation = [&] {
        for (int i = 0; i < s.Count; ++i)
            for (bool r : s.Relation[i])
                if (r) return true;
        return false;
    };
    // The relations shown are on open elements of answer a, the other sought
    // elements within the tolerance of it.
    const auto checkOpen = [&](const TExactAnswer& a) {
        if (s.Code != Solved) return fail("no solution where an element is open");
        if (s.Count != 1) return fail("two solutions where an element is open");
        // The match is required both ways: a number on an open element fails, and so does a
        // relation on one that the data fix.
        for (int k = 0; k < ElementCount; ++k)
            if (!Given(mask, k) && s.Relation[0][k] != a.Open[k])
                return fail(std::string(a.Open[k] ? "number" : "relation") + " for " +
                            ElementLetters[k]);
        const TErrors e = ErrorsOf(mask, s.Solution[0], a.Solution[0], a.Open);
        c.AbsError = e.Abs;
        c.RelError = e.Rel;
        if (e.Units > 1)
            return fail(OffBy(e.Worst, s.Solution[0][e.Worst], a.Solution[0][e.Worst]));
        c.Pass = true;
        return c;
    };

    // Must precede every look at s.Code, which is 0 after a fault. The class plays no part: an
    // ill-conditioned problem passes with a fault only if its own exact answer is no triangle.
    if (s.Fault) {
        if (x.Kind != TExactKind::NoSolution)
            return fail("fault on a valid triangle: " + s.FaultText);
        c.FaultWithoutTriangle = true;
        c.Pass = true;
        return c;
    }
    switch (c.Class) {
    case TProblemClass::Undetermined:
        return checkOpen(x);
    case TProblemClass::Sound: {
        if (x.Kind == TExactKind::NoSolution) {
            // Which code the script returned does not matter, only that it is not Solved.
            if (s.Code == Solved) return fail("a triangle where there is none");
            c.Pass = true;
            return c;
        }
        if (s.Code != Solved)
            return fail("no solution where there " +
                        std::string(x.Count == 2 ? "are two" : "is one"));
        // Has to come before PairedErrors, which reads as many exact solutions as the solver gave.
        if (s.Count != x.Count)
            return fail(std::to_string(s.Count) + " solution(s) instead of " +
                        std::to_string(x.Count));
        if (anyRelation()) return fail("a relation where every element is fixed");
        const TErrors e = PairedErrors(mask, s, x);
        c.AbsError = e.Abs;
        c.RelError = e.Rel;
        if (e.Units > 1) return fail(OffBy(e.Worst, e.Got, e.Exact));
        c.Pass = true;
        return c;
    }
    case TProblemClass::IllConditioned:
        break;
    }
    // From here on the exact answer alone does not decide. For a = 30, b = 90, A = 30 it is one
    // triangle, the double root, yet no solution passes, because a problem within the last digits
    // has none.
    if (s.Code != Solved) {
        if (!j.NoSolutionNearby)
            return fail("no solution, but every problem within the last digits has one");
        c.Pass = true;
        return c;
    }
    if (anyRelation()) {
        if (!j.UndeterminedNearby)
            return fail("a relation where no problem within the last digits is undetermined");
        // The given problem is not itself undetermined in this class, so the open elements and the
        // values of the others are taken from the snapped answer instead of x.
        return checkOpen(j.Snapped);
    }
    // Code is Solved here, so the count is 1 or 2.
    if (!j.CountNearby[s.Count]) {
        // One triangle for two that the accuracy asked cannot tell apart, or
        // the other way round, is the same answer.
        const bool same =
            s.Count == 1 && x.Count == 2
                ? ErrorsOf(mask, TSixOf(x.Solution[0]), x.Solution[1], x.Open, Indistinct).Units <=
                      1
                : s.Count == 2 &&
                      ErrorsOf(mask, s.Solution[0], Exactly(s.Solution[1]), x.Open, Indistinct)
                              .Units <= 1;
        if (!same)
            return fail(std::to_string(s.Count) + " solution(s); within the last digits always " +
                        std::to_string(x.Count));
    }
    // Every solution shown has to fit, so the worst ratio decides; a good first triangle does not
    // make up for a bad second one.
    for (int i = 0; i < s.Count; ++i)
        c.Fit = std::max(c.Fit, FitRatio(mask, s.Solution[i]));
    if (!(c.Fit <= 1))
        return fail("the triangle does not fit: " + Short(c.Fit) + " times the residual allowed");
    c.Pass = true;
    return c;
}

// The fields are separated by tabs: mask, givens, class, expected, got, reason. The reason is
// empty for a check that passed.
std::string DescribeCheck(int mask, const TSix& given, const TCheck& c) {
    std::string line = std::to_string(mask) + " (" + MaskLetters(mask) + ")\t";
    for (int k = 0; k < ElementCount; ++k)
        if (Given(mask, k)) {
            line += ElementLetters[k];
            line += '=';
            line += Number(given[k]);
            line += ' ';
        }
    line += c.Class == TProblemClass::Sound          ? "\tsound"
            : c.Class == TProblemClass::Undetermined ? "\tundetermined"
                                                     : "\till-conditioned";
    const TExactAnswer& x = c.Judgement.Exact;
    line += "\texpected:";
    if (x.Kind == TExactKind::NoSolution) line += " none";
    for (int i = 0; i < x.Count; ++i)
        line += (i ? " |" : "") + Sought(mask, x.Solution[i], x.Open, "(open)");
    line += "\tgot:";
    const TSolverAnswer& s = c.Solver;
    // The fault is tested first because Code would still read 0.
    if (s.Fault)
        line += " fault " + s.FaultText;
    else if (s.Code != Solved)
        line += " none (code " + std::to_string(s.Code) + ")";
    for (int i = 0; i < s.Count; ++i)
        line += (i ? " |" : "") + Sought(mask, s.Solution[i], s.Relation[i], "(relation)");
    line += "\t" + c.Why;
    return line;
}

void TTally::Add(const TCheck& c) {
    ++Problems;
    // The class is the index, so the order of TProblemClass is also that of the columns in Line: 0
    // sound, 1 ill-conditioned, 2 undetermined. Reordering the enum would mislabel the counts.
    const int k = static_cast<int>(c.Class);
    ++Count[k];
    if (!c.Pass) ++Failed[k];
    if (c.FaultWithoutTriangle) ++FaultsWithoutTriangle;
    if (c.Solver.Fault && !c.FaultWithoutTriangle) ++FaultsOnTriangle;
    // Failed checks count towards the worst values too, if they got as far as being measured; the
    // others contribute their initial 0.
    WorstAbs = std::max(WorstAbs, c.AbsError);
    WorstRel = std::max(WorstRel, c.RelError);
    WorstFit = std::max(WorstFit, c.Fit);
}

std::string TTally::Line(std::string_view name) const {
    char text[400];
    // The name is printed with an explicit length, since a string_view need not end in a null
    // character. Text beyond the buffer would be cut off, not overrun it.
    std::snprintf(text, sizeof text,
                  "%-13.*s %7d problems: sound %6d (%d failed), ill-conditioned %6d (%d failed), "
                  "undetermined %d (%d failed); faults on a triangle %d, without one %d; worst "
                  "error %.3g° and %.3g relative below 1°, worst fit %.3g (1 fits)",
                  static_cast<int>(name.size()), name.data(), Problems, Count[0], Failed[0],
                  Count[1], Failed[1], Count[2], Failed[2], FaultsOnTriangle, FaultsWithoutTriangle,
                  WorstAbs, WorstRel, WorstFit);
    return text;
}

} // namespace kelmar::test

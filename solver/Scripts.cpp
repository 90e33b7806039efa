#include "solver/Scripts.h"

#include "solver/ArithmeticFault.h"
#include "solver/BaseSolvers.h"
#include "solver/Checked.h"
#include "solver/ClassicSolvers.h"
#include "solver/ExactSolvers.h"
#include "solver/ScriptLetters.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace kelmar {

using checked::Ld;

namespace {

struct TScriptRow {
    int Mask;
    std::string_view Script;
};

// The base solvers take (a, b, c), (a, b, C) and (a, b, A). "i" and "j"
// relabel the triangle without changing it; "p" passes to the polar triangle,
// which turns two given angles into two given sides.
constexpr TScriptRow ScriptTable[] = {
    {7, "1"},          // a b c
    {11, "5"},         // a b A
    {13, "j5j"},       // a c A
    {14, "ij3ji"},     // b c A
    {19, "i5i"},       // a b B
    {21, "j3j"},       // a c B
    {22, "ij5ji"},     // b c B
    {25, "p5p"},       // a A B
    {26, "pi5ip"},     // b A B
    {28, "p3p"},       // c A B
    {35, "3"},         // a b C
    {37, "ji5ij"},     // a c C
    {38, "iji5iji"},   // b c C
    {41, "pj5jp"},     // a A C
    {42, "pj3jp"},     // b A C
    {44, "pji5ijp"},   // c A C
    {49, "pij3jip"},   // a B C
    {50, "pij5jip"},   // b B C
    {52, "piji5ijip"}, // c B C
    {56, "p1p"},       // A B C
};

} // namespace

std::string_view CaseScript(int mask) noexcept {
    for (const TScriptRow& row : ScriptTable)
        if (row.Mask == mask) return row.Script;
    return {};
}

namespace {

int RunClassicLetters(std::string_view script, TElementTable& t, TSolverTrace& trace) {
    return InterpretLetters(
        script, t,
        [&trace](char letter, TElementTable& base) {
            trace.Solver = letter;
            trace.BaseInput = base;
            const int code = letter == '1'   ? classic::Solve1(base, trace)
                             : letter == '3' ? classic::Solve3(base, trace)
                                             : classic::Solve5(base, trace);
            trace.BaseOutput = base;
            return code;
        },
        [&trace](char letter, const TElementTable& moved) {
            RecordTransform(trace, letter,
                            [&moved](int k) { return moved[static_cast<std::size_t>(k)].Value; });
        });
}

// Where each input of the base case comes from: the given element, and
// whether the polar triangle has put its supplement there.
struct TOrigin {
    int Element;
    bool Mirrored;
};

std::array<TOrigin, ElementCount> BaseOrigins(std::string_view script) {
    std::array<TOrigin, ElementCount> at{};
    for (int k = 0; k < ElementCount; ++k)
        at[static_cast<std::size_t>(k)] = {k, false};
    for (char letter : script) {
        if (letter == '1' || letter == '3' || letter == '5') break;
        MoveAsLetter(at, letter);
        if (letter == 'p')
            for (TOrigin& o : at)
                o.Mirrored = !o.Mirrored;
    }
    return at;
}

// How far the radians of the classical base input k are from the exact ones
// of the given value (or of its supplement): 180 − x is exact in a long
// double for x above 180 · 2^-11, and the product by DegToRad errs by 1e-19
// of itself, far below the roundings measured here.
Ld InputError(const TElementTable& givens, const TSolverTrace& trace, TOrigin o, std::size_t k) {
    const Ld typed = givens[static_cast<std::size_t>(o.Element)].Value;
    const Ld exact = (o.Mirrored ? HalfTurn - typed : typed) * DegToRad;
    return exact - checked::ToRad(trace.BaseInput[k].Value);
}

// How far the classical roots of the ambiguous case may move, in radians:
// 2^-45 (1.6e-12°), the smallest power of two at which no ordinary problem of
// the golden file prints digits further from the exact ones than its
// classical digits (at 2^-47 three of the 100 000 print a halfway value the
// other way), and far below the 1e-9° promised.
constexpr Ld RootMoveAllowed = 0x1p-45L;

// Whether the rounding of the given values to the classical radians could
// decide the ambiguous case's count of solutions or move its roots by more
// than RootMoveAllowed. Through the polar triangle a given angle x becomes
// 180 − x rounded to a double, off by up to 1.4e-14°: for x of a few degrees
// thirty times its own rounding, which the problem's conditioning does not
// cover.
//   - The count: two given sides (or angles) that differ by a few units in
//     their last place can have the same classical sine (6.51322 and
//     6.513219999999992, whose supplements round together): the classical
//     formulas then find one triangle where the second, nearly flat, is
//     genuine.
//   - The roots: they move with the discriminant D = sin²a − sin²b · sin²A
//     as δ√D = δD / (2√D), B by δ√D / (sin b · sin A) and c by
//     2 cos²(c/2) · δ√D / |cos a + cos b|, where δD follows from the inputs' errors
//     δa, δb, δA to first order. With b = 37.333664579554195,
//     B = 1.0118295696916444 and C = 1.6685794590619976 (√D / sin a = 1.4e-3,
//     past the classical cut-off) the supplements' rounding moved c by
//     1.8e-9°.
bool InputRoundingDecides(const TElementTable& givens, std::string_view script,
                          const TSolverTrace& trace) {
    if (trace.Solver != '5') return false;
    if (trace.Branch != TBranch::OtherRootNegative && trace.Branch != TBranch::TwoRoots)
        return false;
    const std::array<TOrigin, ElementCount> from = BaseOrigins(script);
    // The classical solver's own sines and cosines: taking them again would
    // cost half a classical solve on every ambiguous case.
    const Ld sa = trace.AmbiguousSin[0], ca = trace.AmbiguousCos[0];
    const Ld sb = trace.AmbiguousSin[1], cb = trace.AmbiguousCos[1];
    const Ld sA = trace.AmbiguousSin[2], cA = trace.AmbiguousCos[2];
    if (trace.Branch == TBranch::OtherRootNegative && sa == sb &&
        givens[static_cast<std::size_t>(from[0].Element)].Value !=
            givens[static_cast<std::size_t>(from[1].Element)].Value)
        return true;
    const Ld da = InputError(givens, trace, from[0], 0);
    const Ld db = InputError(givens, trace, from[1], 1);
    const Ld dA = InputError(givens, trace, from[3], 3);
    const Ld dD = 2 * (sa * ca * da - sb * cb * sA * sA * db - sb * sb * sA * cA * dA);
    const Ld D = trace.Discriminant;
    if (!(D > 0) || !(sb * sA > 0)) return true;
    const Ld moveRootD = std::fabs(dD) / (2 * std::sqrt(D));
    // tan(c/2) = R ± √D / (cos a + cos b): c moves by 2 cos²(c/2) times
    // the move of the second term.
    const Ld d = std::fabs(ca + cb);
    if (!(d > 0)) return true;
    // cos²(c/2) ≤ 1 first: in nearly every case that bound already clears
    // the allowance, and the two cosines are not needed.
    if (moveRootD * std::fmax(1 / (sb * sA), 2 / d) <= RootMoveAllowed) return false;
    Ld cosHalfSquared = 0;
    for (double c : {trace.BaseOutput[2].Value, trace.BaseOutput[2].Alt}) {
        const Ld h = std::cos(static_cast<Ld>(c) * DegToRad / 2);
        cosHalfSquared = std::fmax(cosHalfSquared, h * h);
    }
    const Ld gain = std::fmax(1 / (sb * sA), 2 * cosHalfSquared / d);
    return moveRootD * gain > RootMoveAllowed;
}

// The classical formulas are kept where every element, given or found, lies
// between 1° and 179°: there none of their arc cosines is taken within 1° of
// ±1 (where an argument error ε becomes √ε in the angle) and no 180° − x of
// the polar triangle rounds away digits of a small element. This is the
// range of the ordinary triangles whose printed digits are recorded.
constexpr double OrdinaryLow = 1;
constexpr double OrdinaryHigh = HalfTurn - OrdinaryLow;

bool InRange(double x) {
    return x >= OrdinaryLow && x <= OrdinaryHigh;
}

// The elements the script's solver writes, followed through the letters
// after it back to the given arrangement.
std::array<bool, ElementCount> SoughtElements(std::string_view script) {
    std::array<bool, ElementCount> sought{};
    bool after = false;
    for (char letter : script) {
        if (letter == '1') sought = {false, false, false, true, true, true}, after = true;
        if (letter == '3') sought = {false, false, true, true, true, false}, after = true;
        if (letter == '5') sought = {false, false, true, false, true, true}, after = true;
        if (after) MoveAsLetter(sought, letter);
    }
    return sought;
}

// Given elements by their Value (their Alt means nothing), sought ones by
// both solutions.
bool Ordinary(const TElementTable& t, std::string_view script) {
    const std::array<bool, ElementCount> sought = SoughtElements(script);
    for (std::size_t k = 0; k < t.size(); ++k)
        if (!InRange(t[k].Value) || (sought[k] && !InRange(t[k].Alt))) return false;
    return true;
}

// The classical digits are kept where they hold: for a triangle of an
// ambiguous pair that is ordinary while the other one is nearly flat
// (c = 23.75° beside c = 179.32°; the classical formulas solve the two
// roots apart), and for any element where they agree with the exact value to
// a few units in its last place, since the exact formulas tell nothing finer
// there (a value on the midpoint of two printed fifteen-digit values prints
// either way by a unit of the double). So printed digits change only where
// the classical ones were wrong. The two tables must agree on the count of
// solutions; an ordinary triangle needs ordinary given values too (a small
// given angle loses digits to 180° − x before any solver runs).
constexpr double KeptUlps = 4;

// A classical 180° (a relation on the screen) never stands for an exact
// 179.99999999999997.
bool Agree(double classic, double exact) {
    if (classic == exact) return true;
    if (!(classic > 0 && classic < HalfTurn)) return false;
    // Below the normal range a unit in the last place is no longer relative:
    // four of them are a fifth of a value of 20 units.
    if (std::fabs(exact) < DBL_MIN) return false;
    const double ulp = std::nextafter(std::fabs(exact), HUGE_VAL) - std::fabs(exact);
    return std::fabs(classic - exact) <= KeptUlps * ulp;
}

void KeepClassicDigits(std::string_view script, const TElementTable& classic, TElementTable& t,
                       TDistrust why) {
    const std::array<bool, ElementCount> sought = SoughtElements(script);
    bool classicTwo = false, exactTwo = false;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (!sought[k]) continue;
        classicTwo = classicTwo || classic[k].Value != classic[k].Alt;
        exactTwo = exactTwo || t[k].Value != t[k].Alt;
    }
    if (classicTwo != exactTwo) return;
    bool givensOrdinary = true, firstOrdinary = true, secondOrdinary = true;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (!sought[k]) {
            givensOrdinary = givensOrdinary && InRange(classic[k].Value);
            continue;
        }
        firstOrdinary = firstOrdinary && InRange(classic[k].Value);
        secondOrdinary = secondOrdinary && InRange(classic[k].Alt);
    }
    // Only where nothing but the flatness of the other triangle was wrong.
    givensOrdinary = givensOrdinary && why == TDistrust::NearFlat;
    firstOrdinary = firstOrdinary && givensOrdinary;
    secondOrdinary = secondOrdinary && givensOrdinary;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (!sought[k]) continue;
        if (firstOrdinary || Agree(classic[k].Value, t[k].Value)) t[k].Value = classic[k].Value;
        if (secondOrdinary || Agree(classic[k].Alt, t[k].Alt)) t[k].Alt = classic[k].Alt;
    }
}

// The trace a run fills: the caller's, cleared, or else local; it starts
// with the script.
TSolverTrace& FreshTrace(TSolverTrace* trace, TSolverTrace& local, std::string_view script) {
    if (trace) *trace = TSolverTrace{};
    TSolverTrace& path = trace ? *trace : local;
    path.Script = script;
    return path;
}

} // namespace

int RunScript(std::string_view script, TElementTable& t, TSolverTrace* trace) {
    TSolverTrace local;
    TSolverTrace& path = FreshTrace(trace, local, script);

    // First the classical formulas, on a copy.
    TElementTable classic = t;
    try {
        path.Code = RunClassicLetters(script, classic, path);
        if (path.Distrust == TDistrust::None) {
            if (path.Code != Solved)
                path.Distrust = TDistrust::NoSolution;
            else if (path.Branch == TBranch::BothQuadrantsUndetermined)
                path.Distrust = TDistrust::Undetermined;
            else if (!Ordinary(classic, script))
                path.Distrust = TDistrust::NearFlat;
            else if (InputRoundingDecides(t, script, path))
                path.Distrust = TDistrust::InputRounding;
        }
    } catch (const ArithmeticFault&) {
        path.Distrust = TDistrust::Fault;
    }
    if (path.Solver == 0) path.Distrust = TDistrust::None; // no base case: nothing to solve
    if (path.Distrust == TDistrust::None) {
        t = classic;
        return path.Code;
    }

    // Elsewhere the exact formulas, from the given values as typed. They
    // write only the sought elements, and only on success, so a fault or a
    // case without solution leaves the table as it was.
    const TDistrust why = path.Distrust;
    path = TSolverTrace{};
    path.Script = script;
    path.Distrust = why;
    const int code = exact::Run(script, t, path);
    if (code == Solved && why != TDistrust::NoSolution && why != TDistrust::Fault)
        KeepClassicDigits(script, classic, t, why);
    return code;
}

int RunScript(std::string_view script, TElementTable& t, TSolverTrace* trace,
              TBoundaries boundaries) {
    if (boundaries == TBoundaries::Refused) return RunScript(script, t, trace);
    // The given elements (the sought ones hold whatever they held).
    const std::array<bool, ElementCount> sought = SoughtElements(script);
    bool inside = true;
    for (std::size_t k = 0; k < t.size(); ++k)
        inside = inside && (sought[k] || (t[k].Value > 0 && t[k].Value < HalfTurn));
    // A proper triangle keeps the digits it always had; the limits begin
    // where the ordinary solvers find no triangle, or at a boundary value.
    if (inside) {
        const TElementTable kept = t;
        const int code = RunScript(script, t, trace);
        if (code == Solved) return code;
        t = kept;
    }
    TSolverTrace local;
    TSolverTrace& path = FreshTrace(trace, local, script);
    path.Distrust = TDistrust::Limit;
    return exact::Run(script, t, path, true);
}

int RunScript(std::string_view script, TElementTable& t) {
    return RunScript(script, t, nullptr);
}

} // namespace kelmar

// The compute command: count checks, the solution script, the orientation and
// two-solution questions, and the output of the sought elements.
#include "problem/Complement.h"
#include "problem/FaultReport.h"
#include "problem/Problem.h"
#include "solver/ArithmeticFault.h"
#include "solver/Scripts.h"

#include <cmath>
#include <exception>
#include <vector>

namespace kelmar {

namespace {

constexpr int ThreeSidesMask = 7; // a, b and c given

std::size_t At(int k) {
    return static_cast<std::size_t>(k);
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

// The displayed value d of element k and its internal one v: v = Base + Slope · d,
// Slope ±1 (a complement turns it, so does a negative sign).
struct TDisplayed {
    double Base;
    int Slope;
};

TDisplayed DisplayedForm(const TProblem& p, int k) {
    const int sign = SignFactor(p, k);
    if (p.Complement[k]) return {IsAngle(k) ? HalfTurn : QuarterTurn, -sign};
    return {0, sign};
}

// A linear tie between internal values: Σ Coef[i] · v_i = Constant.
struct TTie {
    std::array<int, ElementCount> Coef{};
    double Constant = 0;
};

// What ties the open angles of a limit triangle, in the triangle's own
// terms (angles x, y at two vertices, m the third, L the side from x's
// vertex to m's):
//   x and y at coincident vertices (the side between them 0°): the corner
//     is plane in the limit, x + y + m = 180° (a sliver: m = 0°), or
//     x + y − m = 180° when m's vertex lies opposite them (L = 180°, the
//     triangle then nearly a lune of angle m);
//   x and y at opposite vertices (the side between them 180°), m's vertex
//     elsewhere on a half great circle between them: a lune, x = y.
// The open sides are tied as the angles of the polar triangle (sides and
// angles 180° − x of each other), and those ties are turned back.
std::vector<TTie> OpenTies(const std::array<double, ElementCount>& v, bool sides) {
    const auto side = [&](int n) { return sides ? HalfTurn - v[At(n + SideCount)] : v[At(n)]; };
    const int base = sides ? 0 : SideCount;
    std::vector<TTie> ties;
    for (int n = 0; n < SideCount; ++n) {
        const int x = (n + 1) % SideCount, y = (n + 2) % SideCount;
        const double between = side(n), L = side(y);
        TTie tie;
        if (between == 0) {
            tie.Coef[At(base + x)] = 1;
            tie.Coef[At(base + y)] = 1;
            tie.Coef[At(base + n)] = L == HalfTurn ? -1 : 1;
            tie.Constant = HalfTurn;
        } else if (between == HalfTurn && L > 0 && L < HalfTurn) {
            tie.Coef[At(base + x)] = 1;
            tie.Coef[At(base + y)] = -1;
        } else {
            continue;
        }
        // Of the polar triangle: Σ c · (180 − v) = C.
        if (sides) {
            int total = 0;
            for (int& c : tie.Coef) {
                total += c;
                c = -c;
            }
            tie.Constant -= HalfTurn * total;
        }
        ties.push_back(tie);
    }
    return ties;
}

// An element the limit of the nearby triangles leaves open (OpenMarker in t,
// solution s), written as its tie to the other open elements (OpenTies), a
// known one by its number: internal v_k = constant + Σ ± v_j, rewritten in
// the displayed conventions of every element named ("= 180 - C - B",
// "= -90 - φ"). Nothing when no tie names k.
template <typename CaptionOf>
std::optional<std::string> OpenRelationText(const TProblem& p, const TElementTable& t, int s, int k,
                                            const CaptionOf& captionOf) {
    std::array<double, ElementCount> v{};
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = s == 0 ? t[i].Value : t[i].Alt;
    const auto open = [&](int i) { return v[At(i)] == OpenMarker; };
    for (const TTie& tie : OpenTies(v, !IsAngle(k))) {
        const int ck = tie.Coef[At(k)];
        if (ck == 0) continue;
        // v_k = ck · (C − Σ_{i≠k} c_i · v_i), ck being ±1.
        double constant = ck * tie.Constant;
        std::array<std::pair<int, int>, 2> terms{};
        std::size_t count = 0;
        for (int i = 0; i < ElementCount; ++i) {
            const int c = tie.Coef[At(i)];
            if (i == k || c == 0) continue;
            if (open(i))
                terms[count++] = {i, -ck * c};
            else
                constant -= ck * c * v[At(i)];
        }
        if (count == 0) continue;
        // d_k = Slope_k · (v_k − Base_k), each v_i = Base_i + Slope_i · d_i.
        const TDisplayed dk = DisplayedForm(p, k);
        double shown = constant - dk.Base;
        for (std::size_t i = 0; i < count; ++i)
            shown += terms[i].second * DisplayedForm(p, terms[i].first).Base;
        shown *= dk.Slope;
        // A positive number first, then the names added, then those taken
        // away, then a negative number: "= 180 - C", "= c - b", "= A + C - 180".
        std::string text = "= ";
        if (shown > 0) text += FormatNumber(shown);
        for (const bool minus : {false, true})
            for (std::size_t i = 0; i < count; ++i) {
                const auto [e, sign] = terms[i];
                if ((dk.Slope * sign * DisplayedForm(p, e).Slope < 0) != minus) continue;
                if (text.size() > 2)
                    text += minus ? " - " : " + ";
                else if (minus)
                    text += "-";
                text += captionOf(e);
            }
        if (shown < 0) text += " - " + FormatNumber(-shown);
        return text;
    }
    return std::nullopt;
}

// captionOf(j): the caption of element j's box, which a relation names.
template <typename CaptionOf>
std::string RelationText(const TProblem& p, int k, const CaptionOf& captionOf) {
    const int side = IsAngle(k) ? Opposite(k) : k;
    const int angle = Opposite(side);
    const bool negative = SignFactor(p, angle) == -1;
    const TRelation& r = RelationTable[negative][p.Complement[angle]][p.Complement[side]];
    return r.Prefix + captionOf(Opposite(k)) + (IsAngle(k) ? r.AngleSuffix : r.SideSuffix);
}

// The relation written for sought element k of solution s of t.
template <typename CaptionOf>
std::string AnyRelationText(const TProblem& p, const TElementTable& t, int s, int k,
                            const CaptionOf& captionOf) {
    const TElement& e = t[static_cast<std::size_t>(k)];
    if (p.Limits && (s == 0 ? e.Value : e.Alt) == OpenMarker)
        if (std::optional<std::string> open = OpenRelationText(p, t, s, k, captionOf))
            return *std::move(open);
    return RelationText(p, k, captionOf);
}

// The text of sought element k in solution s of t: a number in the type's
// conventions, or a relation.
template <typename CaptionOf>
std::string ResultText(const TProblem& p, const TElementTable& t, int s, int k,
                       const TNumberText& numberText, const CaptionOf& captionOf) {
    const TElement& e = t[static_cast<std::size_t>(k)];
    const std::optional<double> shown = ShownNumber(p, k, s == 0 ? e.Value : e.Alt);
    return shown ? numberText(*shown) : AnyRelationText(p, t, s, k, captionOf);
}

// The midpoint of element k's two values that the question names, rounded
// to two decimals, in the displayed convention; to as many more as it takes
// to lie strictly between the two values (roots 115.646953 and 115.646942
// both lie below 115.65, which no answer makes true: "a > 115.6469 ?"), up
// to nine, and then the midpoint itself.
double QuestionMidpoint(const TProblem& p, int k) {
    const TElement& e = p.Elements[k];
    const double lo = std::fmin(e.Value, e.Alt), hi = std::fmax(e.Value, e.Alt);
    const double exact = (e.Value + e.Alt) / 2;
    double mid = ScaleRound(exact, 100);
    for (long long scale = 1000; !(lo < mid && mid < hi) && scale <= 1000000000; scale *= 10) {
        if (!(std::fabs(static_cast<long double>(exact) * scale) < 0x1p62L)) break;
        mid = ScaleRound(exact, static_cast<int>(scale));
    }
    if (!(lo < mid && mid < hi)) mid = exact;
    if (p.Complement[k]) mid = ComplementOf(k, mid);
    return mid;
}

// The rounding of the two-solution question's midpoint can fault only
// beyond 2^63 hundredths: there it faults where the question comes, as when
// its text was always made.
void CheckQuestion(const TProblem& p, int k) {
    const TElement& e = p.Elements[k];
    if (!(std::fabs(50.0L * (static_cast<long double>(e.Value) + e.Alt)) < 0x1p62L))
        QuestionMidpoint(p, k);
}

// After "Pas de solution" or a fault, nothing on screen may pretend to
// answer the new data: the fields of the sought elements are cleared.
void ClearSought(TProblemUi& ui, int mask) {
    for (int k = 0; k < ElementCount; ++k)
        if (!IsGiven(mask, k)) ui.SetFieldText(k, "");
}

// The account as no computation left it (but the trace, which the script
// writes afresh and the caller clears when none runs), then the givens as
// they stand when the computation begins.
void BeginCase(const TProblem& p, TSolvedCase& c) {
    c.End = TCaseEnd::NotRun;
    c.Code = Solved;
    c.Message.clear();
    c.Chosen = 0;
    c.Results.Clear();
    c.Mask = GivenMask(p);
    c.Givens = p.Elements;
    c.Solved = p.Elements;
}

// What left the computation, for whoever shows it after the fault box. One
// catch per fault on its way out: a fault is costly to pass on, and a table
// may hold many.
void RecordFault(TSolvedCase& c, const std::exception& fault) {
    c.End = TCaseEnd::Fault;
    c.Solved = c.Givens;
    c.Message = FaultReportText(fault);
}

// The count of the givens, or its error.
TCaseEnd CountEnd(int mask, std::string_view& message) {
    const int count = MaskCount(mask);
    message = count < GivenCount ? TooFewMessage : count > GivenCount ? TooManyMessage : "";
    return count < GivenCount   ? TCaseEnd::TooFew
           : count > GivenCount ? TCaseEnd::TooMany
                                : TCaseEnd::NotRun;
}

// The solution script of c's mask on Solved, which holds the givens. A fault
// propagates with Solved as the givens (RunScript restores the table).
void RunCaseScript(TSolvedCase& c, bool limits) {
    c.Code = RunScript(CaseScript(c.Mask), c.Solved, &c.Trace,
                       limits ? TBoundaries::Limits : TBoundaries::Refused);
    c.End = c.Code == Solved ? TCaseEnd::Solved : TCaseEnd::NoSolution;
    if (c.Code != Solved) c.Message.assign(NoSolutionMessage);
}

bool AsksOrientation(const TProblem& p, int mask) {
    return mask == ThreeSidesMask && p.SignMode != 0;
}

int QuestionElement(int mask, const TElementTable& t) {
    for (int k = 0; k < ElementCount; ++k)
        if (!IsGiven(mask, k) && t[k].Value != t[k].Alt) return k;
    return -1;
}

// The output step's account of solution s from element from on; the sought
// elements before it, whose two values are one, are written as solution 0
// (the two-solution question's answer holds from its element on).
void Account(const TProblem& p, TSolvedCase& c, int s, int from, const TCaptions& captions) {
    c.Chosen = s;
    c.Results.Clear();
    const auto caption = [&captions](int j) { return captions[At(j)]; };
    for (int k = 0; k < ElementCount; ++k) {
        if (IsGiven(c.Mask, k)) continue;
        const int sk = k < from ? 0 : s;
        const TElement& e = c.Solved[At(k)];
        if (const std::optional<double> shown = ShownNumber(p, k, sk == 0 ? e.Value : e.Alt))
            c.Results.Numbers[At(k)] = *shown;
        else
            c.Results.Relations[At(k)] = AnyRelationText(p, c.Solved, sk, k, caption);
    }
}

} // namespace

int SignFactor(const TProblem& p, int k) {
    if (!IsAngle(k) || p.SignMode == 0 || p.AngleSign[AngleSlot(k)] == 0) return 1;
    return p.AngleSign[AngleSlot(k)] * p.SignMode;
}

bool CountCase(const TProblem& p, TSolvedCase& c) {
    BeginCase(p, c);
    std::string_view message;
    c.End = CountEnd(c.Mask, message);
    c.Message.assign(message);
    if (c.End == TCaseEnd::NotRun) return true;
    c.Trace = {}; // an account reused: no path of the computation before
    return false;
}

bool RunCase(TProblem& p, TSolvedCase& c) {
    try {
        RunCaseScript(c, p.Limits);
    } catch (const std::exception& fault) {
        RecordFault(c, fault);
        throw;
    }
    p.Elements = c.Solved;
    return c.End == TCaseEnd::Solved;
}

bool AsksOrientation(const TProblem& p) {
    return AsksOrientation(p, GivenMask(p));
}

std::string OrientationQuestion(const TProblem& p) {
    return p.Labels[3] + " positif ?";
}

// Three sides fix the triangle up to its mirror image: the answer tells
// which orientation the signed angles have.
void Orient(TProblem& p, bool positive) {
    p.SignMode = positive ? p.AngleSign[0] : -p.AngleSign[0];
}

int SolutionFor(const TProblem& p, const TSolvedCase& c, bool yes) {
    const int k = QuestionElement(c);
    return k < 0 ? 0 : TSolutionQuestion(p, k, p.Labels).SolutionFor(yes);
}

void AccountSolution(const TProblem& p, TSolvedCase& c, int s, const TCaptions& captions) {
    Account(p, c, s, 0, captions);
}

bool ComputeCase(TProblem& p, TSolvedCase& c, const TCaseAnswers& answers,
                 const TCaptions& captions) {
    if (!CountCase(p, c) || !RunCase(p, c)) return false;
    if (AsksOrientation(p, c.Mask)) Orient(p, answers.Positive);
    const int question = QuestionElement(c);
    if (question < 0) {
        Account(p, c, 0, 0, captions);
        return true;
    }
    CheckQuestion(p, question);
    Account(p, c, TSolutionQuestion(p, question, captions).SolutionFor(answers.Yes), question,
            captions);
    return true;
}

TSolvedCase SolveGivens(int mask, const TElementTable& givens) {
    TSolvedCase c;
    c.Mask = mask;
    c.Givens = givens;
    c.Solved = givens;
    std::string_view message;
    c.End = CountEnd(mask, message);
    c.Message.assign(message);
    if (c.End != TCaseEnd::NotRun) return c;
    try {
        RunCaseScript(c, false);
    } catch (const ArithmeticFault& fault) {
        RecordFault(c, fault);
    }
    return c;
}

std::optional<double> ShownNumber(const TProblem& p, int k, double v) {
    if (p.Limits ? !(v >= 0 && v <= HalfTurn) : !IsProperValue(v)) return std::nullopt;
    double out = v;
    if (p.Complement[k]) out = ComplementOf(k, out);
    // An angle whose sign is unset (a sign line shorter than three
    // characters) has no signed form: multiplied by that 0 it would be
    // written '0'. SignFactor shows it as its magnitude instead.
    return out * SignFactor(p, k);
}

bool HasTwoSolutions(const TSolvedCase& c) {
    return QuestionElement(c) >= 0;
}

int QuestionElement(const TSolvedCase& c) {
    return c.End == TCaseEnd::Solved ? QuestionElement(c.Mask, c.Solved) : -1;
}

std::array<std::string, ElementCount> SolutionTexts(const TProblem& p, const TSolvedCase& c, int s,
                                                    const TCaptions& captions,
                                                    const TNumberText& numberText) {
    std::array<std::string, ElementCount> texts = c.Typed;
    if (c.End != TCaseEnd::Solved) return texts;
    const auto caption = [&captions](int j) { return captions[At(j)]; };
    for (int k = 0; k < ElementCount; ++k) {
        if (IsGiven(c.Mask, k)) continue;
        texts[At(k)] = ResultText(p, c.Solved, s, k, numberText, caption);
    }
    return texts;
}

std::string TSolutionQuestion::Text() const {
    return "Deux solutions : " + p_.Labels[At(k_)] + " > " +
           FormatNumber(QuestionMidpoint(p_, k_)) + " ?";
}

// The displayed value grows with the stored one unless the element is shown
// as its complement, so the choice is the parity of: Value < Alt, the answer
// no, the complement.
int TSolutionQuestion::SolutionFor(bool yes) const {
    const TElement& e = p_.Elements[k_];
    return ((e.Value < e.Alt) != !yes) != p_.Complement[k_] ? 1 : 0;
}

std::string TSolutionQuestion::Shown(bool yes) const {
    const auto caption = [this](int j) { return captions_[At(j)]; };
    return p_.Labels[At(k_)] + " = " +
           ResultText(p_, p_.Elements, SolutionFor(yes), k_, FormatNumber, caption);
}

std::string TSolutionQuestion::IfYes() const {
    return Shown(true);
}

std::string TSolutionQuestion::IfNo() const {
    return Shown(false);
}

void Compute(TProblem& p, TProblemUi& ui, TSolvedCase& c) {
    c.FocusedEntry = {};
    const auto takeTyped = [&] {
        for (int k = 0; k < ElementCount; ++k)
            if (IsGiven(c.Mask, k))
                c.Typed[At(k)] = ui.FieldText(k);
            else
                c.Typed[At(k)].clear();
    };
    // Enter presses the default button without the field losing the focus.
    if (const std::optional<int> focused = ui.FocusedField();
        focused && *focused >= 0 && *focused < ElementCount) {
        try {
            c.FocusedEntry = ApplyEntry(p, ui, *focused);
        } catch (const std::exception& fault) {
            BeginCase(p, c);
            c.Trace = {};
            takeTyped();
            RecordFault(c, fault);
            throw;
        }
    }
    const bool counted = CountCase(p, c);
    takeTyped();
    if (!counted) {
        ui.ShowError(c.Message);
        return;
    }
    for (int k = 0; k < ElementCount; ++k)
        if (ui.Ticked(k) && !p.Entered[k]) ui.SetTickedState(k, false);
    bool solved = false;
    try {
        solved = RunCase(p, c);
    } catch (const std::exception&) {
        ClearSought(ui, c.Mask);
        throw;
    }
    if (!solved) {
        ClearSought(ui, c.Mask);
        ui.ShowError(c.Message);
        return;
    }
    if (AsksOrientation(p, c.Mask)) Orient(p, ui.AskYesNo(OrientationQuestion(p)));

    TCaptions captions;
    for (int k = 0; k < ElementCount; ++k)
        captions[At(k)] = ui.Caption(k);
    // The fields before the two-solution question's element are the same in
    // both solutions, and written before it is asked; its answer holds for
    // its element and those after it.
    const int question = QuestionElement(c);
    Account(p, c, 0, 0, captions);
    for (int k = 0; k < ElementCount; ++k) {
        if (IsGiven(c.Mask, k)) continue;
        if (k == question) {
            CheckQuestion(p, k);
            const TSolutionQuestion asked(p, k, captions);
            const int chosen = asked.SolutionFor(ui.AskSolution(asked));
            if (chosen != 0) Account(p, c, chosen, k, captions);
        }
        const TResults& r = c.Results;
        ui.SetFieldText(k, r.IsRelation(k) ? r.Relations[At(k)] : FormatNumber(r.Numbers[At(k)]));
    }
}

} // namespace kelmar

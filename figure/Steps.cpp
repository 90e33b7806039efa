/*
 * Writes the worked solution in French, replaying the trace of a finished computation instead of
 * solving again. WorkedSteps lists the givens, follows the recorded transforms, hands the trace to
 * the writer of the base case that ran, then undoes the transforms and gives the results, lastly
 * as the fields show them. A flag for the polar triangle is carried along so that the helpers
 * prime the letters. Numbers come from the trace and the solved table; the early returns stop the
 * text where the computation stopped.
 */
#include "figure/Steps.h"

#include "angletext/AngleText.h"
#include "solver/BaseSolvers.h"
#include "solver/Scripts.h"
#include "solver/Trace.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace kelmar::figure {

namespace {

using Ld = long double;

const std::string Deg(DegreeSign);

// Element numbers are ints because the masks shift by them; std::array takes an unsigned index.
std::size_t At(int k) {
    return static_cast<std::size_t>(k);
}

// A value of the trace in its own digits, as the fields write numbers (15
// significant digits, 'E' and its exponent outside fixed notation). Below the
// normal doubles (the discriminant of sides about 1e-320°, some 1e-646 in
// radians squared) or beyond them, the digits are the extended value's: its
// double would be 0, a subnormal's few digits or INF.
std::string Num(long double x) {
    // The digits are worked out on the magnitude; the sign is put back at the end.
    const long double m = std::fabs(x);
    constexpr long double NormalMin = std::numeric_limits<double>::min();
    constexpr long double Max = std::numeric_limits<double>::max();
    // Zero, infinities and NaN go this way too: the digit loop below needs a leading non-zero
    // digit and would misread the letters of inf or nan.
    if (m == 0 || !std::isfinite(x) || (m >= NormalMin && m <= Max))
        return FormatNumber(static_cast<double>(x));
    // 18 digits, "d.ddddddddddddddddde±dddd", then cut to 15, a 16th digit of
    // 5 or more rounding up in magnitude, as FormatNumber does.
    char sci[40];
    // A precision of 17 fixes the layout: the first digit at 0, the point at 1, digits at 2 to 18,
    // 'e' at 19 and the exponent's sign at 20. The text is not null-terminated, so end must bound
    // the reading of the exponent.
    const char* end =
        std::to_chars(sci, sci + sizeof sci, m, std::chars_format::scientific, 17).ptr;
    // The 18 digits become one integer below 10^18, which fits in 64 bits.
    std::uint64_t digits = static_cast<std::uint64_t>(sci[0] - '0');
    for (int k = 2; k < 19; ++k)
        digits = digits * 10 + static_cast<std::uint64_t>(sci[k] - '0');
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so a plus is stepped over.
    std::from_chars(sci + 20 + (sci[20] == '+' ? 1 : 0), end, exponent);
    // For example 123456789012345678 + 500 = 123456789012346178, and the division leaves
    // 123456789012346.
    std::uint64_t shown = (digits + 500) / 1000;
    if (shown == 1'000'000'000'000'000) { // 9.99…9 became 10.00…0
        // 999999999999999500 rounds to 10^15, which has 16 digits; dividing by ten brings it back
        // to 15, and the exponent takes up the factor.
        shown /= 10;
        ++exponent;
    }
    std::string text = std::to_string(shown);
    text.insert(1, ".");
    // The point inserted above stops this loop, so the first digit stays: 1.50000000000000 becomes
    // 1.5, and 1.00000000000000 becomes \"1.\", whose point the next step drops.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return (x < 0 ? "-" : "") + text + "E" + std::to_string(exponent);
}

std::string Letter(int k) {
    return std::string(1, ElementLetters[At(k)]);
}

// Element k's letter, primed in the polar triangle.
std::string Name(int k, bool polar) {
    return Letter(k) + (polar ? "′" : "");
}

// The three given elements where a transform left them, "a′, c′, A′"; with
// their values, "a = 40°, b = 50°, A = 30°", where the base case takes them.
std::string GivenList(const TTraceStep& step, bool values, bool polar) {
    // The mask is the step's own, not that of the case: a transform moves the givens to other
    // elements, so after exchanging a, A with b, B a given a is listed as b.
    std::string list;
    for (int k = 0; k < ElementCount; ++k)
        if (IsGiven(step.Given, k))
            list +=
                (list.empty() ? "" : ", ") +
                (values ? Name(k, polar) + " = " + Num(step.Values[At(k)]) + Deg : Name(k, polar));
    return list;
}

// The type's rule for element k: complement, then the sign factor.
bool HasRule(const TProblem& p, int k) {
    // The last test catches a mere renaming: the value is unchanged, but the text must still link
    // the type's name to the triangle's letter.
    return p.Complement[At(k)] || SignFactor(p, k) < 0 || p.Labels[At(k)] != Letter(k);
}

// A degree sign anywhere in the typed text is enough to leave it alone: \"40.71\" gains one,
// \"40.71°\" does not.
std::string WithDegree(const std::string& typed) {
    return typed.find(Deg) == std::string::npos ? typed + Deg : typed;
}

// A given as typed, then the element it becomes: "φA = 40.71° donne
// b = 90° − φA = 49.29°", "g = -76.36° donne A = −g = 76.36°".
std::string GivenText(const TProblem& p, const TSolvedCase& c, int k) {
    // The value comes from the table before the script, where the type's rule has already been
    // applied; the text explains that number and does not recompute it.
    const std::string letter = Letter(k), value = Num(c.Givens[At(k)].Value) + Deg;
    if (!HasRule(p, k)) return letter + " = " + value;
    const std::string& name = p.Labels[At(k)];
    // With no typed text the name stands alone.
    const std::string typed =
        c.Typed[At(k)].empty() ? name : name + " = " + WithDegree(c.Typed[At(k)]);
    const bool negative = SignFactor(p, k) < 0;
    std::string rule;
    // The rule is written solved for the element. A negated complement is shown = −(180° − x),
    // hence x = 180° + shown: −126.29° gives 53.71°. Without the sign it is x = 90° − shown for a
    // side, as 90° − 40.71° = 49.29°. A renamed element leaves the rule empty.
    if (p.Complement[At(k)])
        rule = (IsAngle(k) ? "180° " : "90° ") + std::string(negative ? "+ " : "− ") + name;
    else if (negative)
        rule = "−" + name;
    return typed + " donne " + letter + " = " + (rule.empty() ? "" : rule + " = ") + value;
}

// A sought element, then what its field shows: "C = 53.71° donne
// Rf = −(180° − 53.71°) = −126.29°".
std::string ShownText(const TProblem& p, int k, double v) {
    const std::string& name = p.Labels[At(k)];
    // Tested before any arithmetic, because such a value is a marker and not an angle: passing it
    // through the type's rule would print a meaningless number. The relation to the opposite
    // element is given in both namings.
    if (IsUndetermined(v))
        return Letter(k) + " = " + Letter(Opposite(k)) + ", " + name + " = " +
               p.Labels[At(Opposite(k))] + " (indéterminé)";
    const std::string value = Num(v) + Deg;
    const std::optional<double> shown = ShownNumber(p, k, v);
    // When ShownNumber yields nothing there is no field value to quote, and the line ends with the
    // triangle's element.
    if (!shown) return Letter(k) + " = " + value;
    std::string rule;
    if (p.Complement[At(k)]) rule = (IsAngle(k) ? "180° − " : "90° − ") + value;
    // The complement must already be in rule here, since the sign applies to the whole of it and
    // needs the parentheses; without a complement the letter alone is negated.
    if (SignFactor(p, k) < 0) rule = p.Complement[At(k)] ? "−(" + rule + ")" : "−" + Letter(k);
    return Letter(k) + " = " + value + " donne " + name + " = " +
           (rule.empty() ? "" : rule + " = ") + Num(*shown) + Deg;
}

// A letter other than i or j reads as the polar transform, here and in UndoText, so a new
// transform needs a case in both.
std::string TransformText(char letter) {
    switch (letter) {
    case 'i':
        return "On échange a, A avec b, B : c'est le même triangle, ses sommets A et B changent "
               "de nom.";
    case 'j':
        return "On échange b, B avec c, C : c'est le même triangle, ses sommets B et C changent "
               "de nom.";
    default:
        return "On passe au triangle polaire (ses sommets sont les pôles des côtés) : ses côtés "
               "sont les suppléments des angles, a′ = 180° − A, b′ = 180° − B, c′ = 180° − C, "
               "et ses angles les suppléments des côtés, A′ = 180° − a, B′ = 180° − b, "
               "C′ = 180° − c. Les angles donnés deviennent des côtés donnés, et inversement.";
    }
}

// The same letter serves for going and returning because each transform is its own inverse:
// exchanging twice restores the names, and 180° − (180° − x) = x.
std::string UndoText(char letter) {
    switch (letter) {
    case 'i':
        return "échange de a, A avec b, B";
    case 'j':
        return "échange de b, B avec c, C";
    default:
        return "retour du triangle polaire au triangle donné (chaque élément est le supplément "
               "de son image)";
    }
}

// The cosine rule for the angle opposite side x, with the arc cosine
// argument the solver took.
std::string AngleByCosineRule(const TElementTable& out, int x, int y, int z, long double cosine,
                              bool polar) {
    // Element x + SideCount is the angle facing side x; y and z are the two other sides. The
    // cosine and the angle are both quoted as the solver left them. With three sides of 60° the
    // argument is (0.5 − 0.25) / 0.75 = 0.333…, which gives 70.53°.
    const std::string X = Name(x + SideCount, polar), xs = Name(x, polar), ys = Name(y, polar),
                      zs = Name(z, polar);
    return "  cos " + X + " = (cos " + xs + " − cos " + ys + " · cos " + zs + ") / (sin " + ys +
           " · sin " + zs + ") = " + Num(cosine) + ", d'où " + X + " = " +
           Num(out[At(x + SideCount)].Value) + Deg + "\n";
}

// The order of ks is the order in print; alt selects the second solution's column.
std::string SolutionLine(const TElementTable& out, const std::array<int, 3>& ks, bool polar,
                         bool alt) {
    std::string s;
    for (int k : ks) {
        const double v = alt ? out[At(k)].Alt : out[At(k)].Value;
        s += (s.empty() ? "" : ", ") + Name(k, polar) + " = " + Num(v) + Deg;
    }
    return s;
}

// Why the well-conditioned forms were used, for the reader who knows the
// textbook ones.
std::string DistrustText(TDistrust why) {
    switch (why) {
    case TDistrust::NearFlat:
        return "Un élément est à moins de 1° de 0° ou de 180° : les arcs cosinus des formules "
               "usuelles y perdraient des chiffres. On emploie des formes bien conditionnées, "
               "sur les valeurs exactes des données (180° − x compris).\n";
    case TDistrust::NearRight:
        return "Un élément donné est tout près de 90° sans l'être : il n'est pas traité comme "
               "droit, et l'on emploie des formes bien conditionnées.\n";
    case TDistrust::NearSupplementary:
        return "Les côtés sont supplémentaires, ou presque : les racines en tan(c/2) se "
               "diviseraient par cos a + cos b, presque nul. On emploie la loi des sinus, qui "
               "ne divise pas par cette somme.\n";
    case TDistrust::NearDoubleRoot:
        return "Les deux racines sont très proches : le discriminant usuel, différence de deux "
               "carrés presque égaux, les confondrait. On le prend sous la forme qui ne perd rien "
               "ici.\n";
    case TDistrust::InputRounding:
        return "Les données arrondies en radians (et leurs suppléments 180° − x arrondis, dans le "
               "triangle polaire) décideraient ici du nombre de solutions, ou en déplaceraient les "
               "racines de plus de 1.6e-12° : on emploie des formes bien conditionnées, "
               "sur les valeurs exactes des données (180° − x compris).\n";
    case TDistrust::Fault:
        return "Les formules usuelles prendraient ici, par arrondi, l'arc cosinus d'un nombre "
               "hors de [−1, 1] : on emploie des formes bien conditionnées.\n";
    case TDistrust::Limit:
        return "Une donnée vaut 0° ou 180°, ou le triangle est aplati : on prend la limite des "
               "triangles voisins, par les formes bien conditionnées sur les valeurs "
               "exactes des données.\n";
    case TDistrust::Undetermined:
        return "a + b = 180° : la règle des cosinus écrite en tan(c/2) perd son terme du second "
               "degré, et avec A droit (cos A = 0) tout côté c la satisfait. Les données laissent "
               "c et C indéterminés ; les formes exactes le disent.\n";
    // These two add no sentence: the caller appends the result unconditionally, and where there is
    // no solution the base case's text gives the reason.
    case TDistrust::None:
    case TDistrust::NoSolution:
        break;
    }
    return "";
}

std::string SolveThreeSides(const TSolverTrace& tr, bool polar) {
    const bool exact = tr.Arithmetic == TArithmetic::Exact;
    std::string s = exact ? "Cas de base : les trois côtés. Chaque angle vient de la formule de la "
                            "demi-tangente, tan(A/2) = √(sin(s − b) · sin(s − c) / (sin s · "
                            "sin(s − a))), juste aussi pour un triangle aplati ou minuscule.\n"
                          : "Cas de base : les trois côtés. Chaque angle vient de la règle des "
                            "cosinus des côtés, cos a = cos b · cos c + sin b · sin c · cos A.\n";
    s += "  demi-périmètre s = (" + Name(0, polar) + " + " + Name(1, polar) + " + " +
         Name(2, polar) + ") / 2 = " + Num(tr.HalfPerimeter) + Deg + "\n";
    // Both refusals return before the angles, which do not exist then. Sides of 100°, 120° and
    // 150° give s = 185°, too long in all; 30°, 40° and 80° give s = 75°, which the side of 80°
    // exceeds.
    if (tr.Branch == TBranch::HalfPerimeterTooLong)
        return s + "  s n'est pas inférieur à 180° : les côtés totalisent 360° ou plus, aucun "
                   "triangle sphérique ne les a. Pas de solution.\n";
    if (tr.Branch == TBranch::SideTooLong)
        return s + "  un côté n'est pas inférieur à s : il est au moins égal à la somme des deux "
                   "autres. Pas de solution.\n";
    // The half-tangent formula has no arc cosine argument to quote, so this path lists the angles
    // alone.
    if (exact) return s + "  " + SolutionLine(tr.BaseOutput, {3, 4, 5}, polar, false) + "\n";
    // The sides rotate so that each call puts the sought angle's own side first; Cosine[0], [1]
    // and [2] belong to A, B and C in this case.
    s += AngleByCosineRule(tr.BaseOutput, 0, 1, 2, tr.Cosine[0], polar);
    s += AngleByCosineRule(tr.BaseOutput, 1, 2, 0, tr.Cosine[1], polar);
    s += AngleByCosineRule(tr.BaseOutput, 2, 0, 1, tr.Cosine[2], polar);
    return s;
}

// Takes a, b and C as given. Here Cosine[0] belongs to the side c, and [1] and [2] to the angles A
// and B, unlike the three-side case. With a = b = 90° and C = 60° the rule leaves cos c = cos C =
// 0.5, so c = 60°.
std::string SolveIncluded(const TSolverTrace& tr, bool polar) {
    const std::string a = Name(0, polar), b = Name(1, polar), c = Name(2, polar),
                      C = Name(5, polar), A = Name(3, polar);
    const TElementTable& out = tr.BaseOutput;
    if (tr.Arithmetic == TArithmetic::Exact)
        return "Cas de base : deux côtés et l'angle compris. Le troisième côté vient des "
               "haversines, sin²(" +
               c + "/2) = sin²((" + a + " − " + b + ")/2) + sin " + a + " · sin " + b + " · sin²(" +
               C + "/2), les deux angles de la formule des cotangentes, tan " + A + " = sin " + C +
               " · sin " + a + " / (sin " + b + " · cos " + a + " − cos " + b + " · sin " + a +
               " · cos " + C + ").\n  " + SolutionLine(out, {2, 3, 4}, polar, false) + "\n";
    std::string s = "Cas de base : deux côtés et l'angle compris. Le troisième côté vient de la "
                    "règle des cosinus, puis les deux angles de la même règle.\n";
    s += "  cos " + c + " = cos " + a + " · cos " + b + " + sin " + a + " · sin " + b + " · cos " +
         C + " = " + Num(tr.Cosine[0]) + ", d'où " + c + " = " + Num(out[2].Value) + Deg + "\n";
    // These use the side c found just above, so they must follow it in the text.
    s += AngleByCosineRule(out, 0, 1, 2, tr.Cosine[1], polar);
    s += AngleByCosineRule(out, 1, 2, 0, tr.Cosine[2], polar);
    return s;
}

// The quadratic comes from putting cos c = (1 − t²)/(1 + t²) and sin c = 2t/(1 + t²) into the
// cosine rule and multiplying by 1 + t². A positive t means a side c between 0° and 180°, which is
// why the text reasons on the signs of the roots. Branches settled without a discriminant return
// from the switch; the others go on to it.
std::string SolveAmbiguous(const TSolverTrace& tr, bool polar) {
    const std::string a = Name(0, polar), b = Name(1, polar), c = Name(2, polar),
                      A = Name(3, polar), B = Name(4, polar), C = Name(5, polar);
    const bool exact = tr.Arithmetic == TArithmetic::Exact;
    const TElementTable& out = tr.BaseOutput;
    std::string s =
        "Cas de base : deux côtés et l'angle opposé au premier (" + a + ", " + b + ", " + A +
        "), le cas ambigu. La règle des cosinus cos " + a + " = cos " + b + " · cos " + c +
        " + sin " + b + " · sin " + c + " · cos " + A + ", écrite en t = tan(" + c +
        "/2), devient une équation du second degré :\n  (cos " + a + " + cos " + b +
        ") t² − 2 sin " + b + " · cos " + A + " · t + (cos " + a + " − cos " + b + ") = 0\n";
    // D is sin² a · cos² B, from sin a · sin B = sin b · sin A, so its two square roots are the
    // acute and the obtuse B.
    if (exact)
        s += "  Ses racines se lisent sur la loi des sinus, sin " + B + " = sin " + b + " · sin " +
             A + " / sin " + a + ", avec cos " + B + " = ±√D / sin " + a + " et D = sin² " + a +
             " − sin² " + b + " · sin² " + A + " : chaque signe donne un triangle si son côté " +
             c + " est entre 0° et 180°.\n";
    switch (tr.Branch) {
    // With a = b = 90° the cosine rule shrinks to 0 = sin c · cos A, so A must be 90° and c drops
    // out. The two outcomes share the opening sentence.
    case TBranch::BothQuadrantsNoSolution:
    case TBranch::BothQuadrantsUndetermined:
        s += "  " + a + " et " + b + " sont deux quarts de cercle : le sommet " + C +
             " est le pôle du côté " + c + ".\n";
        if (tr.Branch == TBranch::BothQuadrantsNoSolution)
            return s + "  L'angle " + A + " devrait alors être droit ; il ne l'est pas. " +
                   "Pas de solution.\n";
        return s + "  " + A + " est droit aussi : " + B + " est droit et " + c + " = " + C +
               ", mais les données ne fixent ni l'un ni l'autre (le sommet " + B +
               " peut glisser sur le côté " + c + "). Indéterminé.\n";
    // cos a / cos b must lie strictly between −1 and 1. With a = 30°, b = 60° it is 1.73, and no
    // side has that cosine; with a = 60°, b = 30° it is 0.577, so c = 54.74°.
    case TBranch::RightAngleNoSolution:
        return s + "  " + A + " est droit : la règle de Napier donne cos " + a + " = cos " + b +
               " · cos " + c + ".\n  |cos " + a + "| n'est pas inférieur à |cos " + b +
               "| : pas de solution.\n";
    case TBranch::RightAngle:
        return s + "  " + A + " est droit : la règle de Napier donne cos " + a + " = cos " + b +
               " · cos " + c + ".\n  cos " + c + " = cos " + a + " / cos " + b + " = " +
               Num(tr.Cosine[0]) + ", d'où " + c + " = " + Num(out[2].Value) + Deg +
               "\n  Puis les angles par la règle des cosinus : " +
               SolutionLine(out, {2, 4, 5}, polar, false) + "\n";
    // The roots' product has the sign of sin² b − sin² a, so sin a ≤ sin b rules out roots of
    // opposite signs. Then cos a + cos b takes the sign of cos a, and the sum of the roots that of
    // cos a · cos A, which is negative: neither root can be positive.
    case TBranch::NoPositiveRoot:
    case TBranch::NoRootInRange:
        return s + "  cos " + a + " · cos " + A + " < 0 et sin " + a + " ≤ sin " + b +
               " : aucune racine positive, pas de triangle. Pas de solution.\n";
    default:
        break;
    }
    // For a = 40°, b = 50°, A = 30° this is 0.4132 − 0.5868 · 0.25 = 0.2665. Both arithmetics
    // print the same quantity under different names.
    s += (exact ? "  D = sin² " + a + " − sin² " + b + " · sin² " + A + " = "
                : "  discriminant réduit sin² " + a + " − sin² " + b + " · sin² " + A + " = ") +
         Num(tr.Discriminant) + "\n";
    if (tr.Branch == TBranch::NegativeDiscriminant)
        return s + "  Il est négatif : l'équation n'a pas de racine réelle. Pas de solution.\n";
    if (tr.Branch == TBranch::SupplementaryNegative)
        return s + "  La seule racine est négative : pas de triangle. Pas de solution.\n";
    // With b = 180° − a the t² term vanishes and sin b = sin a, which leaves one root. For a =
    // 60°, b = 120°, A = 60° it is 1 / (1.732 · 0.5) = 1.155, so c = 98.21°. It must be handled
    // before the R ± Q text, whose divisor would be zero.
    if (tr.Branch == TBranch::Supplementary) {
        s += "  " + a + " + " + b + " = 180° : cos " + a + " + cos " + b +
             " = 0 et l'équation est du premier degré, tan(" + c + "/2) = 1 / (tan " + a +
             " · cos " + A + ") = " + Num(tr.RootR) + ". Une seule solution.\n";
    } else if (!exact) {
        // The sum and difference are formed in long double, as the trace holds them, and rounded
        // only in print. Continuing a = 40°, b = 50°, A = 30°: R = 0.4709 and Q = 0.3664, so t₁ =
        // 0.8373 gives c = 79.88° and t₂ = 0.1045 gives c = 11.93°.
        const Ld R = tr.RootR, Q = tr.RootQ;
        s += "  racines t = R ± Q avec R = sin " + b + " · cos " + A + " / (cos " + a + " + cos " +
             b + ") = " + Num(R) + " et Q = √(discriminant) / |cos " + a + " + cos " + b +
             "| = " + Num(Q) + "\n";
        // R + Q goes with the Value column and R − Q with Alt; the pairing has to match the
        // solver's.
        s += "  t₁ = R + Q = " + Num(R + Q) + ", " + c + " = 2 arctan t₁ = " + Num(out[2].Value) +
             Deg + "\n";
        if (tr.Branch == TBranch::TwoRoots)
            s += "  t₂ = R − Q = " + Num(R - Q) + ", " + c + " = 2 arctan t₂ = " + Num(out[2].Alt) +
                 Deg + "\n  sin " + a + " < sin " + b +
                 " : les deux racines sont positives, deux triangles répondent aux données.\n";
        else
            s += "  sin " + a + " ≥ sin " + b +
                 " : l'autre racine est négative, une seule solution.\n";
    } else {
        // The exact forms judge the second sign by the side c it gives. When a = b the constant
        // term vanishes and t = 0, so c = 0°; when a + b = 180° the t² term vanishes and the other
        // root goes to infinity, so c = 180°. Neither is a triangle.
        s += "  sin " + B + " = " + Num(tr.SinB) + "\n";
        if (tr.Branch == TBranch::TwoRootsInRange)
            s += "  Les deux signes donnent un côté " + c +
                 " entre 0° et 180° : deux triangles répondent aux données.\n";
        else if (tr.Branch == TBranch::OtherRootZeroSide)
            s += "  " + a + " = " + b + " : l'autre racine est " + c +
                 " = 0°, une seule solution.\n";
        else if (tr.Branch == TBranch::OtherRootHalfTurn)
            s += "  " + a + " + " + b + " = 180° : cos " + a + " + cos " + b +
                 " = 0, l'équation est du premier degré (l'autre racine est " + c +
                 " = 180°). Une seule solution.\n";
        else if (tr.Branch == TBranch::DoubleRoot)
            s += "  D = 0 : les deux signes se confondent (" + B + " = 90°), une seule solution.\n";
        else
            s += "  L'autre signe donnerait un côté " + c +
                 " hors de 0° à 180° : une seule solution.\n";
    }
    s += "  " +
         (exact ? c + ", " + B + " et " + C + " : "
                : "Les angles " + B + " et " + C + " par la règle des cosinus : ") +
         SolutionLine(out, {2, 4, 5}, polar, false);
    // The Alt column is quoted for the two branches that found a second triangle, and for no
    // other.
    if (tr.Branch == TBranch::TwoRoots || tr.Branch == TBranch::TwoRootsInRange)
        s += " ; ou bien " + SolutionLine(out, {2, 4, 5}, polar, true);
    return s + "\n";
}

// An element of the result, or its relation when the data leave it free.
std::string ResultValue(const TElementTable& t, int k, bool alt) {
    // OpenMarker is compared first, because IsUndetermined takes whatever lies outside 0..180 and
    // would wrongly tie the element to its opposite.
    const double v = alt ? t[At(k)].Alt : t[At(k)].Value;
    // The limit of the nearby triangles leaves it open, tied to the other
    // open elements, not to its opposite one.
    if (v == OpenMarker) return Name(k, false) + " indéterminé (la limite le laisse ouvert)";
    if (IsUndetermined(v))
        return Name(k, false) + " = " + Name(Opposite(k), false) + " (indéterminé)";
    return Name(k, false) + " = " + Num(v) + Deg;
}

} // namespace

std::string WorkedSteps(const TSolvedCase& c, const TProblem& p) {
    std::string s = "Détail du calcul\n";
    std::string givens;
    for (int k = 0; k < ElementCount; ++k)
        if (IsGiven(c.Mask, k)) givens += (givens.empty() ? "" : ", ") + GivenText(p, c, k);
    s += "Données : " + (givens.empty() ? std::string("aucune") : givens) + ".\n";
    // This message has no full stop of its own, so one is added; a fault's message already ends
    // with one.
    if (CaseScript(c.Mask).empty()) return s + c.Message + ".\n";
    // The solver did not run: a fault in the entry rule of the focused field.
    const TSolverTrace& tr = c.Trace;
    if (tr.Script.empty()) return s + "Le calcul s'arrête sur une faute : " + c.Message + "\n";

    // Each transform of the reduction as the solver recorded it: where the
    // givens went, by name, and their values once, as the base case took them.
    bool polar = false;
    for (int i = 0; i < tr.ReductionCount; ++i) {
        const TTraceStep& step = tr.Reduction[i];
        // An exclusive or: a polar step flips the flag and an exchange leaves it. After p, i, p
        // the letters are unprimed again.
        polar = polar != (step.Letter == 'p');
        // Values appear after the last transform, and only if a base case ran to take them;
        // earlier steps name the elements alone.
        const bool values = i + 1 == tr.ReductionCount && tr.Solver != 0;
        s += std::to_string(i + 1) + ". " + TransformText(step.Letter) +
             " Les données deviennent : " + GivenList(step, values, polar) + ".\n";
    }
    if (tr.ReductionCount == 0) s += "Les données sont déjà en place pour un cas de base.\n";

    // The transforms are already in the text, so the reader sees how far the computation came
    // before the fault.
    if (c.End == TCaseEnd::Fault)
        return s + "Le calcul s'arrête sur une faute : " + c.Message +
               " (un arrondi près d'un triangle dégénéré).\n";
    s += DistrustText(tr.Distrust);
    // At most one of the three matches, and none when no base solver ran. The flag tells them
    // whether the base case was solved in the polar triangle.
    if (tr.Solver == '1') s += SolveThreeSides(tr, polar);
    if (tr.Solver == '3') s += SolveIncluded(tr, polar);
    if (tr.Solver == '5') s += SolveAmbiguous(tr, polar);
    // Without a solution there are no values to carry back, and the text ends on the reason.
    if (c.Code != Solved) return s;

    if (tr.ReductionCount > 0) {
        s += "On défait les transformations dans l'ordre inverse :";
        // The order matters because the two exchanges do not commute. After i then j, a has become
        // b and then c; undoing j first takes c to b and then to a, while undoing i first would
        // leave it at b.
        for (int i = tr.ReductionCount; i-- > 0;)
            s += std::string(i + 1 == tr.ReductionCount ? " " : " ; ") +
                 UndoText(tr.Reduction[i].Letter);
        s += ".\n";
    }
    const bool two = HasTwoSolutions(c);
    for (int solution = 0; solution < (two ? 2 : 1); ++solution) {
        std::string line;
        // The solved table is back in the given triangle, hence unprimed letters; the givens were
        // listed at the start.
        for (int k = 0; k < ElementCount; ++k)
            if (!IsGiven(c.Mask, k))
                line += (line.empty() ? "" : ", ") + ResultValue(c.Solved, k, solution == 1);
        s += (two ? "Solution " + std::to_string(solution + 1) + " : " : "Résultat : ") + line +
             ".\n";
    }
    // What the fields show, from the triangle's elements by the type's rules.
    bool rules = false;
    for (int k = 0; k < ElementCount; ++k)
        rules = rules || (!IsGiven(c.Mask, k) && HasRule(p, k));
    // If no sought element has a rule, the fields show the results just listed, and the last
    // section would repeat them.
    if (!rules) return s;
    for (int solution = 0; solution < (two ? 2 : 1); ++solution) {
        s += two ? "Dans les champs, solution " + std::to_string(solution + 1) + " :\n"
                 : std::string("Dans les champs :\n");
        for (int k = 0; k < ElementCount; ++k) {
            if (IsGiven(c.Mask, k)) continue;
            const TElement& e = c.Solved[At(k)];
            s += "  " + ShownText(p, k, solution == 1 ? e.Alt : e.Value) + "\n";
        }
    }
    return s;
}

} // namespace kelmar::figure

#include "figure/Steps.h"

#include "angletext/AngleText.h"
#include "solver/ArithmeticFault.h"
#include "solver/BaseSolvers.h"
#include "solver/Scripts.h"

#include <cmath>
#include <cstddef>
#include <string_view>

namespace kelmar::figure {

namespace {

using Ld = long double;

const std::string Deg(DegreeSign);

std::size_t At(int k) {
    return static_cast<std::size_t>(k);
}

std::string Num(long double x) {
    return FormatNumber(static_cast<double>(x));
}

// Element k's letter, primed in the polar triangle.
std::string Name(int k, bool polar) {
    return std::string(1, ElementLetters[At(k)]) + (polar ? "′" : "");
}

std::string Value(const TElementTable& t, int k, bool polar) {
    return Name(k, polar) + " = " + Num(t[At(k)].Value) + Deg;
}

// The three given elements where they stand, "a = 40°, b = 50°, A = 30°".
std::string GivenList(const TElementTable& t, int mask, bool polar) {
    std::string list;
    for (int k = 0; k < ElementCount; ++k)
        if (IsGiven(mask, k)) list += (list.empty() ? "" : ", ") + Value(t, k, polar);
    return list;
}

int MovedMask(int mask, char letter) {
    auto swap = [&](int x, int y) {
        const int bx = (mask >> x) & 1, by = (mask >> y) & 1;
        mask &= ~((1 << x) | (1 << y));
        mask |= (bx << y) | (by << x);
    };
    if (letter == 'i') swap(0, 1), swap(3, 4);
    if (letter == 'j') swap(1, 2), swap(4, 5);
    if (letter == 'p') swap(0, 3), swap(1, 4), swap(2, 5);
    return mask;
}

void Transform(TElementTable& t, char letter) {
    if (letter == 'i') SwapI(t);
    if (letter == 'j') SwapJ(t);
    if (letter == 'p') Polar(t);
}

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

Ld CosDeg(double x) {
    return std::cos(x * DegToRad);
}
Ld SinDeg(double x) {
    return std::sin(x * DegToRad);
}
// IsNear as the base solvers use it, on the radian value rounded to a double.
bool Right(double x) {
    return IsNear(static_cast<double>(x * DegToRad), static_cast<double>(Pi / 2));
}

// The cosine rule for the angle opposite side x, with its value.
std::string AngleByCosineRule(const TElementTable& t, int x, int y, int z, bool polar) {
    const std::string X = Name(x + SideCount, polar), xs = Name(x, polar), ys = Name(y, polar),
                      zs = Name(z, polar);
    const Ld v = (CosDeg(t[At(x)].Value) - CosDeg(t[At(y)].Value) * CosDeg(t[At(z)].Value)) /
                 (SinDeg(t[At(y)].Value) * SinDeg(t[At(z)].Value));
    return "  cos " + X + " = (cos " + xs + " − cos " + ys + " · cos " + zs + ") / (sin " + ys +
           " · sin " + zs + ") = " + Num(v) + ", d'où " + X + " = " +
           Num(t[At(x + SideCount)].Value) + Deg + "\n";
}

std::string SolveThreeSides(const TElementTable& t, const TElementTable& out, int code,
                            bool polar) {
    std::string s = "Cas de base : les trois côtés. Chaque angle vient de la règle des cosinus "
                    "des côtés, cos a = cos b · cos c + sin b · sin c · cos A.\n";
    const Ld half = (static_cast<Ld>(t[0].Value) + t[1].Value + t[2].Value) / 2;
    s += "  demi-périmètre s = (" + Name(0, polar) + " + " + Name(1, polar) + " + " +
         Name(2, polar) + ") / 2 = " + Num(half) + Deg + "\n";
    if (code == HalfPerimeterTooLong)
        return s + "  s n'est pas inférieur à 180° : les côtés totalisent 360° ou plus, aucun "
                   "triangle sphérique ne les a. Pas de solution.\n";
    if (code == SideTooLong)
        return s + "  un côté n'est pas inférieur à s : il est au moins égal à la somme des deux "
                   "autres. Pas de solution.\n";
    s += AngleByCosineRule(out, 0, 1, 2, polar);
    s += AngleByCosineRule(out, 1, 2, 0, polar);
    s += AngleByCosineRule(out, 2, 0, 1, polar);
    return s;
}

std::string SolveIncluded(const TElementTable& out, bool polar) {
    std::string s = "Cas de base : deux côtés et l'angle compris. Le troisième côté vient de la "
                    "règle des cosinus, puis les deux angles de la même règle.\n";
    const Ld cosc = CosDeg(out[0].Value) * CosDeg(out[1].Value) +
                    SinDeg(out[0].Value) * SinDeg(out[1].Value) * CosDeg(out[5].Value);
    const std::string a = Name(0, polar), b = Name(1, polar), c = Name(2, polar),
                      C = Name(5, polar);
    s += "  cos " + c + " = cos " + a + " · cos " + b + " + sin " + a + " · sin " + b + " · cos " +
         C + " = " + Num(cosc) + ", d'où " + c + " = " + Num(out[2].Value) + Deg + "\n";
    s += AngleByCosineRule(out, 0, 1, 2, polar);
    s += AngleByCosineRule(out, 1, 2, 0, polar);
    return s;
}

std::string SolutionLine(const TElementTable& out, bool polar, bool alt) {
    std::string s;
    for (int k : {2, 4, 5}) {
        const double v = alt ? out[At(k)].Alt : out[At(k)].Value;
        s += (s.empty() ? "" : ", ") + Name(k, polar) + " = " + Num(v) + Deg;
    }
    return s;
}

std::string SolveAmbiguous(const TElementTable& t, const TElementTable& out, int code, bool polar) {
    const std::string a = Name(0, polar), b = Name(1, polar), c = Name(2, polar),
                      A = Name(3, polar);
    std::string s = "Cas de base : deux côtés et l'angle opposé au premier (" + a + ", " + b +
                    ", " + A + "), le cas ambigu. La règle des cosinus cos " + a + " = cos " + b +
                    " · cos " + c + " + sin " + b + " · sin " + c + " · cos " + A +
                    ", écrite en t = tan(" + c +
                    "/2), devient une équation du second degré :\n"
                    "  (cos " +
                    a + " + cos " + b + ") t² − 2 sin " + b + " · cos " + A + " · t + (cos " + a +
                    " − cos " + b + ") = 0\n";
    const double av = t[0].Value, bv = t[1].Value, Av = t[3].Value;
    const Ld sina = SinDeg(av), sinb = SinDeg(bv), sinA = SinDeg(Av);
    const Ld cosa = CosDeg(av), cosb = CosDeg(bv), cosA = CosDeg(Av);
    if (Right(av) && Right(bv)) {
        const std::string B = Name(4, polar), C = Name(5, polar);
        s += "  " + a + " et " + b + " sont deux quarts de cercle : le sommet " + C +
             " est le pôle du côté " + c + ".\n";
        if (code != 0)
            return s + "  L'angle " + A + " devrait alors être droit ; il ne l'est pas. " +
                   "Pas de solution.\n";
        return s + "  " + A + " est droit aussi : " + B + " est droit et " + c + " = " + C +
               ", mais les données ne fixent ni l'un ni l'autre (le sommet " + B +
               " peut glisser sur le côté " + c + "). Indéterminé.\n";
    }
    if (Right(Av)) {
        s += "  " + A + " est droit : la règle de Napier donne cos " + a + " = cos " + b +
             " · cos " + c + ".\n";
        if (code != 0)
            return s + "  |cos " + a + "| = " + Num(std::fabs(cosa)) +
                   " n'est pas inférieur à |cos " + b + "| = " + Num(std::fabs(cosb)) +
                   " : pas de solution.\n";
        s += "  cos " + c + " = cos " + a + " / cos " + b + " = " + Num(cosa / cosb) + ", d'où " +
             c + " = " + Num(out[2].Value) + Deg + "\n";
        return s +
               "  Puis les angles par la règle des cosinus : " + SolutionLine(out, polar, false) +
               "\n";
    }
    if (cosa * cosA < 0 && sina <= sinb)
        return s + "  cos " + a + " · cos " + A + " < 0 et sin " + a + " ≤ sin " + b +
               " : aucune racine positive, pas de triangle. Pas de solution.\n";
    const Ld discriminant = sina * sina - sinb * sinb * sinA * sinA;
    s += "  discriminant réduit sin² " + a + " − sin² " + b + " · sin² " + A + " = " +
         Num(discriminant) + "\n";
    if (sina < sinb * sinA)
        return s + "  Il est négatif : l'équation n'a pas de racine réelle. Pas de solution.\n";
    const Ld d = cosa + cosb;
    if (code != 0)
        return s + "  La seule racine est négative : pas de triangle. Pas de solution.\n";
    if (std::fabs(d) <= 1.4901161193847656e-8L) {
        s += "  " + a + " + " + b + " = 180° : cos " + a + " + cos " + b +
             " = 0 et l'équation est du premier degré, tan(" + c + "/2) = 1 / (tan " + a +
             " · cos " + A + ") = " + Num(1 / (std::tan(av * DegToRad) * cosA)) +
             ". Une seule solution.\n";
    } else {
        const Ld R = sinb * cosA / d, Q = std::fabs(std::sqrt(discriminant) / d);
        s += "  racines t = R ± Q avec R = sin " + b + " · cos " + A + " / (cos " + a + " + cos " +
             b + ") = " + Num(R) + " et Q = √(discriminant) / |cos " + a + " + cos " + b +
             "| = " + Num(Q) + "\n";
        s += "  t₁ = R + Q = " + Num(R + Q) + ", " + c + " = 2 arctan t₁ = " + Num(out[2].Value) +
             Deg + "\n";
        if (sina < sinb)
            s += "  t₂ = R − Q = " + Num(R - Q) + ", " + c + " = 2 arctan t₂ = " + Num(out[2].Alt) +
                 Deg + "\n  sin " + a + " < sin " + b +
                 " : les deux racines sont positives, deux triangles répondent aux données.\n";
        else
            s += "  sin " + a + " ≥ sin " + b +
                 " : l'autre racine est négative, une seule solution.\n";
    }
    s += "  Les angles " + Name(4, polar) + " et " + Name(5, polar) +
         " par la règle des cosinus : " + SolutionLine(out, polar, false);
    if (out[2].Value != out[2].Alt) s += " ; ou bien " + SolutionLine(out, polar, true);
    return s + "\n";
}

// An element of the result, or its relation when the data leave it free.
std::string ResultValue(const TElementTable& t, int k, bool alt) {
    const double v = alt ? t[At(k)].Alt : t[At(k)].Value;
    if (IsUndetermined(v))
        return Name(k, false) + " = " + Name(Opposite(k), false) + " (indéterminé)";
    return Name(k, false) + " = " + Num(v) + Deg;
}

} // namespace

std::string WorkedSteps(const TSolvedCase& c, const std::array<std::string, ElementCount>& names) {
    std::string s = "Détail du calcul\n";
    std::string givens;
    for (int k = 0; k < ElementCount; ++k) {
        if (!IsGiven(c.Mask, k)) continue;
        givens += (givens.empty() ? "" : ", ") + Value(c.Givens, k, false);
        if (names[At(k)] != std::string(1, ElementLetters[At(k)]))
            givens += " (" + names[At(k)] + ")";
    }
    s += "Données : " + (givens.empty() ? std::string("aucune") : givens) + ".\n";
    const std::string_view script = CaseScript(c.Mask);
    if (script.empty()) return s + c.Message + ".\n";

    const std::size_t middle = script.size() / 2;
    TElementTable t = c.Givens;
    int mask = c.Mask;
    bool polar = false;
    for (std::size_t i = 0; i < middle; ++i) {
        const char letter = script[i];
        Transform(t, letter);
        mask = MovedMask(mask, letter);
        polar = polar != (letter == 'p');
        s += std::to_string(i + 1) + ". " + TransformText(letter) +
             " Les données deviennent : " + GivenList(t, mask, polar) + ".\n";
    }
    if (middle == 0) s += "Les données sont déjà en place pour un cas de base.\n";

    TElementTable out = t;
    int code = 0;
    try {
        if (script[middle] == '1') code = Solve1(out);
        if (script[middle] == '3') code = Solve3(out);
        if (script[middle] == '5') code = Solve5(out);
    } catch (const ArithmeticFault& fault) {
        return s + "Le calcul s'arrête sur une faute : " + fault.what() +
               " (un arrondi près d'un triangle dégénéré).\n";
    }
    if (script[middle] == '1') s += SolveThreeSides(t, out, code, polar);
    if (script[middle] == '3') s += SolveIncluded(out, polar);
    if (script[middle] == '5') s += SolveAmbiguous(t, out, code, polar);
    if (code != 0) return s;

    if (middle > 0) {
        s += "On défait les transformations dans l'ordre inverse :";
        for (std::size_t i = middle + 1; i < script.size(); ++i)
            s += std::string(i == middle + 1 ? " " : " ; ") + UndoText(script[i]);
        s += ".\n";
    }
    const bool two = HasTwoSolutions(c);
    for (int solution = 0; solution < (two ? 2 : 1); ++solution) {
        std::string line;
        for (int k = 0; k < ElementCount; ++k)
            if (!IsGiven(c.Mask, k))
                line += (line.empty() ? "" : ", ") + ResultValue(c.Solved, k, solution == 1);
        s += (two ? "Solution " + std::to_string(solution + 1) + " : " : "Résultat : ") + line +
             ".\n";
    }
    return s;
}

} // namespace kelmar::figure

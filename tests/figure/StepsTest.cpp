// The worked steps name the transforms, the base case and its outcome.
#include "figure/Steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

namespace kelmar::figure {
namespace {

TProblem Letters() {
    TProblem p;
    p.Labels = {"a", "b", "c", "A", "B", "C"};
    return p;
}

using TGivens = std::vector<std::pair<int, double>>;

std::string StepsOf(int mask, const TGivens& givens) {
    TElementTable t{};
    for (const auto& [k, v] : givens)
        t[static_cast<std::size_t>(k)].Value = v;
    return WorkedSteps(SolveCase(mask, t), Letters());
}

// Looks for each part on its own, so order isn't checked, and a number matches as a prefix of a
// longer one.
void ExpectContains(const std::string& text, const std::vector<std::string>& parts) {
    for (const std::string& part : parts)
        EXPECT_NE(text.find(part), std::string::npos) << "« " << part << " » missing from:\n"
                                                      << text;
}

TEST(Steps, ThreeAnglesGoThroughThePolarTriangle) {
    const std::string s = StepsOf(56, {{3, 80}, {4, 70}, {5, 90}});
    ExpectContains(s,
                   {"Détail du calcul", "Données : A = 80°, B = 70°, C = 90°.", "triangle polaire",
                    "suppléments des angles",
                    // the polar triangle's sides are 180 − A, 180 − B, 180 − C
                    "a′ = 100°, b′ = 110°, c′ = 90°", "les trois côtés", "règle des cosinus",
                    "On défait les transformations", "retour du triangle polaire", "a = 79.3509"});
}

TEST(Steps, TransformsInScriptOrder) {
    // a, B, C: "pij3jip", the polar triangle, then both exchanges.
    const std::string s = StepsOf(49, {{0, 30}, {4, 60}, {5, 100}});
    // With A′ = 150°, b′ = 120° and c′ = 80°, the polar triangle has two sides and the angle
    // between them.
    const std::size_t polar = s.find("triangle polaire");
    const std::size_t swapI = s.find("On échange a, A avec b, B");
    const std::size_t swapJ = s.find("On échange b, B avec c, C");
    ASSERT_NE(polar, std::string::npos);
    ASSERT_NE(swapI, std::string::npos);
    ASSERT_NE(swapJ, std::string::npos);
    // A missing text would give npos, the largest value, and could pass as the later position;
    // hence the assertions first.
    EXPECT_LT(polar, swapI);
    EXPECT_LT(swapI, swapJ);
    ExpectContains(s, {"l'angle compris", "b = 50.09120690"});
}

TEST(Steps, AmbiguousCaseSaysWhy) {
    struct TCase {
        const char* Name;
        TGivens Givens;
        std::vector<std::string> Expected;
    };
    const std::vector<TCase> cases = {
        {"two solutions",
         {{0, 40}, {1, 50}, {3, 30}},
         {"tan(c/2)", "deux triangles", "Solution 1 : c = 79.8791673",
          "Solution 2 : c = 11.9302072"}},
        {"one solution", {{0, 50}, {1, 40}, {3, 30}}, {"une seule solution", "Résultat : c = "}},
        {"no real root", {{0, 40}, {1, 80}, {3, 60}}, {"négatif", "Pas de solution"}},
        {"no side in range", {{0, 40}, {1, 45}, {3, 150}}, {"aucune racine positive"}},
        {"supplementary sides", {{0, 60}, {1, 120}, {3, 70}}, {"premier degré", "c = 118.7153159"}},
        // The exact forms' single root, each for the reason the solver recorded.
        {"equal small sides", {{0, 0.5}, {1, 0.5}, {3, 30}}, {"a = b : l'autre racine est c = 0°"}},
        {"supplementary sides, exact",
         {{0, 150}, {1, 30}, {3, 100}},
         {"a + b = 180° : cos a + cos b = 0", "l'autre racine est c = 180°"}},
        {"double root", {{0, 30}, {1, 90}, {3, 30}}, {"D = 0 : les deux signes se confondent"}},
        // Its reason, as the solver recorded it: a + b = 180°, not a flat element.
        {"undetermined",
         {{0, 90}, {1, 90}, {3, 90}},
         {"pôle", "Indéterminé", "c = C (indéterminé)", "a + b = 180° : la règle des cosinus"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectContains(StepsOf(11, c.Givens), c.Expected);
    }
    EXPECT_EQ(StepsOf(11, {{0, 90}, {1, 90}, {3, 90}}).find("moins de 1°"), std::string::npos);
}

// A fault of the focused field's entry rule: the solver never ran, and its
// transforms are not told as if it had.
TEST(Steps, FaultBeforeTheSolverTellsNoTransform) {
    TSolvedCase c;
    c.Mask = 56;
    c.End = TCaseEnd::Fault;
    c.Message = "Dépassement de capacité.";
    const std::string s = WorkedSteps(c, Letters());
    ExpectContains(s, {"Le calcul s'arrête sur une faute : Dépassement de capacité.\n"});
    EXPECT_EQ(s.find("triangle polaire"), std::string::npos) << s;
}

// The number written after `before`, read back without the locale: 15
// digits and an exponent, "1.93639616707705E-646".
long double NumberAfter(const std::string& text, const std::string& before) {
    const std::size_t at = text.find(before);
    if (at == std::string::npos) {
        ADD_FAILURE() << "« " << before << " » missing from:\n" << text;
        return 0;
    }
    std::smatch m;
    const std::string rest = text.substr(at + before.size());
    if (!std::regex_search(rest, m, std::regex(R"(^(-?)(\d)(?:\.(\d+))?(?:E(-?\d+))?)"))) {
        ADD_FAILURE() << "no number after « " << before << " »";
        return 0;
    }
    const std::string digits = m[2].str() + m[3].str();
    long double mantissa = 0;
    for (const char d : digits)
        mantissa = mantissa * 10 + (d - '0');
    const int exponent =
        (m[4].matched ? std::stoi(m[4].str()) : 0) - static_cast<int>(digits.size()) + 1;
    return (m[1].length() > 0 ? -1 : 1) * mantissa * std::pow(10.0L, exponent);
}

// Fault: values of the trace below the double range (held in long double)
// were written as doubles: the discriminant of subnormal sides read "D = 0",
// a half-perimeter of 1.5 times the least subnormal read as 1 or 2 of them.
TEST(Steps, TinyValuesOfTheTraceKeepTheirDigits) {
    const long double rad = 3.14159265358979323846264338327950288L / 180;
    const double a = 1e-321, b = 1.2e-321, least = 4.9406564584124654e-324;
    const long double sinA = std::sin(30 * rad);
    struct TCase {
        const char* Name;
        int Mask;
        TGivens Givens;
        std::string Before;
        long double Expected;
    };
    const std::vector<TCase> cases = {
        {"discriminant of subnormal sides",
         11,
         {{0, a}, {1, b}, {3, 30}},
         "D = sin² a − sin² b · sin² A = ",
         (a * rad) * (a * rad) - (b * rad) * (b * rad) * sinA * sinA},
        {"half-perimeter of the least subnormal sides",
         7,
         {{0, least}, {1, least}, {2, least}},
         "demi-périmètre s = (a + b + c) / 2 = ",
         1.5L * least},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string s = StepsOf(c.Mask, c.Givens);
        const long double shown = NumberAfter(s, c.Before);
        EXPECT_NEAR(static_cast<double>(shown / c.Expected), 1, 1e-13) << s;
    }
}

TEST(Steps, NoSolutionAndWrongCounts) {
    // The sides add up to 370°, more than a full great circle.
    ExpectContains(StepsOf(7, {{0, 100}, {1, 120}, {2, 150}}), {"360°", "Pas de solution"});
    ExpectContains(StepsOf(3, {{0, 10}, {1, 20}}), {"Il faut 3 paramètres"});
}

} // namespace
} // namespace kelmar::figure

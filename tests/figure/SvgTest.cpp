// The SVG document: well-formed, and its vertices, read back from their
// data-xyz, make the solved triangles.
#include "figure/Svg.h"
#include "tests/figure/SvgReading.h"
#include "tests/figure/TriangleCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <vector>

namespace kelmar::figure {
namespace {

using namespace test;

std::string SvgOf(const TSolvedCase& c, const TFigureLabels& labels = {}) {
    return SceneSvg(BuildScene(BuildFigure(c), Identity, labels));
}

// The content of each <text class="label">, a bold run written <b>…</b>.
std::vector<std::string> LabelTexts(const std::string& svg) {
    std::vector<std::string> texts;
    static const std::regex label(R"re(<text class="label"[^>]*>(.*?)</text>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label);
         it != std::sregex_iterator(); ++it) {
        std::string t = (*it)[1].str();
        t = std::regex_replace(t, std::regex(R"re(<tspan font-weight="bold">)re"), "<b>");
        texts.push_back(std::regex_replace(t, std::regex("</tspan>"), "</b>"));
    }
    return texts;
}

TEST(Svg, VerticesMakeTheSolvedTriangles) {
    struct TCase {
        const char* Name;
        int Mask;
        TElementTable Givens;
        int Solutions;
    };
    TElementTable ambiguous{};
    ambiguous[0].Value = 40, ambiguous[1].Value = 50, ambiguous[3].Value = 30;
    const std::vector<TCase> cases = {
        {"two sides and the included angle", 35, GivensOf(FromSas(60, 50, 70), 35), 1},
        {"three angles", 56, GivensOf(FromSas(120, 100, 130), 56), 1},
        {"ambiguous, both solutions", 11, ambiguous, 2},
        {"small, drawn zoomed in", 35, GivensOf(FromSas(0.5, 0.7, 60), 35), 1},
        // Fault: a side wholly behind the sphere had no <path class="side">.
        {"side c wholly behind the sphere", 35, GivensOf(FromSas(179, 179, 179), 35), 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSolvedCase solved = SolveCase(c.Mask, c.Givens);
        const std::string svg = SvgOf(solved);
        std::string why;
        EXPECT_TRUE(WellFormed(svg, why)) << why;
        EXPECT_NE(svg.find("<circle class=\"sphere\""), std::string::npos);
        const auto seen = SvgVertices(svg);
        const TSphereSeen sphere = SvgSphere(svg);
        ASSERT_EQ(seen.size(), 3u * static_cast<std::size_t>(c.Solutions));
        for (int s = 1; s <= c.Solutions; ++s) {
            const TSolution e = SolutionOf(solved, s - 1);
            std::array<TLVec, 3> v;
            for (int k = 0; k < 3; ++k) {
                const TVertexSeen& vs = seen.at({s, "ABC"[k]});
                v[static_cast<std::size_t>(k)] = vs.Xyz;
                // drawn at the orthographic projection, y up
                EXPECT_NEAR(vs.Cx, sphere.Cx + sphere.R * static_cast<double>(vs.Xyz[0]), 0.006);
                EXPECT_NEAR(vs.Cy, sphere.Cy - sphere.R * static_cast<double>(vs.Xyz[1]), 0.006);
            }
            for (std::size_t k = 0; k < 3; ++k) {
                const TLVec& p = v[(k + 1) % 3];
                const TLVec& q = v[(k + 2) % 3];
                EXPECT_NEAR(static_cast<double>(ArcDeg(p, q)), e[k], 1e-9);
                EXPECT_NEAR(static_cast<double>(CornerDeg(v[k], p, q)), e[k + 3], 1e-9);
            }
            for (const char side : {'a', 'b', 'c'}) { // one path each
                const std::string path = "<path class=\"side\" data-name=\"" +
                                         std::string(1, side) + "\" data-solution=\"" +
                                         std::to_string(s) + "\"";
                const std::size_t at = svg.find(path);
                EXPECT_NE(at, std::string::npos) << path;
                EXPECT_EQ(svg.find(path, at + 1), std::string::npos) << path;
            }
        }
    }
}

TEST(Svg, MessagesLabelsAndEscapes) {
    TElementTable g{};
    g[0].Value = 10, g[1].Value = 20, g[2].Value = 40;
    const std::string none = SvgOf(SolveCase(7, g));
    EXPECT_NE(none.find("<text class=\"message\""), std::string::npos);
    EXPECT_NE(none.find(">Pas de solution</text>"), std::string::npos);
    EXPECT_EQ(none.find("class=\"vertex\""), std::string::npos);

    // Names from a type file may hold markup characters and stray bytes.
    g[2].Value = 25;
    TFigureLabels labels;
    labels.Names = {"a<b", "b&c", "\"c\"", "A\x01", "B\xB0", "Azimut"};
    labels.Shown[0] = {"10", "20", "25", "1.5", "2.5", "= c"};
    const std::string svg = SvgOf(SolveCase(7, g), labels);
    std::string why;
    EXPECT_TRUE(WellFormed(svg, why)) << why;
    // The labels' texts, their names in bold, with one count of decimals.
    const std::vector<std::string> texts = LabelTexts(svg);
    for (const char* text :
         {"<b>a&lt;b</b> = 10.0°", "<b>b&amp;c</b> = 20.0°", "<b>&quot;c&quot;</b> = 25.0°",
          "<b>A\xEF\xBF\xBD</b> = 1.5°", "<b>B\xEF\xBF\xBD</b> = 2.5°", "<b>Azimut</b> = c"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
}

TEST(Svg, UndeterminedCaseDrawsTheLocus) {
    TElementTable g{};
    g[0].Value = 90, g[1].Value = 90, g[3].Value = 90;
    const std::string svg = SvgOf(SolveCase(11, g));
    EXPECT_NE(svg.find("<path class=\"locus\" data-name=\"B\""), std::string::npos);
    EXPECT_NE(svg.find("data-name=\"B\" data-solution=\"1\" data-xyz"), std::string::npos);
    EXPECT_NE(svg.find("data-undetermined=\"1\""), std::string::npos);
    EXPECT_NE(svg.find(">positions possibles du sommet <tspan font-weight=\"bold\">B</tspan>"),
              std::string::npos);
}

} // namespace
} // namespace kelmar::figure

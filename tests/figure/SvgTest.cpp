// The SVG document: well-formed, and its vertices, read back from their
// data-xyz, make the solved triangles.
#include "figure/Svg.h"
#include "tests/figure/SvgReading.h"
#include "tests/figure/TriangleCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // The labels' texts, their names in bold.
    const std::vector<std::string> texts = LabelTexts(svg);
    for (const char* text :
         {"<b>a&lt;b</b> = 10°", "<b>b&amp;c</b> = 20°", "<b>&quot;c&quot;</b> = 25°",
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
    // Fault: C, which the data leave open, carried the right-angle mark of
    // the one member drawn. B, right whatever c is, keeps its mark.
    EXPECT_EQ(svg.find("class=\"angle\" data-name=\"C\""), std::string::npos);
    EXPECT_NE(svg.find("class=\"angle\" data-name=\"B\""), std::string::npos);
}

double SegmentDistance(const TPoint& p, const TPoint& a, const TPoint& b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y, n = dx * dx + dy * dy;
    const double t = n > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / n, 0.0, 1.0) : 0;
    return std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy);
}

// The least distance from p to the lines of the scene's items of class cls.
double DistanceToItems(const TScene& scene, const std::string& cls, const TPoint& p) {
    double least = 1e300;
    for (const TItem& item : scene.Items)
        if (item.Class == cls)
            for (const TPolyline& run : item.Runs)
                for (std::size_t i = 1; i < run.size(); ++i)
                    least = std::min(least, SegmentDistance(p, run[i - 1], run[i]));
    return least;
}

TPoint VertexAt(const TScene& scene, char name) {
    for (const TItem& item : scene.Items)
        if (item.Class == "vertex" && item.Data[0].second == std::string(1, name))
            return item.Centre;
    ADD_FAILURE() << "no vertex " << name;
    return {};
}

// With a pole vertex (a type whose sides at A are latitudes), the equator
// choice draws the pole's equator and the meridians from it through the
// other two vertices; elsewhere, a leaning equator and one meridian.
TEST(Svg, EquatorOfThePoleVertex) {
    TPictureOptions options;
    options.Equator = true;
    TFigure f = BuildFigure(SolveCase(35, GivensOf(FromSas(52.5, 49.29, 76.36), 35)));
    f.Pole = 0;
    const TScene pole = BuildScene(f, Identity, {}, options);
    for (const char vertex : {'B', 'C'})
        EXPECT_LT(DistanceToItems(pole, "grid", VertexAt(pole, vertex)), 1) << vertex;
    // The equator: every point of it a quarter turn from A.
    const TVec3& a = f.Triangle[0].Vertex[0];
    int onEquator = 0;
    for (const TItem& item : pole.Items)
        if (item.Class == "grid")
            for (const TPolyline& run : item.Runs)
                for (const TPoint& q : run) {
                    const double x = (q.X - pole.SphereCentre.X) / pole.SphereRadius,
                                 y = (pole.SphereCentre.Y - q.Y) / pole.SphereRadius;
                    const double z = std::sqrt(std::max(0.0, 1 - x * x - y * y));
                    onEquator += std::fabs(x * a[0] + y * a[1] + z * a[2]) < 1e-3 ? 1 : 0;
                }
    EXPECT_GT(onEquator, 20);
    f.Pole = -1;
    const TScene plain = BuildScene(f, Identity, {}, options);
    EXPECT_GT(DistanceToItems(plain, "grid", VertexAt(plain, 'B')), 1);
}

// A magnified figure says by how much, shows in its inset where the
// triangle is and, where a pixel shows it, how big; its equator goes to
// the inset, and the centre, far off the view, is said not to apply.
TEST(Svg, MagnifiedFigures) {
    struct TCase {
        const char* Name;
        double A, B, C; // sides
        bool Outline;   // the inset draws the triangle's outline
    };
    for (const TCase& c : {TCase{"a hundredth of a degree", 0.01, 0.012, 0.015, false},
                           TCase{"a few degrees", 5, 6, 7.5, true}}) {
        SCOPED_TRACE(c.Name);
        TElementTable g{};
        g[0].Value = c.A, g[1].Value = c.B, g[2].Value = c.C;
        const TFigure f = BuildFigure(SolveCase(7, g));
        ASSERT_GT(f.Zoom, 1);
        TPictureOptions options;
        options.Equator = options.Centre = true;
        const std::string svg = SceneSvg(BuildScene(f, Identity, {}, options));
        // Faults: the equator written as empty paths; O drawn inside the triangle.
        EXPECT_EQ(svg.find("d=\"\""), std::string::npos);
        EXPECT_EQ(svg.find("class=\"centre\""), std::string::npos);
        EXPECT_NE(svg.find("centre O et rayons : sans objet dans une vue agrandie"),
                  std::string::npos);
        EXPECT_NE(svg.find("class=\"grid\""), std::string::npos);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, std::regex("agrandi ([0-9.]+) fois")));
        EXPECT_NEAR(std::stod(m[1]), f.Zoom, 0.05 * f.Zoom);
        ASSERT_TRUE(std::regex_search(
            svg, m, std::regex("class=\"inset-ring\" data-extent=\"([0-9.]+)\"")));
        EXPECT_EQ(std::stod(m[1]) >= 0.5, c.Outline) << m[1];
        EXPECT_EQ(svg.find("class=\"inset-triangle\"") != std::string::npos, c.Outline);
    }
}

} // namespace
} // namespace kelmar::figure

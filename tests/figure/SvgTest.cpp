// The SVG document: well-formed, and its vertices, read back from their
// data-xyz, make the solved triangles.
#include "figure/Svg.h"
#include "tests/figure/TriangleCases.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace kelmar::figure {
namespace {

using namespace test;

// A small well-formedness check: tags nest and close, attributes are
// quoted, character data holds no bare '<' or '&'.
bool WellFormed(const std::string& xml, std::string& why) {
    std::vector<std::string> open;
    std::size_t i = 0;
    if (xml.rfind("<?xml ", 0) == 0) i = xml.find("?>") + 2;
    bool root = false;
    while (i < xml.size()) {
        const std::size_t lt = xml.find('<', i);
        const std::string text =
            xml.substr(i, lt == std::string::npos ? std::string::npos : lt - i);
        for (std::size_t amp = text.find('&'); amp != std::string::npos;
             amp = text.find('&', amp + 1))
            if (!std::regex_search(text.substr(amp), std::regex("^&(amp|lt|gt|quot|apos);"))) {
                why = "bare & in " + text;
                return false;
            }
        if (lt == std::string::npos) break;
        if (open.empty() && root && text.find_first_not_of(" \n") != std::string::npos) {
            why = "text after the root";
            return false;
        }
        const std::size_t gt = xml.find('>', lt);
        if (gt == std::string::npos) {
            why = "unclosed tag";
            return false;
        }
        const std::string tag = xml.substr(lt + 1, gt - lt - 1);
        static const std::regex start(R"(^([A-Za-z][\w-]*)(\s+[\w:-]+="[^"<]*")*\s*(/?)$)");
        std::smatch m;
        if (tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1)) {
                why = "mismatched </" + tag.substr(1) + ">";
                return false;
            }
            open.pop_back();
        } else if (std::regex_match(tag, m, start)) {
            if (open.empty() && root) {
                why = "second root";
                return false;
            }
            root = true;
            if (m[3].str().empty()) open.push_back(m[1].str());
        } else {
            why = "bad tag <" + tag + ">";
            return false;
        }
        i = gt + 1;
    }
    if (!open.empty()) why = "unclosed <" + open.back() + ">";
    return open.empty() && root;
}

struct TVertexSeen {
    TLVec Xyz;
    double Cx, Cy;
};

// Vertices by solution (1, 2) and name (A, B, C).
std::map<std::pair<int, char>, TVertexSeen> Vertices(const std::string& svg) {
    std::map<std::pair<int, char>, TVertexSeen> seen;
    static const std::regex vertex(
        R"re(<circle class="vertex" data-name="([ABC])" data-solution="([12])" data-xyz="(\S+) (\S+) (\S+)"[^>]* cx="([^"]+)" cy="([^"]+)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), vertex);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        for (int k = 3; k <= 5; ++k) // at least 12 significant digits
            EXPECT_GE(std::count_if(m[k].first, m[k].second, ::isdigit) -
                          (m[k].str().find('e') != std::string::npos ? 2 : 0),
                      12)
                << m[k];
        seen[{std::stoi(m[2]), m[1].str()[0]}] = {
            {std::stold(m[3]), std::stold(m[4]), std::stold(m[5])},
            std::stod(m[6]),
            std::stod(m[7])};
    }
    return seen;
}

std::string SvgOf(const TSolvedCase& c, const TFigureLabels& labels = {}) {
    return SceneSvg(BuildScene(BuildFigure(c), Identity, labels));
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
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSolvedCase solved = SolveCase(c.Mask, c.Givens);
        const std::string svg = SvgOf(solved);
        std::string why;
        EXPECT_TRUE(WellFormed(svg, why)) << why;
        EXPECT_NE(svg.find("<circle class=\"sphere\""), std::string::npos);
        const auto seen = Vertices(svg);
        ASSERT_EQ(seen.size(), 3u * static_cast<std::size_t>(c.Solutions));
        for (int s = 1; s <= c.Solutions; ++s) {
            const TSolution e = SolutionOf(solved, s - 1);
            std::array<TLVec, 3> v;
            for (int k = 0; k < 3; ++k) {
                const TVertexSeen& vs = seen.at({s, "ABC"[k]});
                v[static_cast<std::size_t>(k)] = vs.Xyz;
                // drawn at the orthographic projection, y up
                EXPECT_NEAR(vs.Cx, SvgCentreX + SvgRadius * static_cast<double>(vs.Xyz[0]), 0.006);
                EXPECT_NEAR(vs.Cy, SvgCentreY - SvgRadius * static_cast<double>(vs.Xyz[1]), 0.006);
            }
            for (std::size_t k = 0; k < 3; ++k) {
                const TLVec& p = v[(k + 1) % 3];
                const TLVec& q = v[(k + 2) % 3];
                EXPECT_NEAR(static_cast<double>(ArcDeg(p, q)), e[k], 1e-9);
                EXPECT_NEAR(static_cast<double>(CornerDeg(v[k], p, q)), e[k + 3], 1e-9);
            }
            for (const char side : {'a', 'b', 'c'})
                EXPECT_NE(svg.find("<path class=\"side\" data-name=\"" + std::string(1, side) +
                                   "\" data-solution=\"" + std::to_string(s) + "\""),
                          std::string::npos);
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
    for (const char* text : {"a&lt;b = 10°", "b&amp;c = 20°", "&quot;c&quot; = 25°",
                             "A\xEF\xBF\xBD = 1.5°", "B\xEF\xBF\xBD = 2.5°", "Azimut = c"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
}

TEST(Svg, UndeterminedCaseDrawsTheLocus) {
    TElementTable g{};
    g[0].Value = 90, g[1].Value = 90, g[3].Value = 90;
    const std::string svg = SvgOf(SolveCase(11, g));
    EXPECT_NE(svg.find("<path class=\"locus\" data-name=\"B\""), std::string::npos);
    EXPECT_NE(svg.find("data-name=\"B\" data-solution=\"1\" data-xyz"), std::string::npos);
    EXPECT_NE(svg.find("data-undetermined=\"1\""), std::string::npos);
    EXPECT_NE(svg.find("cercle en pointillé"), std::string::npos);
}

} // namespace
} // namespace kelmar::figure

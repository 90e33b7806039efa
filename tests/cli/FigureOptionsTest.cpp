// kelmar-solve --svg, --details, --steps: what follows the field lines, and
// the figure file, read back against the printed fields.
#include "tests/cli/RunSolve.h"
#include "tests/figure/SvgReading.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelmar {
namespace {

using figure::test::SvgVertices;
using figure::test::WellFormed;

constexpr long double DegPerRad = 57.2957795130823208768L;

// The blocks of stdout between empty lines.
std::vector<std::string> Blocks(const std::string& out) {
    std::vector<std::string> blocks(1);
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (line.empty())
            blocks.emplace_back();
        else
            blocks.back() += line + "\n";
    return blocks;
}

std::map<std::string, std::string> Details(const std::string& block) {
    std::map<std::string, std::string> details;
    std::istringstream lines(block);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << line;
        details[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return details;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

long double Arc(const std::array<long double, 3>& u, const std::array<long double, 3>& v) {
    const long double cx = u[1] * v[2] - u[2] * v[1], cy = u[2] * v[0] - u[0] * v[2],
                      cz = u[0] * v[1] - u[1] * v[0];
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz),
                      u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) *
           DegPerRad;
}

// The angle at p between the great circles toward q and r, degrees.
long double Corner(const std::array<long double, 3>& p, const std::array<long double, 3>& q,
                   const std::array<long double, 3>& r) {
    auto cross = [](const std::array<long double, 3>& u, const std::array<long double, 3>& v) {
        return std::array<long double, 3>{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                          u[0] * v[1] - u[1] * v[0]};
    };
    return Arc(cross(p, q), cross(p, r));
}

// The sides of solution s in the SVG equal the printed block's sides.
void ExpectSidesOf(const std::string& svg, int s, const std::string& block) {
    const auto vertices = SvgVertices(svg);
    const std::map<char, std::string> fields = Fields(block);
    const long double a = Arc(vertices.at({s, 'B'}).Xyz, vertices.at({s, 'C'}).Xyz);
    const long double b = Arc(vertices.at({s, 'C'}).Xyz, vertices.at({s, 'A'}).Xyz);
    const long double c = Arc(vertices.at({s, 'A'}).Xyz, vertices.at({s, 'B'}).Xyz);
    EXPECT_NEAR(static_cast<double>(a), Number(fields.at('a')), 1e-9);
    EXPECT_NEAR(static_cast<double>(b), Number(fields.at('b')), 1e-9);
    EXPECT_NEAR(static_cast<double>(c), Number(fields.at('c')), 1e-9);
}

TEST(FigureOptions, DetailsThenSteps) {
    TScratchDir dir;
    const TRunResult r = dir.Run({"A=80", "B=70", "C=90", "--details", "--steps"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::vector<std::string> blocks = Blocks(r.Out);
    ASSERT_GE(blocks.size(), 3u) << r.Out;
    const std::map<char, std::string> fields = Fields(blocks[0]);
    std::map<std::string, std::string> details = Details(blocks[1]);
    for (const char* name : {"excès sphérique", "aire", "périmètre", "rayon circonscrit",
                             "rayon inscrit", "côté a (km)", "côté a (milles marins)"})
        EXPECT_TRUE(details.count(name)) << name;
    // The excess is A + B + C − 180 here, where the angles are large.
    EXPECT_NEAR(Number(details["excès sphérique"]), 60, 1e-9);
    EXPECT_NEAR(Number(details["périmètre"]),
                Number(fields.at('a')) + Number(fields.at('b')) + Number(fields.at('c')), 1e-12);
    EXPECT_NEAR(Number(details["côté a (milles marins)"]), 60 * Number(fields.at('a')), 1e-9);
    EXPECT_EQ(blocks[2].rfind("Détail du calcul\n", 0), 0u) << blocks[2];
    EXPECT_NE(r.Out.find("triangle polaire"), std::string::npos);
}

TEST(FigureOptions, SvgOfOneAndOfBothSolutions) {
    TScratchDir dir;
    // The ambiguous case answered no: the figure is the solution printed.
    TRunResult r = dir.Run({"a=40", "b=50", "A=30", "--answer", "no", "--svg", "one.svg"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string one = ReadFile(dir.Path() / "one.svg");
    std::string why;
    EXPECT_TRUE(WellFormed(one, why)) << why;
    EXPECT_EQ(SvgVertices(one).size(), 3u);
    ExpectSidesOf(one, 1, r.Out);

    r = dir.Run({"a=40", "b=50", "A=30", "--both", "--svg=both.svg"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string both = ReadFile(dir.Path() / "both.svg");
    EXPECT_EQ(SvgVertices(both).size(), 6u);
    const std::vector<std::string> blocks = Blocks(r.Out);
    ASSERT_EQ(blocks.size(), 2u);
    ExpectSidesOf(both, 1, blocks[0]);
    ExpectSidesOf(both, 2, blocks[1]);
}

// The figure of a type with complements and signs is the printed triangle:
// its vertices' sides and angles are the fields once complement and sign are
// undone, for the solution the answers chose and for both.
TEST(FigureOptions, SvgOfTypedElementsIsThePrintedTriangle) {
    struct TTypedCase {
        const char* Title;
        const char* Complement; // the names line's complement flags
        std::vector<std::string> Args;
    };
    const std::vector<TTypedCase> cases = {
        {"Triangle de position", "OOO...", {"h=50", "δ=20", "AHL=-30", "--answer", "non"}},
        {"Triangle de position", "OOO...", {"a=30", "c=40", "C=35", "--answer", "non"}},
        {"Triangle de position", "OOO...", {"a=40", "b=50", "c=60", "--answer", "non"}},
        {"Navigation orthodromique", ".OO..O", {"φA=40", "φD=30", "Ri=50", "--answer", "non"}},
        {"Coordonnées horizontales", ".OO.O.", {"z=40", "δ=10", "Az=45", "--answer", "oui"}},
    };
    TScratchDir dir;
    for (const TTypedCase& c : cases)
        for (const bool both : {false, true}) {
            SCOPED_TRACE(c.Args[0] + " " + c.Args[1] + " " + c.Args[2] + (both ? " --both" : ""));
            std::vector<std::string> args = Args(
                {"--config", KELMAR_EXAMPLE_CONFIG, "--type", c.Title, "--svg", "f.svg"}, c.Args);
            if (both) args.push_back("--both");
            const TRunResult r = dir.Run(args);
            ASSERT_EQ(r.Status, 0) << r.Err;
            const auto vertices = SvgVertices(ReadFile(dir.Path() / "f.svg"));
            const std::vector<std::string> blocks = Blocks(r.Out);
            ASSERT_EQ(vertices.size(), 3 * blocks.size());
            for (std::size_t s = 0; s < blocks.size(); ++s) {
                const std::map<char, std::string> fields = Fields(blocks[s]);
                std::array<std::array<long double, 3>, 3> v;
                for (std::size_t k = 0; k < 3; ++k)
                    v[k] = vertices.at({static_cast<int>(s) + 1, "ABC"[k]}).Xyz;
                for (std::size_t k = 0; k < 3; ++k) {
                    const bool complement = c.Complement[k] == 'O';
                    const double side = Number(fields.at(ElementLetters[k]));
                    const double angle = std::abs(Number(fields.at(ElementLetters[k + 3])));
                    const auto& p = v[(k + 1) % 3];
                    const auto& q = v[(k + 2) % 3];
                    EXPECT_NEAR(static_cast<double>(Arc(p, q)), complement ? 90 - side : side,
                                1e-9);
                    EXPECT_NEAR(static_cast<double>(Corner(v[k], p, q)),
                                c.Complement[k + 3] == 'O' ? 180 - angle : angle, 1e-9);
                }
            }
        }
}

// The picture's choices of the window's context menu, on the command line.
TEST(FigureOptions, SvgPictureOptions) {
    TScratchDir dir;
    const std::vector<std::string> ambiguous{"a=40", "b=50", "A=30", "--both", "--svg", "f.svg"};
    TRunResult r = dir.Run(ambiguous);
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string plain = ReadFile(dir.Path() / "f.svg");
    EXPECT_NE(plain.find("</tspan> = 79.88°</text>"), std::string::npos);
    EXPECT_NE(plain.find(">solution 2 : <tspan"), std::string::npos);
    EXPECT_NE(plain.find("class=\"background\""), std::string::npos);
    EXPECT_EQ(plain.find("class=\"grid\""), std::string::npos);
    EXPECT_EQ(plain.find("class=\"centre\""), std::string::npos);

    r = dir.Run(
        Args(ambiguous, {"--svg-dms", "--svg-transparent", "--svg-equator", "--svg-centre"}));
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string chosen = ReadFile(dir.Path() / "f.svg");
    std::string why;
    EXPECT_TRUE(figure::test::WellFormed(chosen, why)) << why;
    EXPECT_NE(chosen.find("</tspan> = 79°52′45″</text>"), std::string::npos);
    EXPECT_EQ(chosen.find("class=\"background\""), std::string::npos);
    EXPECT_NE(chosen.find("class=\"grid\""), std::string::npos);
    EXPECT_NE(chosen.find("<circle class=\"centre\""), std::string::npos);
    EXPECT_NE(chosen.find("<path class=\"radius\""), std::string::npos);
    // The vertices are where they were: the options change the picture only.
    EXPECT_EQ(SvgVertices(chosen).size(), 6u);
    ExpectSidesOf(chosen, 2, Blocks(r.Out)[1]);

    r = dir.Run({"a=40", "b=50", "A=30", "--svg-dms"});
    EXPECT_EQ(r.Status, 64);
    EXPECT_NE(r.Err.find("ne servent qu'avec --svg"), std::string::npos) << r.Err;
}

TEST(FigureOptions, NoSolutionAndErrors) {
    TScratchDir dir;
    TRunResult r = dir.Run({"a=10", "b=20", "c=40", "--svg", "none.svg", "--details", "--steps"});
    EXPECT_EQ(r.Status, 1);
    const std::vector<std::string> blocks = Blocks(r.Out);
    ASSERT_EQ(blocks.size(), 2u) << r.Out; // no details without a triangle
    EXPECT_NE(blocks[1].find("au moins égal à la somme des deux autres"), std::string::npos);
    EXPECT_NE(ReadFile(dir.Path() / "none.svg").find(">Pas de solution</text>"), std::string::npos);

    r = dir.Run({"a=10", "b=20", "c=25", "--svg"});
    EXPECT_EQ(r.Status, 64);
    EXPECT_NE(r.Err.find("fichier manquant après --svg"), std::string::npos);

    r = dir.Run({"a=10", "b=20", "c=25", "--svg", "no-such-folder/f.svg"});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Err, "Kelmar: Impossible d'écrire le fichier no-such-folder/f.svg.\n");
    EXPECT_EQ(Blocks(r.Out).size(), 1u);
}

} // namespace
} // namespace kelmar

// kelmar-solve --svg, --details, --steps: what follows the field lines, and
// the figure file, read back against the printed fields.
#include "tests/cli/RunSolve.h"
#include "tests/figure/SvgReading.h"

#include <gtest/gtest.h>

#include <regex>

#include <algorithm>
#include <cmath>

namespace kelmar {
namespace {

using figure::test::SvgVertices;
using figure::test::WellFormed;

// 180/π, the factor that turns the radians of atan2 into the degrees the fields are printed in.
constexpr long double DegPerRad = 57.2957795130823208768L;

// The blocks of stdout between empty lines.
std::vector<std::string> Blocks(const std::string& out) {
    // Starting with one block means empty output gives one empty block, not none. Each empty line
    // opens a new block, so two in a row leave an empty one between them.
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

// Splits each "name<TAB>value" line at its first tab; a repeated name keeps its last value. A line
// without a tab records a failure but doesn't stop the loop: npos + 1 wraps to 0, so the whole
// line becomes both name and value.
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

// A file that can't be opened reads as an empty string with no failure of its own; the checks on
// the content are what catch it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The angle between u and v in degrees, 0 to 180. atan2 of the cross product's length and the dot
// product keeps its digits near 0 and 180, where an arc cosine would lose them, and the vectors'
// lengths cancel. For (1,0,0) and (0,1,0) the two are 1 and 0, giving 90.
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
    // p × q and p × r are the normals of the two great circles' planes, and the angle between them
    // is the angle at p. p must come first in both products: swapping one would give the
    // supplement. The result carries no sign, so callers compare it with an absolute value.
    auto cross = [](const std::array<long double, 3>& u, const std::array<long double, 3>& v) {
        return std::array<long double, 3>{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                          u[0] * v[1] - u[1] * v[0]};
    };
    return Arc(cross(p, q), cross(p, r));
}

// The elements of each <tag class="kind" …> of the SVG, in document order.
std::vector<std::string> Elements(const std::string& svg, const std::string& start) {
    // Each entry runs from the match up to, but without, the tag's closing '>', so it holds the
    // attributes. start is a plain prefix: left without its closing quote, it also matches longer
    // class names.
    std::vector<std::string> found;
    for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1))
        found.push_back(svg.substr(at, svg.find('>', at) - at));
    return found;
}

// The solution drawn in full: that of the sides in full lines.
int FullSolution(const std::string& svg) {
    for (const std::string& side : Elements(svg, "<path class=\"side\""))
        if (side.find("stroke-dasharray") == std::string::npos) {
            const std::size_t at = side.find("data-solution=\"");
            return at == std::string::npos ? 0 : side[at + 15] - '0';
        }
    return 0;
}

// The sides of solution s in the SVG equal the printed block's sides.
void ExpectSidesOf(const std::string& svg, int s, const std::string& block) {
    // Vertices are keyed by solution number, from 1, and letter; at() throws if the figure lacks
    // one. The block must be the six field lines alone, as Fields fails on anything more.
    const auto vertices = SvgVertices(svg);
    const std::map<char, std::string> fields = Fields(block);
    // Each side lies opposite the vertex of its letter, so a runs from B to C, b from C to A and c
    // from A to B.
    const long double a = Arc(vertices.at({s, 'B'}).Xyz, vertices.at({s, 'C'}).Xyz);
    const long double b = Arc(vertices.at({s, 'C'}).Xyz, vertices.at({s, 'A'}).Xyz);
    const long double c = Arc(vertices.at({s, 'A'}).Xyz, vertices.at({s, 'B'}).Xyz);
    EXPECT_NEAR(static_cast<double>(a), Number(fields.at('a')), 1e-9);
    EXPECT_NEAR(static_cast<double>(b), Number(fields.at('b')), 1e-9);
    EXPECT_NEAR(static_cast<double>(c), Number(fields.at('c')), 1e-9);
}

// The order on stdout is fixed: fields in block 0, details in block 1, steps in block 2.
TEST(FigureOptions, DetailsThenSteps) {
    TScratchDir dir;
    const TRunResult r = dir.Run({"A=80", "B=70", "C=90", "--details", "--steps"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::vector<std::string> blocks = Blocks(r.Out);
    ASSERT_GE(blocks.size(), 3u) << r.Out;
    const std::map<char, std::string> fields = Fields(blocks[0]);
    // Not const, because operator[] is used below. It would insert an empty text for a missing
    // name, which Number then reports.
    std::map<std::string, std::string> details = Details(blocks[1]);
    for (const char* name : {"excès sphérique", "aire", "périmètre", "rayon circonscrit",
                             "rayon inscrit", "côté a (km)", "côté a (milles marins)"})
        EXPECT_TRUE(details.count(name)) << name;
    // The excess is A + B + C − 180 here, where the angles are large.
    EXPECT_NEAR(Number(details["excès sphérique"]), 60, 1e-9);
    // 80 + 70 + 90 − 180 gives the 60 above. The perimeter is in degrees, like the sides.
    EXPECT_NEAR(Number(details["périmètre"]),
                Number(fields.at('a')) + Number(fields.at('b')) + Number(fields.at('c')), 1e-12);
    // One minute of arc counts as one nautical mile, hence 60 to the degree.
    EXPECT_NEAR(Number(details["côté a (milles marins)"]), 60 * Number(fields.at('a')), 1e-9);
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(blocks[2].rfind("Détail du calcul\n", 0), 0u) << blocks[2];
    EXPECT_NE(r.Out.find("triangle polaire"), std::string::npos);
}

TEST(FigureOptions, SvgOfOneAndOfBothSolutions) {
    TScratchDir dir;
    // The ambiguous case answered no: both solutions drawn, as in the
    // window, the one printed (solution 2) in full, with the small circle
    // that is why there are two. (Fault: one triangle alone.)
    TRunResult r = dir.Run({"a=40", "b=50", "A=30", "--answer", "no", "--svg", "one.svg"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string one = ReadFile(dir.Path() / "one.svg");
    std::string why;
    EXPECT_TRUE(WellFormed(one, why)) << why;
    EXPECT_EQ(SvgVertices(one).size(), 6u);
    EXPECT_EQ(FullSolution(one), 2);
    ExpectSidesOf(one, 2, r.Out);
    EXPECT_NE(one.find(">« Non », la solution choisie : <tspan"), std::string::npos);
    EXPECT_NE(one.find("<path class=\"ambiguity-circle\" data-name=\"C\""), std::string::npos);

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
            const std::string svg = ReadFile(dir.Path() / "f.svg");
            const auto vertices = SvgVertices(svg);
            const std::vector<std::string> blocks = Blocks(r.Out);
            // Without --both, the two of an ambiguous case all the same.
            const bool two = vertices.size() == 6;
            ASSERT_EQ(vertices.size(), both ? 3 * blocks.size() : two ? 6u : 3u);
            for (std::size_t s = 0; s < blocks.size(); ++s) {
                const std::map<char, std::string> fields = Fields(blocks[s]);
                // Without --both, the block printed is the solution in full.
                const int drawn = both || !two ? static_cast<int>(s) + 1 : FullSolution(svg);
                std::array<std::array<long double, 3>, 3> v;
                for (std::size_t k = 0; k < 3; ++k)
                    v[k] = vertices.at({drawn, "ABC"[k]}).Xyz;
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
    // The default labels are decimal degrees; the same side reads 79°52′45″ below, since 79 +
    // 52/60 + 45/3600 ≈ 79.879.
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

    // The picture options are refused as a usage error when no figure is asked for.
    r = dir.Run({"a=40", "b=50", "A=30", "--svg-dms"});
    EXPECT_EQ(r.Status, 64);
    EXPECT_NE(r.Err.find("ne servent qu'avec --svg"), std::string::npos) << r.Err;
}

// Keeps the inner markup of each label, so expected texts must include their tspan tags.
std::vector<std::string> LabelTexts(const std::string& svg) {
    std::vector<std::string> texts;
    const std::string start = "<text class=\"label\"";
    for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
        const std::size_t from = svg.find('>', at) + 1;
        texts.push_back(svg.substr(from, svg.find("</text>", from) - from));
    }
    return texts;
}

// The ambiguous case, a = 40, b = 50, A = 30, as the run chose it.
TEST(FigureOptions, TheChosenSolution) {
    TScratchDir dir;
    // With --both the first solution is chosen: solid, and drawn over the
    // dashed second.
    TRunResult r = dir.Run({"a=40", "b=50", "A=30", "--both", "--svg", "both.svg"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string both = ReadFile(dir.Path() / "both.svg");
    const std::vector<std::string> sides = Elements(both, "<path class=\"side");
    ASSERT_EQ(sides.size(), 6u);
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const bool first = sides[i].find("data-solution=\"1\"") != std::string::npos;
        EXPECT_EQ(first, i >= 3) << sides[i]; // the second's first, under the first's
        EXPECT_EQ(sides[i].find("stroke-dasharray") == std::string::npos, first) << sides[i];
    }

    // Answered no, solution 2 is drawn in full, labelled with its values
    // unprimed; the other's are primed.
    r = dir.Run({"a=40", "b=50", "A=30", "--answer", "non", "--svg", "no.svg", "--details"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string no = ReadFile(dir.Path() / "no.svg");
    EXPECT_EQ(FullSolution(no), 2);
    const std::vector<std::string> labels = LabelTexts(no);
    EXPECT_NE(
        std::find(labels.begin(), labels.end(), "<tspan font-weight=\"bold\">c</tspan> = 11.93°"),
        labels.end());
    for (const std::string& label : labels)
        if (label.find("79.88") != std::string::npos) {
            EXPECT_NE(label.find(">c′</tspan>"), std::string::npos) << label;
        }
    // And the details are that triangle's.
    const std::vector<std::string> blocks = Blocks(r.Out);
    ASSERT_GE(blocks.size(), 2u);
    EXPECT_EQ(Details(blocks[1])["excès sphérique"].rfind("2.67815", 0), 0u) << blocks[1];
}

// What the labels of a type's figure say: a number that is not the size
// drawn also gives that size (fault: "φD = 48.85°" on a 41.15° arc), a
// signed value keeps its sign; each label names its element and whether it
// was given; the givens are framed and the legend names them.
TEST(FigureOptions, LabelsSayTheSizeDrawnAndWhichAreGiven) {
    struct TCase {
        std::vector<std::string> Args;
        std::vector<std::string> Labels; // data-name, data-given, then the text
    };
    const std::vector<TCase> cases = {
        {{"--type", "Navigation orthodromique", "φD=48.85", "φA=40.71", "g=-76.36"},
         {"b 1 <b>φA</b> = 40.71° (colatitude 49.29°)", "A 1 <b>g</b> = −76.36°",
          "a 0 <b>Dist.</b> = 52.50°", "C 0 <b>Rf</b> = −126.29° (supplément 53.71°)"}},
        {{"--type", "Triangle de position", "δ=20", "φ=38.92", "AHL=30"},
         {"b 1 <b>δ</b> = 20.00° (distance polaire 70.00°)", "A 1 <b>AHL</b> = 30.00°",
          "a 0 <b>h</b> = 58.00° (distance zénithale 32.00°)"}},
    };
    TScratchDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Args[1]);
        const TRunResult r =
            dir.Run(Args({"--config", KELMAR_EXAMPLE_CONFIG, "--svg", "f.svg"}, c.Args));
        ASSERT_EQ(r.Status, 0) << r.Err;
        const std::string svg = ReadFile(dir.Path() / "f.svg");
        // Each label's data-name and data-given, with its text, on the figure
        // or (shortened to its name there) in the legend.
        std::vector<std::string> said;
        const std::regex label(
            "<text class=\"label\" data-name=\"(\\w)\" data-given=\"([01])\"[^>]*>(.*?)</text>");
        for (std::sregex_iterator m(svg.begin(), svg.end(), label), end; m != end; ++m)
            said.push_back(
                (*m)[1].str() + " " + (*m)[2].str() + " " +
                std::regex_replace((*m)[3].str(),
                                   std::regex("<tspan font-weight=\"bold\">(.*?)</tspan>"),
                                   "<b>$1</b>"));
        const std::regex legend("<text class=\"legend\"[^>]*>(.*?)</text>");
        std::vector<std::string> legends;
        for (std::sregex_iterator m(svg.begin(), svg.end(), legend), end; m != end; ++m)
            legends.push_back(std::regex_replace(
                (*m)[1].str(), std::regex("<tspan font-weight=\"bold\">(.*?)</tspan>"),
                "<b>$1</b>"));
        for (const std::string& want : c.Labels) {
            const std::string head = want.substr(0, 4), text = want.substr(4);
            const std::string name = text.substr(0, text.find("</b>") + 4);
            const bool onFigure = std::find(said.begin(), said.end(), want) != said.end();
            const bool inLegend = std::find(said.begin(), said.end(), head + name) != said.end() &&
                                  std::find(legends.begin(), legends.end(), text) != legends.end();
            EXPECT_TRUE(onFigure || inLegend) << want;
        }
        // The givens framed, as many frames as givens, and named in the legend.
        EXPECT_EQ(Elements(svg, "<rect class=\"given-frame\"").size(),
                  4u); // three and the legend's
        EXPECT_EQ(std::count_if(legends.begin(), legends.end(),
                                [](const std::string& l) { return l.rfind("données : ", 0) == 0; }),
                  1);
    }
}

// A transparent picture reads on a dark slide: every label and the legend on
// a light plate.
TEST(FigureOptions, TransparentPictureHasPlatesBehindItsTexts) {
    TScratchDir dir;
    const TRunResult r = dir.Run({"a=40", "b=50", "C=60", "--svg", "f.svg", "--svg-transparent"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string svg = ReadFile(dir.Path() / "f.svg");
    const std::size_t labels = Elements(svg, "<text class=\"label\"").size();
    const std::vector<std::string> plates = Elements(svg, "<rect class=\"plate\"");
    const std::size_t frames = Elements(svg, "<rect class=\"given-frame\"").size();
    EXPECT_EQ(labels, 6u);
    // The given labels' frames are filled as plates; one plate more, the legend's.
    EXPECT_EQ(plates.size() + frames, labels + 1 + 1);
    for (const std::string& p : plates)
        EXPECT_NE(p.find("fill=\"#ffffff\""), std::string::npos) << p;
    EXPECT_EQ(svg.find("class=\"background\""), std::string::npos);
}

// The worked steps, as kelmar-solve prints them, on cases whose branch they
// must name right.
TEST(FigureOptions, StepsNameTheirBranch) {
    // This local type hides the TCase of RunSolve.h within the test.
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        std::vector<std::string> Present;
        std::vector<std::string> Absent;
    };
    // With a = b = 40 and A = 30, B is 30; its supplement 150 would shrink c to 0, so one triangle
    // remains. With a = 100 and A = 30, cos a · cos A ≈ −0.15, which rules out a root before any
    // discriminant. In the last case the polar triangle turns A = 30, B = 60, b = 50 into sides
    // 150 and 120 and an angle of 130, two sides and an angle again.
    const TCase cases[] = {
        {"equal sides, one triangle",
         {"a=40", "b=40", "A=30"},
         {"une seule solution", "Résultat : c = "},
         {"deux triangles", "Solution 2"}},
        {"an acute a and an obtuse A, or the reverse, with sin a ≤ sin b",
         {"a=100", "b=100", "A=30"},
         {"cos a · cos A < 0 et sin a ≤ sin b : aucune racine positive"},
         {"discriminant"}},
        {"primes after the polar step",
         {"b=50", "A=30", "B=60"},
         {"le cas ambigu", "(a′, b′, A′)", "t = tan(c′/2)"},
         {"(a, b, A)"}},
    };
    TScratchDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args = c.Args;
        args.push_back("--steps");
        // The exit status isn't compared, as the second case has no triangle; only the wording
        // counts.
        const TRunResult r = dir.Run(args);
        for (const std::string& part : c.Present)
            EXPECT_NE(r.Out.find(part), std::string::npos) << part << "\n" << r.Out;
        for (const std::string& part : c.Absent)
            EXPECT_EQ(r.Out.find(part), std::string::npos) << part << "\n" << r.Out;
    }
    // Three angles: one passage to the polar triangle, undone once.
    const std::string s = dir.Run({"A=80", "B=70", "C=90", "--steps"}).Out;
    // Counts occurrences, since a find alone would also pass if a step were printed twice.
    const auto count = [&s](const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("On passe au triangle polaire"), 1u) << s;
    EXPECT_EQ(count("On défait les transformations"), 1u) << s;
    EXPECT_EQ(count("retour du triangle polaire"), 1u) << s;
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
    EXPECT_EQ(
        r.Err,
        "Kelmar: Impossible d'écrire le fichier no-such-folder/f.svg : Fichier introuvable.\n");
    EXPECT_EQ(Blocks(r.Out).size(), 1u);
}

// The SVG file is written whole or not at all, in place of the old one,
// whose mode it keeps; "-" is standard output.
TEST(FigureOptions, SvgFileWholeOrNotAtAll) {
    const std::vector<std::string> triangle = {"a=40", "b=50", "A=30"};
    const auto args = [&](std::vector<std::string> more) {
        more.insert(more.begin(), triangle.begin(), triangle.end());
        return more;
    };
    TScratchDir dir;
    const TRunResult plain = dir.Run(args({"--svg", "plain.svg"}));
    ASSERT_EQ(plain.Status, 0);
    const std::string svg = ReadFile(dir.Path() / "plain.svg");
    ASSERT_GT(svg.size(), 4096u);

    // Regression: a write cut by a file size limit left the old file cut.
    dir.Write("keep.svg", "old\n");
    std::filesystem::permissions(dir.Path() / "keep.svg", std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_write);
    if (std::filesystem::exists("/usr/bin/prlimit")) {
        TRunOptions limited;
        limited.Launcher = {"/usr/bin/prlimit", "--fsize=4096", "--"};
        const TRunResult cut = dir.Run(args({"--svg", "keep.svg"}), limited);
        EXPECT_EQ(cut.Status, 2);
        EXPECT_EQ(cut.Out, plain.Out);
        EXPECT_NE(cut.Err.find("Kelmar: Impossible d'écrire le fichier keep.svg : Erreur E/S 27 : "
                               "fichier trop grand.\n"),
                  std::string::npos)
            << cut.Err;
        EXPECT_EQ(ReadFile(dir.Path() / "keep.svg"), "old\n");
    }
    // Replaced whole, its mode kept, no temporary file left beside it.
    EXPECT_EQ(dir.Run(args({"--svg", "keep.svg"})).Status, 0);
    EXPECT_EQ(ReadFile(dir.Path() / "keep.svg"), svg);
    EXPECT_EQ(std::filesystem::status(dir.Path() / "keep.svg").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Through a symbolic link, the file it names.
    std::filesystem::create_symlink("keep.svg", dir.Path() / "link.svg");
    dir.Write("keep.svg", "old\n");
    EXPECT_EQ(dir.Run(args({"--svg", "link.svg"})).Status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "link.svg"));
    EXPECT_EQ(ReadFile(dir.Path() / "keep.svg"), svg);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();

    // Regression: "-" was a file of that name.
    const TRunResult standard = dir.Run(args({"--svg", "-"}));
    EXPECT_EQ(standard.Status, 0);
    EXPECT_EQ(standard.Out, svg);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "-"));
    const TRunResult mixed = dir.Run(args({"--svg", "-", "--steps"}));
    EXPECT_EQ(mixed.Status, 64);
    EXPECT_TRUE(mixed.Err.starts_with("kelmar-solve : --svg - écrit la figure seule sur la sortie "
                                      "standard : sans --details ni --steps."))
        << mixed.Err;
}

} // namespace
} // namespace kelmar

// The resolution types of the sample configuration examples/Kelmar.cnf,
// each checked on a worked example with a published answer and against an
// independent computation from unit vectors.
#include "tests/cli/RunSolve.h"
#include "tests/figure/SvgReading.h"

#include "restypes/ResolutionType.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kelmar {
namespace {

const std::string PositionType = "Triangle de position";
const std::string GreatCircleType = "Navigation orthodromique";
const std::string CoordinatesType = "Coordonnées horizontales";

// --- Independent spherical geometry: vertices as unit vectors ---------------

using Vec = std::array<long double, 3>;
constexpr long double Pi = 3.14159265358979323846264338327950288L;
constexpr long double Rad = Pi / 180;

Vec Cross(const Vec& u, const Vec& v) {
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}
long double Dot(const Vec& u, const Vec& v) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}
// The angle between two directions, well conditioned everywhere.
long double Between(const Vec& u, const Vec& v) {
    const Vec w = Cross(u, v);
    return std::atan2(std::sqrt(Dot(w, w)), Dot(u, v)) / Rad;
}
// The angle of the triangle at V, between its sides towards U and W.
long double AngleAt(const Vec& V, const Vec& U, const Vec& W) {
    return Between(Cross(V, U), Cross(V, W));
}
Vec FromLatLon(long double lat, long double lon) {
    return {std::cos(lat * Rad) * std::cos(lon * Rad), std::cos(lat * Rad) * std::sin(lon * Rad),
            std::sin(lat * Rad)};
}

// The shortest text that reads back as the same double.
std::string Text(long double x) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(x));
    return std::string(buffer, end);
}

// The long double oracle, rounded for comparison with the printed double.
double Ref(long double x) {
    return static_cast<double>(x);
}

// The position triangle: pole P, zenith Z of latitude phi on the meridian,
// star X at declination delta and hour angle H (west positive).
struct TPositionTriangle {
    long double Altitude, AzimuthFromNorth, Parallactic;
};
TPositionTriangle Position(long double phi, long double delta, long double H) {
    const Vec P{0, 0, 1};
    const Vec Z = FromLatLon(phi, 0);
    const Vec X = FromLatLon(delta, -H);
    return {90 - Between(Z, X), AngleAt(Z, P, X), AngleAt(X, P, Z)};
}

// Meeus, Astronomical Algorithms (2nd ed., 1998), Example 13.b: Venus seen
// from the U.S. Naval Observatory on 1987 April 10 at 19h21m00s UT.
// Published: H = 64.352133°, A = 68.0337° (from the south, westward),
// h = 15.1249°.
constexpr long double Phi = 38 + 55 / 60.0L + 17 / 3600.0L;
constexpr long double Delta = -(6 + 43 / 60.0L + 11.61 / 3600.0L);
constexpr long double HourAngle = 64.352133L;
const char* PhiText = "38°55°17";
const char* DeltaText = "-6°43°11.61";

class ExampleTypes : public testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(KELMAR_EXAMPLE_CONFIG, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ASSERT_FALSE(text.str().empty()) << KELMAR_EXAMPLE_CONFIG;
        dir_.Write("Kelmar.cnf", text.str());
    }

    // Runs one type and returns its single block of fields.
    std::map<char, std::string> Solve(const std::vector<std::string>& args,
                                      const std::string& err = "") {
        const TRunResult r = dir_.Run(args);
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Err, err);
        return Fields(r.Out);
    }

    TScratchDir dir_;
};

TEST_F(ExampleTypes, EveryParagraphReadsWhole) {
    const std::vector<std::string> titles = LoadTypeTitles(KELMAR_EXAMPLE_CONFIG);
    EXPECT_EQ(titles, (std::vector<std::string>{PositionType, GreatCircleType, CoordinatesType}));
    for (const std::string& title : titles) {
        SCOPED_TRACE(title);
        const std::optional<TResolutionType> t = ReadResolutionType(title, KELMAR_EXAMPLE_CONFIG);
        ASSERT_TRUE(t);
        for (const std::string& label : t->Labels)
            EXPECT_FALSE(label.empty());
        EXPECT_EQ(t->SignMode, 1);
        EXPECT_NE(t->InfoText.find("bouton Aide"), std::string::npos); // the example is there
        EXPECT_EQ(t->InfoText.find("\n;"), std::string::npos);         // comments are not shown
        EXPECT_EQ(t->InfoText.find("---"), std::string::npos);
    }
}

TEST_F(ExampleTypes, CoordinatesFromEquatorialToHorizontal) {
    // a zenith distance, b declination, c latitude, A hour angle, B azimuth from the south.
    auto f = Solve({"--type", CoordinatesType, std::string("c=") + PhiText,
                    std::string("b=") + DeltaText, "A=64.352133"});
    EXPECT_NEAR(Number(f['B']), 68.0337, 0.00005);
    EXPECT_NEAR(90 - Number(f['a']), 15.1249, 0.00005);

    const TPositionTriangle t = Position(Phi, Delta, HourAngle);
    EXPECT_NEAR(Number(f['a']), Ref(90 - t.Altitude), 1e-9);
    EXPECT_NEAR(Number(f['B']), Ref(180 - t.AzimuthFromNorth), 1e-9);
    EXPECT_NEAR(Number(f['C']), Ref(t.Parallactic), 1e-9); // west of the meridian: positive
}

TEST_F(ExampleTypes, PositionTriangleSightReduction) {
    // The same observation in the navigator's conventions: azimuth from the
    // north, east positive, so the published 68.0337 from the south westward
    // is −(180 − 68.0337), Zn 248.0337.
    auto f = Solve({"--type", PositionType, std::string("c=") + PhiText,
                    std::string("b=") + DeltaText, "A=64.352133"});
    EXPECT_NEAR(Number(f['a']), 15.1249, 0.00005);
    EXPECT_NEAR(Number(f['B']), -(180 - 68.0337), 0.00005);

    const TPositionTriangle t = Position(Phi, Delta, HourAngle);
    EXPECT_NEAR(Number(f['a']), Ref(t.Altitude), 1e-9);
    EXPECT_NEAR(Number(f['B']), Ref(-t.AzimuthFromNorth), 1e-9);
    EXPECT_NEAR(Number(f['C']), Ref(t.Parallactic), 1e-9);
}

TEST_F(ExampleTypes, PositionTriangleHourAngleFromAltitude) {
    const TPositionTriangle t = Position(Phi, Delta, HourAngle);
    const std::vector<std::string> given{"--type", PositionType, "a=" + Text(t.Altitude),
                                         std::string("b=") + DeltaText,
                                         std::string("c=") + PhiText};
    for (bool west : {true, false}) {
        SCOPED_TRACE(west ? "west" : "east");
        std::vector<std::string> args{"--answer", west ? "yes" : "no"};
        args.insert(args.end(), given.begin(), given.end());
        auto f = Solve(args,
                       std::string("Confirmation: AHL positif ? -> ") + (west ? "oui\n" : "non\n"));
        const double side = west ? 1 : -1;
        EXPECT_NEAR(Number(f['A']), Ref(side * HourAngle), 1e-8);
        EXPECT_NEAR(Number(f['B']), Ref(-side * t.AzimuthFromNorth), 1e-8);
        EXPECT_NEAR(Number(f['C']), Ref(side * t.Parallactic), 1e-8);
    }
}

// Wikipedia, "Great-circle navigation", worked example: Valparaíso
// (33° S, 71.6° W) to Shanghai (31.4° N, 121.8° E). Published:
// λ12 = −166.6°, α1 = −94.41°, α2 = −78.42°, σ12 = 168.56°.
TEST_F(ExampleTypes, GreatCircleCourseAndDistance) {
    auto f = Solve({"--type", GreatCircleType, "c=-33", "b=31.4", "A=-166.6"});
    EXPECT_NEAR(Number(f['a']), 168.56, 0.005);
    EXPECT_NEAR(Number(f['B']), -94.41, 0.005);
    EXPECT_NEAR(Number(f['C']), -78.42, 0.005);

    const Vec P{0, 0, 1};
    const Vec D = FromLatLon(-33, -71.6);
    const Vec Q = FromLatLon(31.4, 121.8);
    EXPECT_NEAR(Number(f['a']), Ref(Between(D, Q)), 1e-9);
    EXPECT_NEAR(Number(f['B']), Ref(-AngleAt(D, P, Q)), 1e-9);
    // The course on arrival points away from D: the supplement of the angle at Q.
    EXPECT_NEAR(Number(f['C']), Ref(-(180 - AngleAt(Q, P, D))), 1e-9);
}

TEST_F(ExampleTypes, GreatCircleArrivalFromCourseAndDistance) {
    const Vec P{0, 0, 1};
    const Vec D = FromLatLon(-33, -71.6);
    const Vec Q = FromLatLon(31.4, 121.8);
    auto f = Solve({"--type", GreatCircleType, "c=-33", "a=" + Text(Between(D, Q)),
                    "B=" + Text(-AngleAt(D, P, Q))});
    EXPECT_NEAR(Number(f['b']), 31.4, 1e-9);
    EXPECT_NEAR(Number(f['A']), -166.6, 1e-9);
    EXPECT_NEAR(Number(f['C']), -78.42, 0.005);
}

// Every sign line of the file with each letter turned (R for S, S for R).
std::string SwappedSigns(const std::string& config) {
    std::istringstream in(config);
    std::string out, line;
    int lineInParagraph = 0;
    while (std::getline(in, line)) {
        ++lineInParagraph;
        if (lineInParagraph == 4)
            for (char& ch : line)
                ch = ch == 'R' ? 'S' : ch == 'S' ? 'R' : ch;
        if (line == "---" || line == "---\r") lineInParagraph = 0;
        out += line + "\n";
    }
    return out;
}

// Seen from outside the sphere, +1 when A, B, C run counterclockwise.
int Turn(const std::string& svg) {
    const auto v = figure::test::SvgVertices(svg);
    EXPECT_EQ(v.size(), 3u);
    if (v.size() != 3) return 0;
    const auto at = [&v](char name) {
        const auto& x = v.at({1, name}).Xyz;
        return Vec{x[0], x[1], x[2]};
    };
    return Dot(at('A'), Cross(at('B'), at('C'))) > 0 ? 1 : -1;
}

// The sign letters orient the figure: a positive angle of letter R turns
// counterclockwise seen from outside, one of letter S clockwise; with vertex
// A the pole, counterclockwise is eastward. Turning every letter of a sign
// line mirrors the figure and changes no value shown.
TEST_F(ExampleTypes, SignLettersOrientTheFigureAndChangeNoValue) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        int Turn;
    };
    const std::vector<TCase> cases = {
        // Paris to New York, westward: the arrival west of the departure.
        {"route west", {"--type", GreatCircleType, "c=48.85", "b=40.71", "A=-76.36"}, -1},
        {"route east", {"--type", GreatCircleType, "c=48.85", "b=40.71", "A=76.36"}, 1},
        {"route from its course", {"--type", GreatCircleType, "c=48.85", "a=52.5", "B=-68.2"}, -1},
        // A positive hour angle (west) puts the star west of the meridian.
        {"star west", {"--type", PositionType, "c=45", "b=20", "A=30"}, -1},
        {"star east", {"--type", PositionType, "c=45", "b=20", "A=-30"}, 1},
        {"star west by its azimuth", {"--type", PositionType, "c=45", "b=20", "B=-120"}, -1},
        {"star west, astronomers' terms", {"--type", CoordinatesType, "c=45", "b=20", "A=30"}, -1},
        {"star east, three sides",
         {"--type", CoordinatesType, "c=45", "b=20", "a=60", "--answer", "non"},
         1},
    };
    std::ifstream in(KELMAR_EXAMPLE_CONFIG, std::ios::binary);
    std::ostringstream config;
    config << in.rdbuf();
    TScratchDir swapped;
    swapped.Write("Kelmar.cnf", SwappedSigns(config.str()));
    ASSERT_NE(SwappedSigns(config.str()), config.str());
    const auto svgOf = [](const TScratchDir& d) {
        std::ifstream f(d.Path() / "f.svg", std::ios::binary);
        std::ostringstream text;
        text << f.rdbuf();
        return text.str();
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args = c.Args;
        args.insert(args.end(), {"--svg", "f.svg"});
        const TRunResult mine = dir_.Run(args), turned = swapped.Run(args);
        ASSERT_EQ(mine.Status, 0) << mine.Err;
        EXPECT_EQ(turned.Out, mine.Out);
        const std::string svg = svgOf(dir_);
        EXPECT_EQ(Turn(svg), c.Turn);
        EXPECT_EQ(Turn(svgOf(swapped)), -c.Turn);
        // Drawn north up, the pole A above B and C: counterclockwise, east,
        // is then to the right.
        const auto v = figure::test::SvgVertices(svg);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_LT(v.at({1, 'A'}).Cy, std::min(v.at({1, 'B'}).Cy, v.at({1, 'C'}).Cy));
        EXPECT_EQ(v.at({1, 'C'}).Cx > v.at({1, 'B'}).Cx, c.Turn > 0);
    }
}

// The steps start from what was typed and end at what the fields show, in
// the type's names, with the complement and sign rules written out.
TEST_F(ExampleTypes, StepsInTheTypesTerms) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        std::vector<std::string> Expected;
    };
    const std::vector<TCase> cases = {
        {"Paris to New York",
         {"--type", GreatCircleType, "φD=48.85", "φA=40.71", "g=-76.36"},
         {"Données : φA = 40.71° donne b = 90° − φA = 49.29°, φD = 48.85° donne c = 90° − φD = "
          "41.15°, g = -76.36° donne A = −g = 76.36°.",
          "Résultat : a = 52.5007762327206°, B = 68.2032613210009°, C = 53.7099197925083°.",
          "  a = 52.5007762327206° donne Dist. = 52.5007762327206°\n",
          "  B = 68.2032613210009° donne Ri = −B = -68.2032613210009°\n",
          "  C = 53.7099197925083° donne Rf = −(180° − 53.7099197925083°) = "
          "-126.290080207492°\n"}},
        {"sight reduction",
         {"--type", PositionType, std::string("c=") + PhiText, std::string("b=") + DeltaText,
          "A=64.352133"},
         {"δ = -6°43°11.61 donne b = 90° − δ = 96.7198916666667°",
          "AHL = 64.352133° donne A = 64.352133°",
          "  a = 74.8751259908717° donne h = 90° − 74.8751259908717° = 15.1248740091283°\n",
          "  B = 111.966306247865° donne Z = −B = -111.966306247865°\n"}},
        {"azimuth from the south, typed",
         {"--type", CoordinatesType, "c=45", "b=20", "B=-150"},
         {"Az = -150° donne B = 180° + Az = 30°"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args = c.Args;
        args.push_back("--steps");
        const TRunResult r = dir_.Run(args);
        ASSERT_EQ(r.Status, 0) << r.Err;
        for (const std::string& part : c.Expected)
            EXPECT_NE(r.Out.find(part), std::string::npos) << part << "\n" << r.Out;
    }
}

} // namespace
} // namespace kelmar

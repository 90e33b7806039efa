// The derived quantities from the sides, against vector formulas on
// triangles built from unit vectors: small, nearly flat, large.
#include "figure/Derived.h"
#include "tests/figure/TriangleCases.h"

#include <gtest/gtest.h>

namespace kelmar::figure {
namespace {

using namespace test;

TLVec Point(Ld latitude, Ld longitude) {
    const Ld la = latitude * DegToRad, lo = longitude * DegToRad;
    return {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
}

struct TVectorCase {
    const char* Name;
    TLVec A, B, C;
    double Relative; // tolerance on each quantity, relative
};

// The same quantities by vectors, independently of the sides:
//   excess: tan(E/2) = |A · (B × C)| / (1 + A·B + B·C + C·A), the triple
//     product from differences so that small triangles keep their digits;
//   circumradius: the circle through A, B, C is cut from the sphere by the
//     plane through them; sin R is the radius of the chord triangle's
//     circle, |AB| · |BC| · |CA| / (2 |AB × AC|), cos R the distance of
//     that plane from the centre;
//   inradius: the incentre I is the direction of sin a·A + sin b·B + sin c·C,
//     sin r its height (I − B) · n over the great circle BC of unit normal n.
// Every cross product is taken of differences, so that small triangles keep
// their digits.
struct TVectorQuantities {
    Ld Excess, Circumradius, Inradius;
};

TVectorQuantities ByVectors(const TVectorCase& c) {
    const TLVec ab = Minus(c.B, c.A), ac = Minus(c.C, c.A), bc = Minus(c.C, c.B);
    const TLVec normal = LCross(ab, ac);
    const Ld triple = std::fabs(LDot(c.A, normal));
    const Ld denominator = 1 + LDot(c.A, c.B) + LDot(c.B, c.C) + LDot(c.C, c.A);
    TVectorQuantities q{};
    q.Excess = ToDegrees(2 * std::atan2(triple, denominator));
    const Ld sinR = LNorm(ab) * LNorm(ac) * LNorm(bc) / (2 * LNorm(normal));
    const Ld cosR = std::fabs(LDot(LUnit(normal), c.A));
    q.Circumradius = ToDegrees(std::atan2(sinR, cosR));
    const Ld sa = LNorm(LCross(c.B, bc)), sb = LNorm(LCross(c.A, ac)), sc = LNorm(LCross(c.A, ab));
    const TLVec incentre =
        LUnit({sa * c.A[0] + sb * c.B[0] + sc * c.C[0], sa * c.A[1] + sb * c.B[1] + sc * c.C[1],
               sa * c.A[2] + sb * c.B[2] + sc * c.C[2]});
    const TLVec n = LUnit(LCross(c.B, bc));
    q.Inradius = ToDegrees(std::asin(std::fabs(LDot(Minus(incentre, c.B), n))));
    return q;
}

void ExpectRelative(double actual, Ld expected, double relative, const char* what) {
    EXPECT_NEAR(actual, static_cast<double>(expected),
                relative * std::fabs(static_cast<double>(expected)))
        << what;
}

TEST(Derived, AgreeWithVectorFormulas) {
    const std::vector<TVectorCase> cases = {
        {"moderate", Point(10, 0), Point(50, 40), Point(-20, 70), 1e-12},
        {"octant", Point(0, 0), Point(0, 90), Point(90, 0), 1e-12},
        {"large, near a hemisphere", Point(-5, 0), Point(-5, 120), Point(-5, 240), 1e-11},
        {"small, sides about 0.001°", Point(45, 10), Point(45.001, 10), Point(45, 10.0012), 1e-9},
        {"tiny, sides about 1e-6°", Point(-30, 5), Point(-30 + 1e-6L, 5), Point(-30, 5 + 2e-6L),
         1e-6},
        // C 0.01° off the great circle through A and B (the equator).
        {"nearly flat", Point(0, 0), Point(0, 100), Point(0.01L, 40), 1e-7},
    };
    for (const TVectorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSolution e{};
        e[0] = static_cast<double>(ArcDeg(c.B, c.C));
        e[1] = static_cast<double>(ArcDeg(c.C, c.A));
        e[2] = static_cast<double>(ArcDeg(c.A, c.B));
        const TDerived d = Derive(e);
        const TVectorQuantities q = ByVectors(c);
        ExpectRelative(d.Excess, q.Excess, c.Relative, "excess");
        ExpectRelative(d.Area, q.Excess * DegToRad, c.Relative, "area");
        ExpectRelative(d.EarthArea, q.Excess * DegToRad * EarthRadiusKm * EarthRadiusKm, c.Relative,
                       "Earth area");
        ExpectRelative(d.Circumradius, q.Circumradius, c.Relative, "circumradius");
        ExpectRelative(d.Inradius, q.Inradius, c.Relative, "inradius");
        ExpectRelative(d.Perimeter, static_cast<Ld>(e[0]) + e[1] + e[2], 1e-15, "perimeter");
    }
}

TEST(Derived, OctantAndDistances) {
    const TSolution octant = {90, 90, 90, 90, 90, 90};
    const TDerived d = Derive(octant);
    EXPECT_NEAR(d.Excess, 90, 1e-12);
    EXPECT_NEAR(d.Area, std::acos(-1.0) / 2, 1e-15);
    EXPECT_NEAR(d.Circumradius, static_cast<double>(ToDegrees(std::atan(std::sqrt(2.0L)))), 1e-12);
    EXPECT_NEAR(d.Inradius, static_cast<double>(ToDegrees(std::atan(1 / std::sqrt(2.0L)))), 1e-12);
    // One degree is 60 nautical miles and 2π·6371.0088 / 360 km.
    const TDerived one = Derive({1, 0.5, 0.75, 0, 0, 0});
    EXPECT_DOUBLE_EQ(one.SideNm[0], 60);
    EXPECT_DOUBLE_EQ(one.SideNm[1], 30);
    EXPECT_NEAR(one.SideKm[0], 111.1950802335329, 1e-11);
}

TEST(Derived, DetailLinesNameEachQuantity) {
    const std::vector<TDetailLine> lines = DetailLines({90, 90, 90, 90, 90, 90});
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], (TDetailLine{"excès sphérique", "90"}));
    EXPECT_EQ(lines[1].first, "aire");
    EXPECT_EQ(lines[3], (TDetailLine{"périmètre", "270"}));
    EXPECT_EQ(lines[4].first, "rayon circonscrit");
    EXPECT_EQ(lines[5].first, "rayon inscrit");
    EXPECT_EQ(lines[7], (TDetailLine{"côté a (milles marins)", "5400"}));
    // An undetermined side leaves the area and the radii unknown, not the
    // determined sides' lengths.
    const std::vector<TDetailLine> free = DetailLines({90, 90, 270, 90, 90, 270});
    EXPECT_EQ(free[0].second, "indéterminé");
    EXPECT_EQ(free[7].second, "5400");
    EXPECT_EQ(free[11].second, "indéterminé");
}

} // namespace
} // namespace kelmar::figure

// The figure's vertices make the triangle that was solved: in every case,
// arcs between vertices are the sides and angles between great circles at
// the vertices are the angles.
#include "figure/Vertices.h"
#include "solver/Scripts.h"
#include "tests/figure/TriangleCases.h"

#include <gtest/gtest.h>

#include <limits>

namespace kelmar::figure {
namespace {

using namespace test;

constexpr Ld Tolerance = 1e-9; // degrees

void ExpectTriangle(const TTriangle& t, int orientation = 1) {
    std::array<TLVec, 3> v;
    for (std::size_t k = 0; k < 3; ++k) {
        v[k] = Long(t.Vertex[k]);
        EXPECT_NEAR(static_cast<double>(LNorm(v[k])), 1, 1e-15);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const TLVec& p = v[(k + 1) % 3];
        const TLVec& q = v[(k + 2) % 3];
        EXPECT_NEAR(static_cast<double>(ArcDeg(p, q)), t.Elements[k], Tolerance) << "side " << k;
        EXPECT_NEAR(static_cast<double>(CornerDeg(v[k], p, q)), t.Elements[k + 3], Tolerance)
            << "angle " << k;
    }
    // A, B, C counterclockwise seen from outside (orientation +1), or clockwise.
    EXPECT_GT(orientation * LDot(v[0], LCross(v[1], v[2])), 0);
}

TEST(Geometry, EveryMaskGivesTheSolvedTriangle) {
    const std::array<TElementTable, 4> references = {FromSas(60, 50, 70), FromSas(120, 100, 130),
                                                     FromSas(30, 140, 20), FromSas(2, 3, 100)};
    // Each orientation: A, B, C counterclockwise seen from outside (+1), or
    // the mirror image (−1, the signed angles' SignMode −1).
    for (const int orientation : {1, -1})
        for (const TElementTable& full : references)
            for (const int mask : ThreeElementMasks) {
                SCOPED_TRACE("mask " + std::to_string(mask) +
                             ", c = " + std::to_string(full[2].Value) + ", turn " +
                             std::to_string(orientation));
                const TFigure f = BuildFigure(SolveCase(mask, GivensOf(full, mask)), orientation);
                ASSERT_TRUE(f.Message.empty()) << f.Message;
                ASSERT_GE(f.Count, 1);
                bool foundReference = false;
                for (int s = 0; s < f.Count; ++s) {
                    const TTriangle& t = f.Triangle[static_cast<std::size_t>(s)];
                    ExpectTriangle(t, orientation);
                    foundReference =
                        foundReference || std::fabs(t.Elements[2] - full[2].Value) < 1e-6;
                }
                EXPECT_TRUE(foundReference);
            }
}

TEST(Geometry, AmbiguousTrianglesShareTheGivenSideAndAngle) {
    // a = 40, b = 50, A = 30 and the same data through the polar triangle
    // (a, A, B given as 180 − those values' images: mask 25).
    struct TCase {
        const char* Name;
        int Mask;
        TElementTable Givens;
        int SharedA, SharedB; // the two vertices both triangles share
    };
    TElementTable sides{}, angles{};
    sides[0].Value = 40, sides[1].Value = 50, sides[3].Value = 30;
    angles[3].Value = 140, angles[4].Value = 130, angles[0].Value = 150;
    for (const TCase& c : {TCase{"a b A", 11, sides, 0, 2}, TCase{"a A B", 25, angles, 1, 2}}) {
        SCOPED_TRACE(c.Name);
        const TFigure f = BuildFigure(SolveCase(c.Mask, c.Givens));
        ASSERT_EQ(f.Count, 2);
        ExpectTriangle(f.Triangle[0]);
        ExpectTriangle(f.Triangle[1]);
        for (const int shared : {c.SharedA, c.SharedB})
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_NEAR(f.Triangle[0].Vertex[static_cast<std::size_t>(shared)][i],
                            f.Triangle[1].Vertex[static_cast<std::size_t>(shared)][i], 1e-12);
    }
}

TEST(Geometry, UndeterminedVertexOnItsGreatCircle) {
    // a = b = A = 90: C is the pole of side c, B can be anywhere on it.
    TElementTable g{};
    g[0].Value = 90, g[1].Value = 90, g[3].Value = 90;
    const TFigure f = BuildFigure(SolveCase(11, g));
    ASSERT_EQ(f.Count, 1);
    EXPECT_EQ(f.Free, 1);
    ExpectTriangle(f.Triangle[0]);
    for (std::size_t k : {0u, 1u})
        EXPECT_NEAR(Dot(f.FreePole, f.Triangle[0].Vertex[k]), 0, 1e-15);
    EXPECT_NEAR(Dot(f.FreePole, f.Triangle[0].Vertex[2]), 1, 1e-15);
}

TEST(Geometry, NoTriangleCarriesTheMessage) {
    TElementTable g{};
    g[0].Value = 10, g[1].Value = 20, g[2].Value = 40;
    EXPECT_EQ(BuildFigure(SolveCase(7, g)).Message, "Pas de solution");
    EXPECT_EQ(BuildFigure(SolveCase(3, g)).Message, "Il faut 3 paramètres");
    g[0].Value = std::numeric_limits<double>::quiet_NaN(); // no entry gives it: the solver faults
    const TFigure fault = BuildFigure(SolveCase(7, g));
    EXPECT_EQ(fault.Message, "Opération en virgule flottante incorrecte.");
    EXPECT_EQ(fault.Count, 0);
}

// Fault: magnification stopped at 200 times, a triangle of sides 0.001°
// was one dot.
TEST(Geometry, SmallTriangleIsMagnifiedAsFarAsNeeded) {
    for (const double side : {0.5, 1e-3, 1e-6}) {
        SCOPED_TRACE(side);
        const TFigure small =
            BuildFigure(SolveCase(35, GivensOf(FromSas(side, 1.4 * side, 60), 35)));
        // Its given sides a and b, each to a millionth of itself (the
        // vertices are placed from the givens).
        const TTriangle& t = small.Triangle[0];
        for (std::size_t k = 0; k < 2; ++k)
            EXPECT_NEAR(static_cast<double>(
                            ArcDeg(Long(t.Vertex[(k + 1) % 3]), Long(t.Vertex[(k + 2) % 3]))),
                        t.Elements[k], t.Elements[k] * 1e-6);
        EXPECT_GT(small.Zoom, 0.3 / (side * DegToRad));
        double extent = 0;
        for (const TVec3& v : t.Vertex)
            extent = std::max(extent, small.Zoom * std::hypot(v[0], v[1]));
        EXPECT_LE(extent, MagnifiedExtent + 1e-9);
        EXPECT_GT(extent, MagnifiedExtent / 2);
    }
    EXPECT_EQ(BuildFigure(SolveCase(35, GivensOf(FromSas(60, 50, 70), 35))).Zoom, 1);
}

TEST(Geometry, HomeViewShowsTheWholeTriangle) {
    // A long thin triangle: seen from its vertex mean its far corner would
    // be behind the sphere.
    const TFigure f = BuildFigure(SolveCase(35, GivensOf(FromSas(170, 172, 6), 35)));
    ASSERT_EQ(f.Count, 1);
    for (const TVec3& v : f.Triangle[0].Vertex)
        EXPECT_GT(v[2], 0);
}

} // namespace
} // namespace kelmar::figure

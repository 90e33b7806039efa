#include "solver/BaseSolvers.h"

#include "solver/Checked.h"

#include <cmath>

namespace kelmar {

using namespace checked;

namespace {

// π/2 as a double (1.5707963267948966): IsNear's reference for right arcs.
constexpr double RightAngle_r = static_cast<double>(Pi / 2);

// How close to zero d = cos a + cos b must be for Solve5 to treat the sides as
// supplementary. The tan(c/2) roots (R ± Q) / 1 carry R and Q ~ 1/d rounded
// to doubles, so the root that vanishes with d loses about ε/|d| rad; the
// supplementary formula ignores d and errs by about |d|. The two balance at
// |d| ≈ √ε ≈ 1.5e-8. Sides typed as an exact supplementary pair (60 and 120,
// 40.5 and 139.5) give |d| of a few 1e-17 from the rounding of a_r and b_r.
constexpr Ld SupplementaryTolerance = 1.4901161193847656e-8L; // 2^-26

void StoreBoth(TElement& e, double value_r) {
    e.Value = ToDeg(value_r);
    e.Alt = e.Value;
}

void StorePair(TElement& e, double first_r, double second_r) {
    e.Value = ToDeg(first_r);
    e.Alt = ToDeg(second_r);
}

// A side in radians with its cosine and sine, each computed once.
struct TArc {
    double r;
    Ld cos, sin;
};

TArc Arc(double r) {
    return {r, Cos(r), Sin(r)};
}

// The cosine rule solved for the angle opposite side x:
// cos X = (cos x − cos y · cos z) / sin y / sin z, two separate divisions.
double AngleOpposite(const TArc& x, const TArc& y, const TArc& z) {
    return ArcCos(Div(Div(x.cos - y.cos * z.cos, y.sin), z.sin));
}

} // namespace

int Solve1(TElementTable& t) {
    const double a_r = ToRad(t[0].Value);
    const double b_r = ToRad(t[1].Value);
    const double c_r = ToRad(t[2].Value);

    const double s = StoreDouble((static_cast<Ld>(a_r) + b_r + c_r) / 2);
    if (!(Pi > s)) return HalfPerimeterTooLong;
    if (a_r >= s || b_r >= s || c_r >= s) return SideTooLong;

    const TArc a = Arc(a_r), b = Arc(b_r), c = Arc(c_r);
    const double A_r = AngleOpposite(a, b, c);
    const double B_r = AngleOpposite(b, c, a);
    const double C_r = AngleOpposite(c, a, b);
    StoreBoth(t[3], A_r);
    StoreBoth(t[4], B_r);
    StoreBoth(t[5], C_r);
    return Solved;
}

int Solve3(TElementTable& t) {
    const TArc a = Arc(ToRad(t[0].Value));
    const TArc b = Arc(ToRad(t[1].Value));
    const double C_r = ToRad(t[5].Value);

    // The side cosine rule for the side opposite the included angle.
    const TArc c = Arc(ArcCos(a.cos * b.cos + a.sin * b.sin * Cos(C_r)));
    const double A_r = AngleOpposite(a, b, c);
    const double B_r = AngleOpposite(b, c, a);
    StoreBoth(t[2], c.r);
    StoreBoth(t[3], A_r);
    StoreBoth(t[4], B_r);
    return Solved;
}

int Solve5(TElementTable& t) {
    const double a_r = ToRad(t[0].Value);
    const double b_r = ToRad(t[1].Value);
    const double A_r = ToRad(t[3].Value);

    // Both given sides quadrants: C is the pole of side c, so B is right and
    // c equals C without being fixed by the data.
    if (IsNear(a_r, RightAngle_r) && IsNear(b_r, RightAngle_r)) {
        if (!IsNear(A_r, RightAngle_r)) return NoAmbiguousSolution;
        const double threeQuarters_r = static_cast<double>(3 * Pi / 2);
        StoreBoth(t[2], threeQuarters_r);
        StoreBoth(t[4], RightAngle_r);
        StoreBoth(t[5], threeQuarters_r);
        return Solved;
    }

    const TArc a = Arc(a_r), b = Arc(b_r);

    // Right angle at A: Napier's rule cos a = cos b · cos c.
    if (IsNear(A_r, RightAngle_r)) {
        if (std::fabs(a.cos) >= std::fabs(b.cos)) return NoAmbiguousSolution;
        const TArc c = Arc(ArcCos(Div(a.cos, b.cos)));
        const double B_r = AngleOpposite(b, c, a);
        const double C_r = AngleOpposite(c, a, b);
        StoreBoth(t[2], c.r);
        StoreBoth(t[4], B_r);
        StoreBoth(t[5], C_r);
        return Solved;
    }

    const Ld cos_A = Cos(A_r), sin_A = Sin(A_r);
    if (a.cos * cos_A < 0 && a.sin <= b.sin) return NoAmbiguousSolution;
    if (a.sin < b.sin * sin_A) return NoAmbiguousSolution;

    bool single = true;
    double c1_r = 0, c2_r = 0;
    const Ld d = a.cos + b.cos;
    if (std::fabs(d) <= SupplementaryTolerance) {
        // a + b = 180°: the tan(c/2) quadratic degenerates to a linear
        // equation, tan(c/2) = 1 / (tan a · cos A). A negative root is no
        // triangle (tan a · cos A < 0, the data the first test above lets
        // through on the last bits of sin a and sin b).
        const Ld root = Div(Div(1, Tan(a_r)), cos_A);
        if (!(root > 0)) return NoAmbiguousSolution;
        c1_r = StoreDouble(2 * std::atan(root));
    } else {
        // The cosine rule written in tan(c/2): (R ± Q) are its two roots.
        const double Q =
            StoreDouble(std::fabs(Div(Sqrt(a.sin * a.sin - b.sin * b.sin * sin_A * sin_A), d)));
        const double R = StoreDouble(Div(b.sin * cos_A, d));
        c1_r = StoreDouble(2 * std::atan(static_cast<Ld>(R) + Q));
        if (a.sin < b.sin) {
            single = false;
            c2_r = StoreDouble(2 * std::atan(static_cast<Ld>(R) - Q));
        }
    }

    const TArc c1 = Arc(c1_r);
    const double B1_r = AngleOpposite(b, c1, a);
    const double C1_r = AngleOpposite(c1, a, b);
    double B2_r = B1_r, C2_r = C1_r;
    if (single) {
        c2_r = c1_r;
    } else {
        const TArc c2 = Arc(c2_r);
        B2_r = AngleOpposite(b, c2, a);
        C2_r = AngleOpposite(c2, a, b);
    }
    StorePair(t[2], c1_r, c2_r);
    StorePair(t[4], B1_r, B2_r);
    StorePair(t[5], C1_r, C2_r);
    return Solved;
}

} // namespace kelmar

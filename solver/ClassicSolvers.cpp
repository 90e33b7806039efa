#include "solver/ClassicSolvers.h"

#include "solver/BaseSolvers.h"
#include "solver/Checked.h"

#include <cmath>

namespace kelmar::classic {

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

// Below this |d| the roots lose more than a unit of the fifteenth printed
// digit (ε/|d| ≈ 1.1e-13 rad at 2^-10, against 1e-13° for a side of 50°), so
// the result is left to the exact formulas, which do not divide by d.
constexpr Ld NearSupplementary = 9.765625e-4L; // 2^-10

// Near the double root the roots move by the error of the data divided by
// √D / sin a. The polar triangle taken in doubles moves a given angle of a
// few degrees by up to 1.4e-14°, a few units in its last place (B = 5.627°
// with b = 6.389°, A = 61.776°: roots 0.0057° apart, a off by 1.5e-9°), and
// sin²b rounds to 1 within 1e-8° of 90°. Below this relative discriminant
// (√D / sin a < 1e-3) the exact formulas take over; above it, RunScript
// weighs the actual rounding of the givens against the roots' sensitivity
// (Scripts.cpp), which the supplements of small given angles can still beat.
constexpr Ld NearDoubleRoot = 9.5367431640625e-7L; // 2^-20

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
double AngleOpposite(const TArc& x, const TArc& y, const TArc& z, long double& cosine) {
    cosine = Div(Div(x.cos - y.cos * z.cos, y.sin), z.sin);
    return ArcCos(cosine);
}

} // namespace

int Solve1(TElementTable& t, TSolverTrace& trace) {
    const double a_r = ToRad(t[0].Value);
    const double b_r = ToRad(t[1].Value);
    const double c_r = ToRad(t[2].Value);

    const double s = StoreDouble((static_cast<Ld>(a_r) + b_r + c_r) / 2);
    trace.HalfPerimeter = s / DegToRad;
    trace.Branch = TBranch::HalfPerimeterTooLong;
    if (!(Pi > s)) return HalfPerimeterTooLong;
    trace.Branch = TBranch::SideTooLong;
    if (a_r >= s || b_r >= s || c_r >= s) return SideTooLong;

    trace.Branch = TBranch::ThreeSides;
    const TArc a = Arc(a_r), b = Arc(b_r), c = Arc(c_r);
    const double A_r = AngleOpposite(a, b, c, trace.Cosine[0]);
    const double B_r = AngleOpposite(b, c, a, trace.Cosine[1]);
    const double C_r = AngleOpposite(c, a, b, trace.Cosine[2]);
    StoreBoth(t[3], A_r);
    StoreBoth(t[4], B_r);
    StoreBoth(t[5], C_r);
    return Solved;
}

int Solve3(TElementTable& t, TSolverTrace& trace) {
    const TArc a = Arc(ToRad(t[0].Value));
    const TArc b = Arc(ToRad(t[1].Value));
    const double C_r = ToRad(t[5].Value);

    // The side cosine rule for the side opposite the included angle.
    trace.Branch = TBranch::Included;
    trace.Cosine[0] = a.cos * b.cos + a.sin * b.sin * Cos(C_r);
    const TArc c = Arc(ArcCos(trace.Cosine[0]));
    const double A_r = AngleOpposite(a, b, c, trace.Cosine[1]);
    const double B_r = AngleOpposite(b, c, a, trace.Cosine[2]);
    StoreBoth(t[2], c.r);
    StoreBoth(t[3], A_r);
    StoreBoth(t[4], B_r);
    return Solved;
}

int Solve5(TElementTable& t, TSolverTrace& trace) {
    const double a_r = ToRad(t[0].Value);
    const double b_r = ToRad(t[1].Value);
    const double A_r = ToRad(t[3].Value);

    // Both given sides quadrants: C is the pole of side c, so B is right and
    // c equals C without being fixed by the data.
    if (IsNear(a_r, RightAngle_r) && IsNear(b_r, RightAngle_r)) {
        if (a_r != RightAngle_r || b_r != RightAngle_r) trace.Distrust = TDistrust::NearRight;
        if (!IsNear(A_r, RightAngle_r)) {
            trace.Branch = TBranch::BothQuadrantsNoSolution;
            return NoAmbiguousSolution;
        }
        if (A_r != RightAngle_r) trace.Distrust = TDistrust::NearRight;
        trace.Branch = TBranch::BothQuadrantsUndetermined;
        const double threeQuarters_r = static_cast<double>(3 * Pi / 2);
        StoreBoth(t[2], threeQuarters_r);
        StoreBoth(t[4], RightAngle_r);
        StoreBoth(t[5], threeQuarters_r);
        return Solved;
    }

    const TArc a = Arc(a_r), b = Arc(b_r);

    // Right angle at A: Napier's rule cos a = cos b · cos c.
    if (IsNear(A_r, RightAngle_r)) {
        if (A_r != RightAngle_r) trace.Distrust = TDistrust::NearRight;
        trace.Branch = TBranch::RightAngleNoSolution;
        if (std::fabs(a.cos) >= std::fabs(b.cos)) return NoAmbiguousSolution;
        trace.Branch = TBranch::RightAngle;
        trace.Cosine[0] = Div(a.cos, b.cos);
        const TArc c = Arc(ArcCos(trace.Cosine[0]));
        const double B_r = AngleOpposite(b, c, a, trace.Cosine[1]);
        const double C_r = AngleOpposite(c, a, b, trace.Cosine[2]);
        StoreBoth(t[2], c.r);
        StoreBoth(t[4], B_r);
        StoreBoth(t[5], C_r);
        return Solved;
    }

    const Ld cos_A = Cos(A_r), sin_A = Sin(A_r);
    trace.AmbiguousSin[0] = a.sin, trace.AmbiguousSin[1] = b.sin, trace.AmbiguousSin[2] = sin_A;
    trace.AmbiguousCos[0] = a.cos, trace.AmbiguousCos[1] = b.cos, trace.AmbiguousCos[2] = cos_A;
    trace.Branch = TBranch::NoPositiveRoot;
    if (a.cos * cos_A < 0 && a.sin <= b.sin) return NoAmbiguousSolution;
    trace.Discriminant = a.sin * a.sin - b.sin * b.sin * sin_A * sin_A;
    trace.Branch = TBranch::NegativeDiscriminant;
    if (a.sin < b.sin * sin_A) return NoAmbiguousSolution;
    if (trace.Discriminant < NearDoubleRoot * a.sin * a.sin)
        trace.Distrust = TDistrust::NearDoubleRoot;

    bool single = true;
    double c1_r = 0, c2_r = 0;
    const Ld d = a.cos + b.cos;
    if (std::fabs(d) < NearSupplementary) trace.Distrust = TDistrust::NearSupplementary;
    if (std::fabs(d) <= SupplementaryTolerance) {
        // a + b = 180°: the tan(c/2) quadratic degenerates to a linear
        // equation, tan(c/2) = 1 / (tan a · cos A). A negative root is no
        // triangle (tan a · cos A < 0, the data the first test above lets
        // through on the last bits of sin a and sin b).
        const Ld root = Div(Div(1, Tan(a_r)), cos_A);
        trace.RootR = root;
        trace.Branch = TBranch::SupplementaryNegative;
        if (!(root > 0)) return NoAmbiguousSolution;
        trace.Branch = TBranch::Supplementary;
        c1_r = StoreDouble(2 * std::atan(root));
    } else {
        // The cosine rule written in tan(c/2): (R ± Q) are its two roots.
        const double Q = StoreDouble(std::fabs(Div(Sqrt(trace.Discriminant), d)));
        const double R = StoreDouble(Div(b.sin * cos_A, d));
        trace.RootR = R;
        trace.RootQ = Q;
        trace.Branch = TBranch::OtherRootNegative;
        c1_r = StoreDouble(2 * std::atan(static_cast<Ld>(R) + Q));
        if (a.sin < b.sin) {
            single = false;
            trace.Branch = TBranch::TwoRoots;
            c2_r = StoreDouble(2 * std::atan(static_cast<Ld>(R) - Q));
        }
    }

    const TArc c1 = Arc(c1_r);
    long double unused = 0;
    const double B1_r = AngleOpposite(b, c1, a, trace.Cosine[1]);
    const double C1_r = AngleOpposite(c1, a, b, trace.Cosine[2]);
    double B2_r = B1_r, C2_r = C1_r;
    if (single) {
        c2_r = c1_r;
    } else {
        const TArc c2 = Arc(c2_r);
        B2_r = AngleOpposite(b, c2, a, unused);
        C2_r = AngleOpposite(c2, a, b, unused);
    }
    StorePair(t[2], c1_r, c2_r);
    StorePair(t[4], B1_r, B2_r);
    StorePair(t[5], C1_r, C2_r);
    return Solved;
}

} // namespace kelmar::classic

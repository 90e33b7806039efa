#include "solver/ExactSolvers.h"

#include "solver/ArithmeticFault.h"
#include "solver/BaseSolvers.h"
#include "solver/ScriptLetters.h"

#include <cmath>
#include <utility>

namespace kelmar::exact {

namespace {

std::size_t At(int k) {
    return static_cast<std::size_t>(k);
}

TDegSum Of(const TArc& e) {
    return e.Mirrored ? Sum(HalfTurn, -e.Deg) : Sum(e.Deg);
}

// x + y and x − y of two elements, exactly.
TDegSum Plus(const TArc& x, const TArc& y) {
    TDegSum s = Of(x);
    Add(s, Of(y));
    return s;
}
TDegSum Minus(const TArc& x, const TArc& y) {
    TDegSum s = Of(x);
    Add(s, Negated(Of(y)));
    return s;
}

void CheckFinite(const TArc& e) {
    if (!std::isfinite(e.Deg)) throw ArithmeticFault(FaultKind::InvalidOperation);
}

// sin and cos of an element: sin(180° − x) = sin x, cos(180° − x) = −cos x.
TSinCos Trig(const TArc& e) {
    const TSinCos t = SinCosDeg(e.Deg);
    return e.Mirrored ? TSinCos{t.Sin, -t.Cos} : t;
}

// sin and cos of half an element: (180° − x)/2 = 90° − x/2.
TSinCos HalfTrig(const TArc& e) {
    const TSinCos t = SinCosHalfDeg(Sum(e.Deg));
    return e.Mirrored ? TSinCos{t.Cos, t.Sin} : t;
}

bool IsQuarter(const TArc& e) {
    return e.Deg == QuarterTurn; // 180 − 90 is 90: the flag does not matter
}

// The angle 2 · atan2(p, q), p, q ≥ 0, as atan2(2pq, q² − p²).
TAngle FromHalf(Ld p, Ld q) {
    return {2 * p * q, (q - p) * (q + p)};
}

void SetOne(TTable& t, int k, const TAngle& a) {
    t.Out[At(k)] = {a, a};
    t.Computed[At(k)] = true;
}

void SetTwo(TTable& t, int k, const TAngle& first, const TAngle& second) {
    t.Out[At(k)] = {first, second};
    t.Computed[At(k)] = true;
}

TAngle Marker(double deg) {
    TAngle a;
    a.IsMarker = true;
    a.Marker = deg;
    return a;
}

void Mirror(TAngle& a) {
    if (a.IsMarker)
        a.Marker = HalfTurn - a.Marker;
    else
        a.X = -a.X;
}

void SwapElements(TTable& t, int x, int y) {
    std::swap(t.Given[At(x)], t.Given[At(y)]);
    std::swap(t.Out[At(x)], t.Out[At(y)]);
    std::swap(t.Computed[At(x)], t.Computed[At(y)]);
}

} // namespace

void SwapI(TTable& t) {
    SwapElements(t, 0, 1);
    SwapElements(t, 3, 4);
}

void SwapJ(TTable& t) {
    SwapElements(t, 1, 2);
    SwapElements(t, 4, 5);
}

void Polar(TTable& t) {
    for (int k = 0; k < ElementCount; ++k) {
        t.Given[At(k)].Mirrored = !t.Given[At(k)].Mirrored;
        for (TAngle& a : t.Out[At(k)])
            Mirror(a);
    }
    for (int k = 0; k < SideCount; ++k)
        SwapElements(t, k, Opposite(k));
}

namespace {

double Shown(const TArc& e) {
    return e.Mirrored ? HalfTurn - e.Deg : e.Deg;
}

// D = sin²a − sin²b · sin²A, the square of sin a · cos B. It vanishes on the
// ambiguous boundary, where any form of it cancels; of its three forms
//   (sin a − sin b · sin A)(sin a + sin b · sin A),
//   sin(a + A) · sin(a − A) + cos²b · sin²A,
//   sin(a + b) · sin(a − b) + sin²b · cos²A,
// the one whose terms are smallest loses least: the first for small sides,
// the second near a = A or b = 90° (where sin a and sin b round to 1), the
// third near a = b.
Ld Discriminant(const TArc& a, const TArc& b, const TArc& A, const TSinCos& ta, const TSinCos& tb,
                const TSinCos& tA) {
    const Ld h = tb.Sin * tA.Sin;
    Ld best = (ta.Sin - h) * (ta.Sin + h);
    Ld size = ta.Sin * ta.Sin;
    const Ld aA = SinCosDeg(Plus(a, A)).Sin * SinCosDeg(Minus(a, A)).Sin;
    const Ld bA = tb.Cos * tb.Cos * tA.Sin * tA.Sin;
    if (std::fmax(std::fabs(aA), bA) < size) {
        best = aA + bA;
        size = std::fmax(std::fabs(aA), bA);
    }
    const Ld ab = SinCosDeg(Plus(a, b)).Sin * SinCosDeg(Minus(a, b)).Sin;
    const Ld Ab = tb.Sin * tb.Sin * tA.Cos * tA.Cos;
    if (std::fmax(std::fabs(ab), Ab) < size) best = ab + Ab;
    return best;
}

} // namespace

int Solve1(TTable& t, TSolverTrace& trace) {
    const TArc& a = t.Given[0];
    const TArc& b = t.Given[1];
    const TArc& c = t.Given[2];
    CheckFinite(a), CheckFinite(b), CheckFinite(c);
    trace.Branch = TBranch::ThreeSides;

    TDegSum sum = Of(a);
    Add(sum, Of(b));
    Add(sum, Of(c));
    trace.HalfPerimeter = Approx(sum) / 2;
    TDegSum excess = sum;
    Add(excess, -2 * HalfTurn);
    // In the limit, sides of exactly 360° lie on one great circle (every
    // angle 180°) and a side equal to the sum of the others along them (its
    // opposite angle 180°, the others 0°): the half-angle formula below gives
    // both, its factors sines of 0° or 180°.
    if (Sign(excess) >= (t.Limits ? 1 : 0)) {
        trace.Branch = TBranch::HalfPerimeterTooLong;
        return HalfPerimeterTooLong;
    }
    // 2(s − x) = (a + b + c) − 2x, each exactly.
    std::array<TDegSum, SideCount> twiceRest;
    for (int k = 0; k < SideCount; ++k) {
        twiceRest[At(k)] = sum;
        Add(twiceRest[At(k)], Negated(Of(t.Given[At(k)])));
        Add(twiceRest[At(k)], Negated(Of(t.Given[At(k)])));
        if (Sign(twiceRest[At(k)]) < (t.Limits ? 0 : 1)) {
            trace.Branch = TBranch::SideTooLong;
            return SideTooLong;
        }
    }

    // The half-angle formula: every factor a sine of an angle in (0°, 180°).
    const Ld sinS = SinCosHalfDeg(sum).Sin;
    std::array<Ld, SideCount> sinRest{};
    for (int k = 0; k < SideCount; ++k)
        sinRest[At(k)] = SinCosHalfDeg(twiceRest[At(k)]).Sin;
    for (int k = 0; k < SideCount; ++k) {
        const Ld p = std::sqrt(sinRest[At((k + 1) % SideCount)] * sinRest[At((k + 2) % SideCount)]);
        const Ld q = std::sqrt(sinS * sinRest[At(k)]);
        SetOne(t, k + SideCount, FromHalf(p, q));
    }
    return Solved;
}

int Solve3(TTable& t, TSolverTrace& trace) {
    const TArc& a = t.Given[0];
    const TArc& b = t.Given[1];
    const TArc& C = t.Given[5];
    CheckFinite(a), CheckFinite(b), CheckFinite(C);
    trace.Branch = TBranch::Included;

    const TSinCos ta = Trig(a), tb = Trig(b), tC = Trig(C), hC = HalfTrig(C);
    const Ld sinHalfDiff = SinCosHalfDeg(Minus(a, b)).Sin;
    const Ld cosHalfSum = SinCosHalfDeg(Plus(a, b)).Cos;
    const Ld sinDiff = SinCosDeg(Minus(a, b)).Sin; // sin(a − b)
    const Ld sinSum = SinCosDeg(Plus(a, b)).Sin;   // sin(a + b)

    // c by haversines: both halves are sums of non-negative terms.
    const Ld sasb = ta.Sin * tb.Sin;
    const Ld p = std::sqrt(sinHalfDiff * sinHalfDiff + sasb * hC.Sin * hC.Sin);
    const Ld q = std::sqrt(cosHalfSum * cosHalfSum + sasb * hC.Cos * hC.Cos);
    SetOne(t, 2, FromHalf(p, q));

    // The four-part formula, its denominator sin b · cos a − cos b · sin a · cos C
    // written as sin(b − a) + 2 cos b · sin a · sin²(C/2) for an acute C and as
    // sin(a + b) − 2 cos b · sin a · cos²(C/2) for an obtuse one, so that a
    // thin triangle (C near 0° or 180°) loses nothing to cancellation.
    const bool acute = tC.Cos >= 0;
    const Ld xA = acute ? -sinDiff + 2 * tb.Cos * ta.Sin * hC.Sin * hC.Sin
                        : sinSum - 2 * tb.Cos * ta.Sin * hC.Cos * hC.Cos;
    const Ld xB = acute ? sinDiff + 2 * ta.Cos * tb.Sin * hC.Sin * hC.Sin
                        : sinSum - 2 * ta.Cos * tb.Sin * hC.Cos * hC.Cos;
    SetOne(t, 3, {tC.Sin * ta.Sin, xA});
    SetOne(t, 4, {tC.Sin * tb.Sin, xB});
    return Solved;
}

int Solve5(TTable& t, TSolverTrace& trace) {
    const TArc& a = t.Given[0];
    const TArc& b = t.Given[1];
    const TArc& A = t.Given[3];
    CheckFinite(a), CheckFinite(b), CheckFinite(A);

    // Both sides quadrants: cos a = sin c · cos A, so A must be right, and
    // then C is the pole of side c: B = 90°, c = C, neither fixed.
    // In the limit, a = b = 90° with A not right has the two flat triangles
    // c = 0° and c = 180° of the general formulas below.
    if (IsQuarter(a) && IsQuarter(b) && (!t.Limits || IsQuarter(A))) {
        if (!IsQuarter(A)) {
            trace.Branch = TBranch::BothQuadrantsNoSolution;
            return NoAmbiguousSolution;
        }
        trace.Branch = TBranch::BothQuadrantsUndetermined;
        // The values the classical solver stores: 3π/2 and π/2 as doubles,
        // in degrees.
        const double threeQuarters = StoreDouble(static_cast<double>(3 * Pi / 2) / DegToRad);
        const double quarter = StoreDouble(static_cast<double>(Pi / 2) / DegToRad);
        SetOne(t, 2, Marker(threeQuarters));
        SetOne(t, 4, Marker(quarter));
        SetOne(t, 5, Marker(threeQuarters));
        return Solved;
    }

    const TSinCos ta = Trig(a), tb = Trig(b), tA = Trig(A);
    const Ld h = tb.Sin * tA.Sin; // sin a · sin B
    const Ld D = Discriminant(a, b, A, ta, tb, tA);
    trace.Discriminant = D;
    if (D < 0) {
        trace.Branch = TBranch::NegativeDiscriminant;
        return NoAmbiguousSolution;
    }
    const Ld rootD = std::sqrt(D);
    trace.SinB = ta.Sin > 0 ? h / ta.Sin : 0;

    // sin c of the root with sign σ of √D is proportional to T1 + σ·T2; the
    // root whose terms add is computed directly, the other from the product
    // of both, sin(b − a) · sin(a + b) · R², which vanishes exactly when a = b
    // (the root c = 0) or a + b = 180° (the root c = 180°).
    const Ld T1 = tb.Sin * tA.Cos * ta.Cos;
    const Ld T2 = tb.Cos * rootD;
    const Ld R2 = tb.Cos * tb.Cos + tb.Sin * tb.Sin * tA.Cos * tA.Cos;
    const int bigSign = (T1 >= 0) == (T2 >= 0) ? 1 : -1;
    const Ld bigY = T1 + bigSign * T2;
    struct TRoot {
        int Sign;
        Ld Y;
    };
    TRoot roots[2] = {{bigSign, bigY}, {-bigSign, 0}};
    int rootCount = 2;
    // Why the other root would give no triangle, for the account.
    TBranch single = TBranch::OtherRootOutside;
    if (D == 0) {
        rootCount = 1; // a double root: σ plays no part
        single = TBranch::DoubleRoot;
    } else if (bigY != 0) {
        const Ld difference = SinCosDeg(Minus(b, a)).Sin, sum = SinCosDeg(Plus(a, b)).Sin;
        roots[1].Y = difference * sum * R2 / bigY;
        if (difference == 0)
            single = TBranch::OtherRootZeroSide;
        else if (sum == 0)
            single = TBranch::OtherRootHalfTurn;
    }

    TAngle c[2], B[2], C[2];
    int found = 0;
    for (int i = 0; i < rootCount; ++i) {
        const TRoot& r = roots[i];
        // c would be 0°, 180° or beyond: no triangle, but for the limit of
        // the nearby ones at 0° and 180° (sin c vanishes exactly there, on
        // the typed values: a = b or a + b = 180°).
        if (!(r.Y > 0) && !(t.Limits && r.Y == 0)) continue;
        const Ld X = ta.Cos * tb.Cos - r.Sign * tb.Sin * tA.Cos * rootD;
        c[found] = {r.Y, X};
        B[found] = {tb.Sin * tA.Sin, r.Sign * rootD};
        C[found] = {tA.Sin * r.Y,
                    tb.Sin * tb.Cos * ta.Cos * tA.Sin * tA.Sin - r.Sign * tA.Cos * rootD};
        ++found;
    }
    if (found == 0) {
        trace.Branch = TBranch::NoRootInRange;
        return NoAmbiguousSolution;
    }
    if (found == 1) {
        trace.Branch = single;
        SetOne(t, 2, c[0]);
        SetOne(t, 4, B[0]);
        SetOne(t, 5, C[0]);
        return Solved;
    }
    // Value holds the longer c, as the classical tan(c/2) = R + Q does: the
    // smaller cosine, both roots sharing the factor R².
    const int first = c[0].X <= c[1].X ? 0 : 1, second = 1 - first;
    trace.Branch = TBranch::TwoRootsInRange;
    SetTwo(t, 2, c[first], c[second]);
    SetTwo(t, 4, B[first], B[second]);
    SetTwo(t, 5, C[first], C[second]);
    return Solved;
}

namespace {

// A determined element is strictly between 0° and 180°: one within half a
// unit of the last place of 180° is written as the double below it, which
// prints as 180 but is no relation (a relation says "undetermined").
double Degrees(const TAngle& a, bool limits) {
    if (a.IsMarker) return a.Marker;
    // The limits' flat angles and open elements: a vanishing sine argument
    // is exact (sines of typed values of 0° or 180°, or products of them).
    if (limits && a.Y == 0) return a.X > 0 ? 0 : a.X < 0 ? HalfTurn : OpenMarker;
    const double deg = StoreDouble(std::atan2(a.Y, a.X) / DegToRad);
    if (a.Y > 0 && deg >= HalfTurn) return std::nextafter(HalfTurn, 0.0);
    return deg;
}

// The base case's table as its worked steps show it, in its own arrangement.
void RecordOutput(const TTable& t, TSolverTrace& trace) {
    for (int k = 0; k < ElementCount; ++k) {
        TElement& e = trace.BaseOutput[At(k)];
        if (t.Computed[At(k)]) {
            e.Value = Degrees(t.Out[At(k)][0], t.Limits);
            e.Alt = Degrees(t.Out[At(k)][1], t.Limits);
        } else {
            e.Value = e.Alt = Shown(t.Given[At(k)]);
        }
    }
}

} // namespace

int RunLetters(std::string_view script, TTable& t, TSolverTrace& trace) {
    return InterpretLetters(
        script, t,
        [&trace](char letter, TTable& base) {
            trace.Solver = letter;
            for (int k = 0; k < ElementCount; ++k)
                trace.BaseInput[At(k)].Value = Shown(base.Given[At(k)]);
            const int code = letter == '1'   ? Solve1(base, trace)
                             : letter == '3' ? Solve3(base, trace)
                                             : Solve5(base, trace);
            RecordOutput(base, trace);
            return code;
        },
        [&trace](char letter, const TTable& moved) {
            RecordTransform(trace, letter, [&moved](int k) { return Shown(moved.Given[At(k)]); });
        });
}

int Run(std::string_view script, TElementTable& t, TSolverTrace& trace, bool limits) {
    TTable e;
    e.Limits = limits;
    for (int k = 0; k < ElementCount; ++k)
        e.Given[At(k)] = {t[At(k)].Value, false};
    trace.Arithmetic = TArithmetic::Exact;
    const int code = RunLetters(script, e, trace);
    trace.Code = code;
    if (code != Solved) return code;
    for (int k = 0; k < ElementCount; ++k) {
        if (!e.Computed[At(k)]) continue;
        t[At(k)].Value = Degrees(e.Out[At(k)][0], limits);
        t[At(k)].Alt = Degrees(e.Out[At(k)][1], limits);
    }
    return code;
}

} // namespace kelmar::exact

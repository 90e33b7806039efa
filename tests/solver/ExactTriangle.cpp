#include "tests/solver/ExactTriangle.h"

#include "tests/solver/ExactReal.h"

#include <algorithm>
#include <string>

namespace kelmar::test {

namespace {

using TTable = std::array<Real, ElementCount>;

struct TVec {
    Real x, y, z;
};
TVec Cross(const TVec& u, const TVec& v) {
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
Real Dot(const TVec& u, const TVec& v) {
    return u.x * v.x + u.y * v.y + u.z * v.z;
}
// The angle between two vectors in degrees: atan2 of the sine and cosine
// forms, well conditioned at 0 and 180 too.
Real AngleDeg(const TVec& u, const TVec& v) {
    return Atan2Deg(sqrt(Dot(Cross(u, v), Cross(u, v))), Dot(u, v));
}

struct TSas {
    Real z, X, Y;
};

// Sides x and y and the angle Z between them: the vertex of Z at the pole,
// the vertex of X on meridian 0 at colatitude y, the vertex of Y on meridian
// Z at colatitude x. The third side is the arc between the last two, each
// angle the dihedral angle between the planes of its sides.
TSas Sas(const Real& x, const Real& y, const Real& Z) {
    const TVec PZ{0, 0, 1};
    const TVec PX{SinDeg(y), 0, CosDeg(y)};
    const Real sin_x = SinDeg(x);
    const TVec PY{sin_x * CosDeg(Z), sin_x * SinDeg(Z), CosDeg(x)};
    return {AngleDeg(PX, PY), AngleDeg(Cross(PX, PY), Cross(PX, PZ)),
            AngleDeg(Cross(PY, PZ), Cross(PY, PX))};
}

struct TBaseAnswer {
    TExactKind Kind = TExactKind::NoSolution;
    int Count = 0;
    std::array<TTable, 2> Solution;
    std::array<bool, ElementCount> Open{};
};

int Sign(const Real& x) {
    return x > 0 ? 1 : x < 0 ? -1 : 0;
}

// Three sides: the angle opposite x by the half-angle tangent,
// tan(X/2) = √(sin(s − y) sin(s − z) / (sin s · sin(s − x))), s the half
// perimeter; all four sines are positive for a triangle.
Real HalfAngleDeg(const Real& s, const Real& x, const Real& y, const Real& z) {
    return 2 * Atan2Deg(sqrt(SinDeg(s - y) * SinDeg(s - z)), sqrt(SinDeg(s) * SinDeg(s - x)));
}

TBaseAnswer SolveThreeSides(const TTable& t) {
    TBaseAnswer r;
    const Real &a = t[0], &b = t[1], &c = t[2];
    const Real s = (a + b + c) / 2; // exact: three doubles
    if (!(s < 180 && a < s && b < s && c < s)) return r;
    r.Kind = TExactKind::Solved;
    r.Count = 1;
    r.Solution[0] = {
        a, b, c, HalfAngleDeg(s, a, b, c), HalfAngleDeg(s, b, c, a), HalfAngleDeg(s, c, a, b)};
    return r;
}

TBaseAnswer SolveTwoSidesIncluded(const TTable& t) {
    TBaseAnswer r;
    const TSas s = Sas(t[0], t[1], t[5]);
    r.Kind = TExactKind::Solved;
    r.Count = 1;
    r.Solution[0] = {t[0], t[1], s.z, s.X, s.Y, t[5]};
    return r;
}

// Two sides a, b and the angle A opposite a. With t = tan(c/2) the side
// cosine rule cos a = cos b cos c + sin b sin c cos A becomes
//   d·t² − 2h·t + e = 0,  d = cos a + cos b, e = cos a − cos b, h = sin b cos A,
// whose discriminant is D = sin²a − sin²b sin²A. Each root t > 0 is one
// triangle (c = 0 and c = 180 are none). The signs of d, e and h are those
// of 180 − (a + b), b − a and 90 − A: exact.
TBaseAnswer SolveTwoSidesOpposite(const TTable& t) {
    TBaseAnswer r;
    const Real &a = t[0], &b = t[1], &A = t[3];
    const int sign_d = Sign(180 - (a + b)), sign_e = Sign(b - a), sign_h = Sign(90 - A);
    const Real cos_a = CosDeg(a), cos_b = CosDeg(b), sin_b = SinDeg(b);
    // e as the product 2 sin((a + b)/2) · sin((b − a)/2): the difference of
    // two cosines within 1e-620 of 1 is nothing at 256 bits for subnormal sides.
    const Real d = cos_a + cos_b, h = sin_b * CosDeg(A);
    const Real e = 2 * sin(Radians((a + b) / 2)) * sin(Radians((b - a) / 2));

    Real roots[2];
    int count = 0;
    if (sign_d == 0) {
        // Supplementary sides: the equation is linear, −2h·t + e = 0.
        if (sign_h == 0) {
            if (sign_e != 0) return r; // the root went to c = 180
            // a = b = A = 90: every c fits; C is the pole of side c.
            r.Kind = TExactKind::Undetermined;
            r.Count = 1;
            r.Solution[0] = {a, b, IndeterminateMarker, A, 90, IndeterminateMarker};
            r.Open[2] = r.Open[5] = true;
            return r;
        }
        if (sign_e * sign_h > 0) roots[count++] = e / (2 * h);
    } else {
        const Real sin_a = SinDeg(a), sin_A = SinDeg(A);
        Real D = sin_a * sin_a - sin_b * sin_b * sin_A * sin_A;
        // The exact double roots (A = 90 with sin a = sin b, b = 90 with
        // a = A) come out as 0; others, such as sin 30 = sin²45, within a
        // few units of 2^-256 of sin²a. No doubles not on the boundary come
        // that close. (Relative to sin²a: for subnormal sides D itself is
        // about 1e-620.)
        if (abs(D) < ldexp(sin_a * sin_a, -230)) D = 0;
        if (D < 0) return r;
        if (D == 0) {
            if (sign_h * sign_d > 0) roots[count++] = h / d;
        } else {
            // The stable pair: q = h ± √D with the sign of h, roots q/d and e/q.
            const int sign_q = sign_h >= 0 ? 1 : -1;
            const Real q = h + sign_q * sqrt(D);
            if (sign_q * sign_d > 0) roots[count++] = q / d;
            if (sign_e * sign_q > 0) roots[count++] = e / q;
            if (count == 2 && roots[1] > roots[0]) std::swap(roots[0], roots[1]);
        }
    }
    if (count == 0) return r;
    r.Kind = TExactKind::Solved;
    r.Count = count;
    for (int i = 0; i < count; ++i) {
        const Real c = 2 * Degrees(atan(roots[i]));
        const TSas s = Sas(b, c, A); // s.z is a again
        r.Solution[i] = {a, b, c, A, s.X, s.Y};
    }
    return r;
}

// The relabellings and the polar triangle on elements (the solver's script
// letters "i", "j", "p"), here in exact arithmetic: 180 − x of a double is
// exact at 256 bits for x above 1e-40.
void Apply(char letter, TTable& t) {
    if (letter == 'i') {
        std::swap(t[0], t[1]);
        std::swap(t[3], t[4]);
    } else if (letter == 'j') {
        std::swap(t[1], t[2]);
        std::swap(t[4], t[5]);
    } else {
        for (Real& x : t)
            x = 180 - x;
        for (int k = 0; k < SideCount; ++k)
            std::swap(t[k], t[k + SideCount]);
    }
}

template <typename T>
void Permute(char letter, std::array<T, ElementCount>& f) {
    const auto swap = [&](int i, int j) { std::swap(f[i], f[j]); };
    if (letter == 'i') {
        swap(0, 1), swap(3, 4);
    } else if (letter == 'j') {
        swap(1, 2), swap(4, 5);
    } else {
        swap(0, 3), swap(1, 4), swap(2, 5);
    }
}

int MaskAfter(char letter, int mask) {
    std::array<bool, ElementCount> bits{};
    for (int k = 0; k < ElementCount; ++k)
        bits[k] = mask & (1 << k);
    Permute(letter, bits);
    int m = 0;
    for (int k = 0; k < ElementCount; ++k)
        if (bits[k]) m |= 1 << k;
    return m;
}

constexpr int ThreeSides = 7, TwoSidesIncluded = 35, TwoSidesOpposite = 11;

// The shortest string of letters taking the given elements to a, b, c or
// a, b, C or a, b, A (breadth-first over the 64 masks).
std::string Route(int mask) {
    std::array<std::string, 64> path;
    std::array<bool, 64> seen{};
    std::array<int, 64> queue{};
    int head = 0, tail = 0;
    queue[tail++] = mask;
    seen[mask] = true;
    while (head < tail) {
        const int m = queue[head++];
        if (m == ThreeSides || m == TwoSidesIncluded || m == TwoSidesOpposite) return path[m];
        for (char letter : {'i', 'j', 'p'}) {
            const int next = MaskAfter(letter, m);
            if (seen[next]) continue;
            seen[next] = true;
            path[next] = path[m] + letter;
            queue[tail++] = next;
        }
    }
    return {};
}

} // namespace

TExactAnswer ExactAnswer(int mask, const TSix& given) {
    TTable t;
    for (int k = 0; k < ElementCount; ++k)
        t[k] = (mask & (1 << k)) ? Real(given[k]) : Real(0);
    const std::string route = Route(mask);
    int base = mask;
    for (char letter : route) {
        Apply(letter, t);
        base = MaskAfter(letter, base);
    }
    TBaseAnswer r = base == ThreeSides         ? SolveThreeSides(t)
                    : base == TwoSidesIncluded ? SolveTwoSidesIncluded(t)
                                               : SolveTwoSidesOpposite(t);
    TExactAnswer answer;
    answer.Kind = r.Kind;
    answer.Count = r.Count;
    for (auto letter = route.rbegin(); letter != route.rend(); ++letter) {
        for (int i = 0; i < r.Count; ++i)
            Apply(*letter, r.Solution[i]);
        Permute(*letter, r.Open);
    }
    answer.Open = r.Open;
    for (int i = 0; i < r.Count; ++i)
        for (int k = 0; k < ElementCount; ++k)
            answer.Solution[i][k] = static_cast<long double>(r.Solution[i][k]);
    // The given elements as given (the polar triangle twice is exact).
    return answer;
}

} // namespace kelmar::test

#include "tests/solver/HardCases.h"

#include "tests/solver/SplitMix64.h"
#include "tests/solver/UnitSphereOracle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace kelmar::test {

namespace {

using TLdSix = std::array<long double, ElementCount>;

constexpr long double Rad = OraclePi / 180;

Vec Normalised(const Vec& v) {
    const long double n = Norm(v);
    return {v[0] / n, v[1] / n, v[2] / n};
}

TLdSix Elements(const Vec& PA, const Vec& PB, const Vec& PC) {
    return {AngleDeg(PB, PC),
            AngleDeg(PC, PA),
            AngleDeg(PA, PB),
            AngleDeg(Cross(PA, PB), Cross(PA, PC)),
            AngleDeg(Cross(PB, PC), Cross(PB, PA)),
            AngleDeg(Cross(PC, PA), Cross(PC, PB))};
}

// Sides b and c about the angle A (degrees): A's vertex at the pole, B's on
// meridian 0 at colatitude c, C's on meridian A at colatitude b.
TLdSix FromSas(long double b, long double c, long double A) {
    const Vec PA{0, 0, 1};
    const Vec PB{std::sin(c * Rad), 0, std::cos(c * Rad)};
    const Vec PC{std::sin(b * Rad) * std::cos(A * Rad), std::sin(b * Rad) * std::sin(A * Rad),
                 std::cos(b * Rad)};
    return Elements(PA, PB, PC);
}

// A relabelling of the vertices, then the polar triangle or not: element k
// of the result is element Source(k) of the original (supplemented when
// polar).
struct TRelabel {
    std::array<int, 3> Perm;
    bool Polar;
    int Source(int k) const {
        const int v = Perm[k % 3];
        return (k < SideCount) != Polar ? v : v + SideCount;
    }
    int Target(int base) const {
        for (int k = 0; k < ElementCount; ++k)
            if (Source(k) == base) return k;
        return -1;
    }
};

constexpr std::array<std::array<int, 3>, 6> Perms = {
    {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {1, 0, 2}, {0, 2, 1}, {2, 1, 0}}};

TLdSix Apply(const TRelabel& r, const TLdSix& t) {
    TLdSix u;
    for (int k = 0; k < ElementCount; ++k)
        u[k] = r.Polar ? 180 - t[r.Source(k)] : t[r.Source(k)];
    return u;
}

class TGen {
public:
    TGen(std::uint64_t seed) : rng_(seed) {}
    double U() { return rng_.Uniform(); }
    double U(double lo, double hi) { return rng_.Uniform(lo, hi); }
    int Below(int n) { return rng_.Below(n); }
    bool Coin() { return Below(2) == 1; }
    // Log-uniform in [lo, hi].
    double Log(double lo, double hi) { return lo * std::pow(hi / lo, U()); }
    Vec Unit() {
        const long double z = 2.0L * U() - 1, lon = 2 * OraclePi * U();
        const long double r = std::sqrt(1 - z * z);
        return {r * std::cos(lon), r * std::sin(lon), z};
    }

    // A relabelling that puts every base element of pattern among the
    // mask's givens, at random among those that do (polar only if allowed);
    // any relabelling when none does.
    TRelabel Place(int mask, std::initializer_list<int> pattern, bool polarAllowed = true) {
        std::vector<TRelabel> fits, all;
        for (const auto& perm : Perms)
            for (bool polar : {false, true}) {
                if (polar && !polarAllowed) continue;
                const TRelabel r{perm, polar};
                all.push_back(r);
                if (std::all_of(pattern.begin(), pattern.end(),
                                [&](int base) { return (mask >> r.Target(base)) & 1; }))
                    fits.push_back(r);
            }
        const std::vector<TRelabel>& from = fits.empty() ? all : fits;
        return from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))];
    }

    // x moved by one to four units in its last place, either way.
    double Ulps(double x) {
        const int n = 1 + Below(4);
        const double towards = Coin() ? 1e300 : -1e300;
        for (int i = 0; i < n; ++i)
            x = std::nextafter(x, towards);
        return x;
    }

private:
    TSplitMix64 rng_;
};

std::uint64_t Mix(std::uint64_t seed, THardCategory category, int mask, std::uint64_t index) {
    TSplitMix64 m(seed ^ (static_cast<std::uint64_t>(category) << 56) ^
                  (static_cast<std::uint64_t>(mask) << 48) ^ index);
    m.Next();
    return m.Next();
}

struct TBuilt {
    TLdSix Tri;
    TRelabel Where{{0, 1, 2}, false};
    bool EqualSides = false;  // Ambiguous: a = b
    bool EqualAngles = false; // NearEqual: the pair B = C rather than b = c
};

// Random element away from 0 and 180.
double Ordinary(TGen& g) {
    return g.U(1, 179);
}

TBuilt Needle(TGen& g, int mask) {
    const Vec PA = g.Unit();
    // PB at 5..175° from PA, PC on the great circle through them at any
    // distance from both, then eps off it.
    const Vec n0 = Normalised(Cross(PA, g.Unit()));
    const Vec Q = Cross(n0, PA);
    const long double ab = g.U(5, 175) * Rad;
    const Vec PB{std::cos(ab) * PA[0] + std::sin(ab) * Q[0],
                 std::cos(ab) * PA[1] + std::sin(ab) * Q[1],
                 std::cos(ab) * PA[2] + std::sin(ab) * Q[2]};
    long double th;
    do
        th = g.U(0, 360) * Rad;
    while (std::fabs(std::remainder(th, 2 * OraclePi)) < 2 * Rad ||
           std::fabs(std::remainder(th - ab, 2 * OraclePi)) < 2 * Rad ||
           std::fabs(std::remainder(th - OraclePi, 2 * OraclePi)) < 2 * Rad ||
           std::fabs(std::remainder(th - ab - OraclePi, 2 * OraclePi)) < 2 * Rad);
    const long double eps = g.Log(1e-8, 1e-2) * (g.Coin() ? 1 : -1);
    Vec PC;
    for (int i = 0; i < 3; ++i)
        PC[i] =
            std::cos(eps) * (std::cos(th) * PA[i] + std::sin(th) * Q[i]) + std::sin(eps) * n0[i];
    TBuilt b{Elements(PA, PB, PC)};
    b.Where = g.Place(mask, {});
    return b;
}

TBuilt Thin(TGen& g, int mask) {
    const long double t = g.Log(1e-12, 1e-3);
    const bool nearHalfTurn = g.Coin();
    const long double x = nearHalfTurn ? 180 - t : t;
    TBuilt b;
    // The thin element is the angle A or the side c; any place after relabelling.
    b.Tri = g.Coin() ? FromSas(Ordinary(g), Ordinary(g), x) : FromSas(Ordinary(g), x, Ordinary(g));
    b.Where = g.Place(mask, {});
    return b;
}

TLdSix TinyTriangle(TGen& g) {
    const double s = g.Log(1e-9, 1e-2);
    return FromSas(s * g.U(0.2, 5), s, g.U(0.5, 179.5));
}

TBuilt Tiny(TGen& g, int mask) {
    TBuilt b{TinyTriangle(g)};
    b.Where = g.Place(mask, {}, false);
    return b;
}

TBuilt Huge(TGen& g, int mask) {
    TBuilt b;
    if (g.Coin()) {
        b.Tri = Apply(TRelabel{{0, 1, 2}, true}, TinyTriangle(g));
    } else {
        b.Tri = FromSas(180 - g.Log(1e-9, 1e-2), 180 - g.Log(1e-9, 1e-2), Ordinary(g));
    }
    b.Where = g.Place(mask, {}, false);
    return b;
}

TBuilt Right(TGen& g, int mask) {
    TBuilt b;
    if (g.Below(8) == 0) {
        b.Tri = {90, 90, 90, 90, 90, 90};
    } else {
        const auto pick = [&] { return g.Coin() ? 90.0 : Ordinary(g); };
        const double bb = pick(), cc = pick(), A = pick();
        b.Tri = FromSas(bb, cc, A);
    }
    b.Where = g.Place(mask, {});
    return b;
}

TBuilt Supplementary(TGen& g, int mask) {
    TBuilt b{FromSas(Ordinary(g), Ordinary(g), Ordinary(g))};
    b.Where = g.Place(mask, {1, 2}); // b and c: two sides, or two angles after the polar
    return b;
}

TBuilt Ambiguous(TGen& g, int mask) {
    const double bb = Ordinary(g);
    double A;
    do
        A = Ordinary(g);
    while (std::fabs(A - 90) < 1);
    TBuilt b;
    if (g.Below(4) == 0) {
        // a = b: the root c = 0 and one triangle, tan(c/2) = tan b · cos A,
        // or none when that is negative.
        const long double t = std::tan(bb * Rad) * std::cos(A * Rad);
        const long double c = 2 * std::atan(std::fabs(t)) / Rad;
        b.Tri = FromSas(bb, c, A);
        b.EqualSides = true;
    } else {
        // The foot of the perpendicular from C on side c: B = 90 there, and
        // sin a = sin b · sin A, the double root.
        long double c =
            std::atan2(std::sin(bb * Rad) * std::cos(A * Rad), std::cos(bb * Rad)) / Rad;
        if (c <= 0) c += 180;
        b.Tri = FromSas(bb, c, A);
    }
    b.Where = g.Place(mask, {0, 1, 3});
    return b;
}

bool AllOrdinary(const TLdSix& t) {
    return std::all_of(t.begin(), t.end(), [](long double x) { return x > 1 && x < 179; });
}

TBuilt NearEqual(TGen& g, int mask) {
    // b = c and B = C; the apex angle A is obtuse half the time, which
    // makes the equal angles small.
    TBuilt b;
    do {
        const double side = Ordinary(g);
        b.Tri = FromSas(side, side, g.Coin() ? g.U(90, 179) : Ordinary(g));
    } while (!AllOrdinary(b.Tri));
    const bool angles = g.Coin();
    b.Where =
        g.Place(mask, angles ? std::initializer_list<int>{4, 5} : std::initializer_list<int>{1, 2});
    b.EqualAngles = angles;
    return b;
}

// The polar triangle of an ambiguous triple at its double root whose sides
// a and b are within 1° to 12° of 180: two small angles A, B and the side a
// opposite A, the other elements ordinary (drawn again until they are).
TBuilt SmallAngles(TGen& g, int mask) {
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const double bb = 180 - g.Log(1, 12);
        const double A = g.U(91, 179);
        long double c =
            std::atan2(std::sin(bb * Rad) * std::cos(A * Rad), std::cos(bb * Rad)) / Rad;
        if (c <= 0) c += 180;
        const TLdSix polar = Apply(TRelabel{{0, 1, 2}, true}, FromSas(bb, c, A));
        if (!AllOrdinary(polar) || polar[3] > 12) continue;
        TBuilt b{polar};
        b.Where = g.Place(mask, {3, 4, 0}, false);
        return b;
    }
    return Ambiguous(g, mask);
}

// A plane triangle (the sphere's excess is far below a double's last digit
// at these sizes): sides b and c about the angle A, in long double, whose
// range holds the squares of subnormal doubles. The oracle solves a mask
// with one given side through the polar triangle, where 180 − x is exact at
// its 256 bits only for x above 1e-59: there the sides are 1e-58 to 1e-45.
TBuilt Subnormal(TGen& g, int mask) {
    int sides = 0;
    for (int k = 0; k < SideCount; ++k)
        sides += (mask >> k) & 1;
    const long double s = sides >= 2 ? g.Log(1e-319, 1e-300) : g.Log(1e-58, 1e-45);
    const long double bb = s * g.U(0.2, 5), c = s, A = g.U(0.5, 179.5) * Rad;
    const long double a = std::sqrt(bb * bb + c * c - 2 * bb * c * std::cos(A));
    const long double B = std::atan2(bb * std::sin(A), c - bb * std::cos(A));
    TBuilt b{{a, bb, c, A / Rad, B / Rad, 180 - (A + B) / Rad}};
    b.Where = g.Place(mask, {}, false);
    return b;
}

// The shortest text of digits significant digits, read back.
double Retyped(double x, int digits) {
    char text[40];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, x, std::chars_format::general, digits);
    double y = x;
    std::from_chars(text, end, y);
    return y;
}

// Retyped with fewer digits, unless that moves its distance to 0, 90 or 180
// by more than 1% (or to the element itself).
double Typed(TGen& g, double x) {
    if (g.Coin()) return x;
    const double y = Retyped(x, 10 + g.Below(7));
    for (double mark : {0.0, 90.0, 180.0})
        if (std::fabs((y - mark) - (x - mark)) > 0.01 * std::fabs(x - mark)) return x;
    return y;
}

} // namespace

THardProblem HardProblem(THardCategory category, int mask, std::uint64_t seed,
                         std::uint64_t index) {
    TGen g(Mix(seed, category, mask, index));
    TBuilt b;
    switch (category) {
    case THardCategory::Needle:
        b = Needle(g, mask);
        break;
    case THardCategory::Thin:
        b = Thin(g, mask);
        break;
    case THardCategory::Tiny:
        b = Tiny(g, mask);
        break;
    case THardCategory::Huge:
        b = Huge(g, mask);
        break;
    case THardCategory::Right:
        b = Right(g, mask);
        break;
    case THardCategory::Supplementary:
        b = Supplementary(g, mask);
        break;
    case THardCategory::Ambiguous:
        b = Ambiguous(g, mask);
        break;
    case THardCategory::NearEqual:
        b = NearEqual(g, mask);
        break;
    case THardCategory::SmallAngles:
        b = SmallAngles(g, mask);
        break;
    case THardCategory::Subnormal:
        b = Subnormal(g, mask);
        break;
    }
    const TLdSix t = Apply(b.Where, b.Tri);
    THardProblem p{category, mask, {}};
    for (int k = 0; k < ElementCount; ++k)
        p.Elements[k] = static_cast<double>(t[k]);
    TSix& e = p.Elements;
    std::array<bool, ElementCount> exact{};
    const auto given = [&](int k) { return k >= 0 && ((mask >> k) & 1); };

    if (category == THardCategory::Right) {
        // Elements near a right angle become 90, or one to four units off,
        // or 90 ± 90·10^-u.
        for (int k = 0; k < ElementCount; ++k)
            if (given(k) && std::fabs(e[k] - 90) < 1e-9) {
                const int how = g.Below(4);
                e[k] = how < 2    ? 90
                       : how == 2 ? g.Ulps(90)
                                  : 90 * (1 + (g.Coin() ? 1 : -1) * std::pow(10.0, -g.U(7, 15)));
                exact[k] = true;
            }
    } else if (category == THardCategory::Supplementary) {
        const int p1 = b.Where.Target(1), p2 = b.Where.Target(2);
        if (given(p1) && given(p2)) {
            const int hi = e[p1] >= 90 ? p1 : p2, lo = hi == p1 ? p2 : p1;
            if (e[hi] < 90) e[hi] = 180 - e[hi];
            e[lo] = 180 - e[hi]; // exact: e[hi] is in [90, 180)
            const int how = g.Below(4);
            if (how == 2) e[lo] = g.Ulps(e[lo]);
            if (how == 3)
                e[lo] = 180 * (1 + (g.Coin() ? 1 : -1) * std::pow(10.0, -g.U(6, 15))) - e[hi];
            exact[p1] = exact[p2] = true;
        }
    } else if (category == THardCategory::NearEqual) {
        const int p1 = b.Where.Target(b.EqualAngles ? 4 : 1),
                  p2 = b.Where.Target(b.EqualAngles ? 5 : 2);
        if (given(p1) && given(p2)) {
            e[p2] = e[p1];
            const int ulps = g.Below(5);
            const double towards = g.Coin() ? 1e300 : -1e300;
            for (int i = 0; i < ulps; ++i)
                e[p2] = std::nextafter(e[p2], towards);
            exact[p1] = exact[p2] = true;
        }
    } else if (category == THardCategory::SmallAngles) {
        const int pa = b.Where.Target(0), pA = b.Where.Target(3), pB = b.Where.Target(4);
        if (given(pa) && given(pA) && given(pB)) {
            e[pa] *= 1 + (g.Coin() ? 1 : -1) * std::pow(10.0, -g.U(3, 9));
            exact[pa] = true;
        }
    } else if (category == THardCategory::Ambiguous) {
        const int pa = b.Where.Target(0), pb = b.Where.Target(1), pA = b.Where.Target(3);
        if (given(pa) && given(pb) && given(pA)) {
            exact[pa] = exact[pb] = exact[pA] = true;
            if (b.EqualSides) {
                e[pa] = e[pb];
            } else {
                const int how = g.Below(4);
                if (how == 1) e[pa] = g.Ulps(e[pa]);
                if (how >= 2) e[pa] *= 1 + (g.Coin() ? 1 : -1) * std::pow(10.0, -g.U(4, 15));
            }
        }
    }
    for (int k = 0; k < ElementCount; ++k)
        if (given(k) && !exact[k]) e[k] = Typed(g, e[k]);
    for (int k = 0; k < ElementCount; ++k)
        if (given(k)) e[k] = std::clamp(e[k], std::nextafter(0.0, 1.0), std::nextafter(180.0, 0.0));
    return p;
}

} // namespace kelmar::test

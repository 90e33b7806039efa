#include "solver/ExactDegrees.h"

#include "solver/ElementTable.h"

#include <cmath>

namespace kelmar::exact {

namespace {

// Knuth's TwoSum: s + e == x + y exactly, s the rounded sum.
void TwoSum(double x, double y, double& s, double& e) noexcept {
    s = x + y;
    const double v = s - x;
    e = (x - (s - v)) + (y - v);
}

// √3 / 2, the cosine of 30°, in extended precision.
constexpr Ld HalfRootThree = 0.866025403784438646763723170752936183L;

} // namespace

void Add(TDegSum& s, double x) noexcept {
    // Shewchuk's grow-expansion with zero elimination.
    TDegSum out;
    // q carries the running sum upward while each rounding error is emitted below it, keeping
    // parts in increasing magnitude.
    double q = x;
    for (std::size_t i = 0; i < s.Count; ++i) {
        double sum = 0, err = 0;
        TwoSum(q, s.Part[i], sum, err);
        q = sum;
        // The capacity test keeps one slot free for the final q.
        if (err != 0 && out.Count + 1 < out.Part.size()) out.Part[out.Count++] = err;
    }
    if (q != 0 || out.Count == 0) out.Part[out.Count++] = q;
    // Zero is stored as no parts at all, which Sign relies on.
    if (out.Count == 1 && out.Part[0] == 0) out.Count = 0;
    s = out;
}

void Add(TDegSum& s, const TDegSum& t) noexcept {
    for (std::size_t i = 0; i < t.Count; ++i)
        Add(s, t.Part[i]);
}

TDegSum Negated(TDegSum s) noexcept {
    for (std::size_t i = 0; i < s.Count; ++i)
        s.Part[i] = -s.Part[i];
    return s;
}

int Sign(const TDegSum& s) noexcept {
    if (s.Count == 0) return 0;
    // The last part outweighs all the smaller ones together, so its sign decides.
    const double top = s.Part[s.Count - 1];
    return top > 0 ? 1 : (top < 0 ? -1 : 0);
}

Ld Approx(const TDegSum& s) noexcept {
    Ld v = 0;
    for (std::size_t i = 0; i < s.Count; ++i)
        v += s.Part[i];
    return v;
}

TDegSum Sum(double x) noexcept {
    TDegSum s;
    Add(s, x);
    return s;
}

TDegSum Sum(double x, double y) noexcept {
    TDegSum s = Sum(x);
    Add(s, y);
    return s;
}

namespace {

// sin and cos of r + 90°·quadrant, |r| <= 45 (degrees, long double).
TSinCos SinCosReduced(Ld r, long long quadrant) noexcept {
    Ld s = 0, c = 1;
    if (r == 0) {
        s = 0;
        c = 1;
    } else if (std::fabs(r) == 30) {
        s = r > 0 ? 0.5L : -0.5L;
        c = HalfRootThree;
    } else {
        const Ld r_r = r * DegToRad;
        s = std::sin(r_r);
        c = std::cos(r_r);
    }
    switch (static_cast<unsigned long long>(quadrant) & 3U) {
    case 0:
        return {s, c};
    case 1:
        return {c, -s};
    case 2:
        return {-s, -c};
    default:
        return {-c, s};
    }
}

// x / scale reduced about the nearest multiple of 90°: x − 90·scale·n is
// taken inside the expansion (exact, and 90·scale·n is itself a double below
// 2^53), and only then divided by scale (1 or 2) in long double.
TSinCos SinCosScaled(const TDegSum& x, Ld scale) noexcept {
    const Ld v = Approx(x);
    if (!std::isfinite(v)) return {v - v, v - v};
    Ld r = 0;
    long long quadrant = 0;
    const Ld step = QuarterTurn * scale;
    if (std::fabs(v) < 1e15L) {
        quadrant = std::llround(v / step);
        TDegSum rest = x;
        Add(rest, -static_cast<double>(step) * static_cast<double>(quadrant));
        r = Approx(rest) / scale;
    } else {
        int q = 0;
        r = std::remquo(v / scale, static_cast<Ld>(QuarterTurn), &q);
        quadrant = q;
    }
    return SinCosReduced(r, quadrant);
}

} // namespace

TSinCos SinCosDeg(const TDegSum& x) noexcept {
    return SinCosScaled(x, 1);
}

TSinCos SinCosHalfDeg(const TDegSum& x) noexcept {
    return SinCosScaled(x, 2);
}

TSinCos SinCosDeg(double x) noexcept {
    return SinCosDeg(Sum(x));
}

} // namespace kelmar::exact

#include "tests/solver/Conditioning.h"

#include "tests/solver/ExactReal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelmar::test {

namespace {

bool Given(int mask, int k) {
    return mask & (1 << k);
}

// The largest relative move of a computed element between two answers with
// the same number of solutions, the solutions paired the closer way.
double MovementBetween(int mask, const TExactAnswer& x, const TExactAnswer& y) {
    const auto move = [&](const TExactSix& u, const TExactSix& v) {
        long double worst = 0;
        for (int k = 0; k < ElementCount; ++k)
            if (!Given(mask, k) && !x.Open[k])
                worst = std::max(worst, std::fabs(u[k] - v[k]) / std::fabs(u[k]));
        return worst;
    };
    long double m = move(x.Solution[0], y.Solution[0]);
    if (x.Count == 2)
        m = std::min(
            std::max(m, move(x.Solution[1], y.Solution[1])),
            std::max(move(x.Solution[0], y.Solution[1]), move(x.Solution[1], y.Solution[0])));
    return static_cast<double>(m);
}

double Moved(double x, int sign) {
    return static_cast<double>(x * (1 + sign * static_cast<long double>(LastDigits)));
}

} // namespace

TJudgement Judge(int mask, const TSix& given) {
    TJudgement j;
    j.Exact = ExactAnswer(mask, given);
    j.NoSolutionNearby = j.Exact.Kind == TExactKind::NoSolution;
    j.CountNearby[j.Exact.Count] = true;
    j.Sound = j.Exact.Kind != TExactKind::Undetermined;

    int givens[3], n = 0;
    for (int k = 0; k < ElementCount; ++k)
        if (Given(mask, k)) givens[n++] = k;
    const auto visit = [&](const TSix& moved) {
        const TExactAnswer a = ExactAnswer(mask, moved);
        j.NoSolutionNearby |= a.Kind == TExactKind::NoSolution;
        j.CountNearby[a.Count] = true;
        if (a.Kind != j.Exact.Kind || a.Count != j.Exact.Count) {
            j.Sound = false;
            return;
        }
        if (a.Kind != TExactKind::Solved) return;
        const double m = MovementBetween(mask, j.Exact, a);
        j.Movement = std::max(j.Movement, m);
        if (!(m < SoundMovement)) j.Sound = false;
    };
    for (int i = 0; i < 3; ++i)
        for (int sign : {-1, 1}) {
            TSix moved = given;
            moved[givens[i]] = Moved(given[givens[i]], sign);
            visit(moved);
        }
    for (int corner = 0; corner < 8; ++corner) {
        TSix moved = given;
        for (int i = 0; i < 3; ++i)
            moved[givens[i]] = Moved(given[givens[i]], (corner >> i) & 1 ? 1 : -1);
        visit(moved);
    }

    TSix snapped = given;
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        double& x = snapped[givens[i]];
        if (std::fabs(x - 90) <= 90 * FitUnits * LastDigits) {
            any |= x != 90;
            x = 90;
        }
    }
    j.Snapped = any ? ExactAnswer(mask, snapped) : j.Exact;
    j.UndeterminedNearby = j.Snapped.Kind == TExactKind::Undetermined;
    return j;
}

double FitRatio(int mask, const TSix& triangle) {
    for (double x : triangle)
        if (!(x > 0 && x < 180)) return std::numeric_limits<double>::infinity();
    std::array<Real, ElementCount> s, c, d;
    for (int k = 0; k < ElementCount; ++k) {
        const Real x = triangle[k];
        s[k] = SinDeg(x);
        c[k] = CosDeg(x);
        Real move = FitUnits * LastDigits * x;
        if (!Given(mask, k)) move = std::max(move, Real(Accuracy * std::min(triangle[k], 1.0)));
        d[k] = Radians(move);
    }
    // The second-order term of the moves: each rule is a product of sines
    // and cosines, whose second derivatives are at most 1, so it adds at
    // most (Σ δ)² / 2 · 3. It matters only where the first derivatives
    // vanish, on a flat triangle (c of 1e-15° beside a = b, whose own last
    // digits move the rule by their square).
    Real total = 0;
    for (const Real& x : d)
        total += x;
    const Real secondOrder = 3 * total * total / 2;
    Real worst = 0;
    for (int k = 0; k < SideCount; ++k) {
        const int x = k, y = (k + 1) % 3, z = (k + 2) % 3, X = x + 3, Y = y + 3, Z = z + 3;
        // Sides: cos x − cos y cos z − sin y sin z cos X = 0.
        {
            const Real f = c[x] - c[y] * c[z] - s[y] * s[z] * c[X];
            const Real bound = abs(s[x]) * d[x] + abs(s[y] * c[z] - c[y] * s[z] * c[X]) * d[y] +
                               abs(c[y] * s[z] - s[y] * c[z] * c[X]) * d[z] +
                               abs(s[y] * s[z] * s[X]) * d[X] + secondOrder;
            worst = std::max(worst, abs(f) / bound);
        }
        // Angles: cos X + cos Y cos Z − sin Y sin Z cos x = 0.
        {
            const Real g = c[X] + c[Y] * c[Z] - s[Y] * s[Z] * c[x];
            const Real bound = abs(s[X]) * d[X] + abs(s[Y] * c[Z] + c[Y] * s[Z] * c[x]) * d[Y] +
                               abs(c[Y] * s[Z] + s[Y] * c[Z] * c[x]) * d[Z] +
                               abs(s[Y] * s[Z] * s[x]) * d[x] + secondOrder;
            worst = std::max(worst, abs(g) / bound);
        }
    }
    return static_cast<double>(worst);
}

} // namespace kelmar::test

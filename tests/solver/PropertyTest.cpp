// Random triangles built from three unit vectors, solved through every mask.
// The vectors give the sides and angles independently of the solver's
// formulas; a fixed seed makes any failure reproduce.
#include "solver/Solver.h"
#include "tests/solver/UnitSphereOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <sstream>

namespace kelmar {
namespace {

using namespace test;

Vec RandomUnit(std::mt19937_64& rng) {
    std::normal_distribution<long double> n(0, 1);
    Vec v{n(rng), n(rng), n(rng)};
    const long double r = std::sqrt(Dot(v, v));
    return {v[0] / r, v[1] / r, v[2] / r};
}

std::array<double, ElementCount> RandomTriangle(std::mt19937_64& rng) {
    const Vec A = RandomUnit(rng), B = RandomUnit(rng), C = RandomUnit(rng);
    return TriangleOf(A, B, C);
}

// Away from elements within 1° of 0 or 180: there a triangle is nearly flat
// or nearly a lune, and its other elements depend on the given ones so
// steeply that no double arithmetic recovers them (angles of 179.996° and
// 0.009° given, sides come back tens of degrees off).
bool WellConditioned(const std::array<double, ElementCount>& t) {
    return std::all_of(t.begin(), t.end(), [](double x) { return x > 1 && x < 179; });
}

TEST(SolverProperty, RandomTrianglesThroughEveryMask) {
    constexpr double Tolerance = 1e-8; // degrees
    std::mt19937_64 rng(20261220);
    int triangles = 0;
    double worst = 0;
    while (triangles < 2000) {
        const std::array<double, ElementCount> tri = RandomTriangle(rng);
        if (!WellConditioned(tri)) continue;
        ++triangles;
        for (int mask : ThreeElementMasks) {
            TElementTable t{};
            for (int k = 0; k < ElementCount; ++k)
                if (mask & (1 << k)) t[k].Value = tri[k];
            std::ostringstream where;
            where.precision(17);
            where << "mask " << mask << " triangle";
            for (double x : tri)
                where << ' ' << x;
            SCOPED_TRACE(where.str());
            ASSERT_EQ(RunScript(CaseScript(mask), t), Solved);
            double errValue = 0, errAlt = 0;
            for (int k = 0; k < ElementCount; ++k) {
                if (mask & (1 << k)) continue;
                errValue = std::max(errValue, std::fabs(t[k].Value - tri[k]));
                errAlt = std::max(errAlt, std::fabs(t[k].Alt - tri[k]));
            }
            const double err = std::min(errValue, errAlt);
            worst = std::max(worst, err);
            ASSERT_LT(err, Tolerance);
        }
    }
    RecordProperty("worst_error_degrees", std::to_string(worst));
    std::cout << "worst error over " << triangles << " triangles x 20 masks: " << worst
              << " degrees\n";
}

} // namespace
} // namespace kelmar

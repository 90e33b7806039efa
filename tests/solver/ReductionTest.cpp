// The classical solvers' sine and cosine (solver/SineCosine.h): reduced by π/2
// on their own, yet the C library's sinl and cosl to the bit, since every
// printed digit of an ordinary triangle goes through them.
#include "solver/Checked.h"
#include "solver/SineCosine.h"
#include "tests/solver/ExactReal.h"
#include "tests/solver/SplitMix64.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kelmar::checked {
namespace {

using sincos::SineTable;
using sincos::TableStart;
using sincos::TableStep;
using sincos::TSineEntry;
using test::Real;

// n doubles on each side of x, x included.
void AddAround(std::vector<double>& xs, double x, int n) {
    double up = x, down = x;
    xs.push_back(x);
    for (int i = 0; i < n; ++i) {
        up = std::nextafter(up, HUGE_VAL);
        down = std::nextafter(down, -HUGE_VAL);
        xs.push_back(up);
        xs.push_back(down);
    }
}

std::vector<double> Arguments() {
    std::vector<double> xs;
    const double quarter = static_cast<double>(Pi / 4);
    // Where the quadrant changes, where the library stops reducing (just
    // above π/4), where the remainder is nearly 0, each of either sign.
    for (int k = -9; k <= 9; ++k)
        AddAround(xs, k * quarter, 3000);
    // Each table point and the cell boundaries between them, in each quadrant.
    for (int n = 0; n <= 4; ++n)
        for (int i = 0; i <= 84; ++i)
            for (const Ld y : {TableStart + i / TableStep, TableStart + (i - 0.5L) / TableStep})
                for (const double s : {1.0, -1.0})
                    AddAround(xs, static_cast<double>(n * 2 * quarter + s * y), 100);
    // Every tenth of a degree of a full turn, in radians as the solvers take them.
    for (int d = -3600; d <= 3600; ++d)
        xs.push_back(ToRad(d / 10.0));
    // Anywhere in the reduced range, and beyond it (the library's own).
    test::TSplitMix64 random(20261220);
    for (int i = 0; i < 1'000'000; ++i)
        xs.push_back(random.Uniform(-7.5, 7.5));
    for (const double x : {7.0, -7.0, 8.0, 100.0, 1e6, 1e300, 1e-300, 0.0, -0.0})
        xs.push_back(x);
    return xs;
}

TEST(Reduction, SineAndCosineAreTheLibrarysToTheBit) {
    int wrong = 0;
    for (const double x : Arguments()) {
        const Ld s = std::sin(static_cast<Ld>(x)), c = std::cos(static_cast<Ld>(x));
        if (Sin(x) == s && Cos(x) == c && std::signbit(Sin(x)) == std::signbit(s)) continue;
        if (++wrong <= 10)
            ADD_FAILURE() << std::hexfloat << "x = " << x << ": sin " << Sin(x) << " for " << s
                          << ", cos " << Cos(x) << " for " << c;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Reduction, TableHoldsTheSineAndCosineOfItsPoints) {
    for (int i = 0; i < static_cast<int>(std::size(SineTable)); ++i) {
        SCOPED_TRACE(i);
        const Real h = Real(TableStart) + Real(i) / 128;
        const TSineEntry& e = SineTable[i];
        for (const auto& [hi, lo, exact] : {std::tuple{e.SinHi, e.SinLo, Real(sin(h))},
                                            std::tuple{e.CosHi, e.CosLo, Real(cos(h))}}) {
            EXPECT_EQ(hi, static_cast<Ld>(exact));
            EXPECT_EQ(lo, static_cast<Ld>(exact - hi));
        }
    }
}

TEST(Reduction, NonFiniteArgumentsAreInvalidOperations) {
    for (const double x :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        for (Ld (*f)(double) : {&Sin, &Cos, &Tan}) {
            try {
                f(x);
                ADD_FAILURE() << "no fault for " << x;
            } catch (const ArithmeticFault& fault) {
                EXPECT_EQ(fault.Kind(), FaultKind::InvalidOperation);
            }
        }
    }
}

} // namespace
} // namespace kelmar::checked

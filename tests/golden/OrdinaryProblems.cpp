#include "tests/golden/OrdinaryProblems.h"

#include "solver/Scripts.h"
#include "tests/solver/UnitSphereOracle.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kelmar::test {

namespace {

// Uniform on the sphere: z uniform in [−1, 1) and the longitude uniform
// (Archimedes' hat-box theorem), so no normal deviates are needed.
Vec RandomUnit(TSplitMix64& rng) {
    const long double z = 2.0L * rng.Uniform() - 1;
    const long double lon = 2 * OraclePi * rng.Uniform();
    const long double r = std::sqrt(1 - z * z);
    return {r * std::cos(lon), r * std::sin(lon), z};
}

// The shortest text of at most digits significant digits, as typed: plain
// decimal for values of 1 to 179, and independent of the locale.
std::string Typed(double x, int digits) {
    char text[32];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, x, std::chars_format::general, digits);
    return std::string(text, end);
}

} // namespace

TTypedProblem TOrdinaryProblems::Next() {
    std::array<double, ElementCount> tri;
    do {
        const Vec PA = RandomUnit(rng_), PB = RandomUnit(rng_), PC = RandomUnit(rng_);
        tri = TriangleOf(PA, PB, PC);
    } while (!std::all_of(tri.begin(), tri.end(), [](double x) { return x > 1 && x < 179; }));

    TTypedProblem p;
    p.Mask = ThreeElementMasks[static_cast<std::size_t>(id_++) % ThreeElementMasks.size()];
    const int digits = 10 + rng_.Below(3);
    for (int k = 0; k < ElementCount; ++k)
        if (p.Mask & (1 << k))
            p.Text[static_cast<std::size_t>(k)] = Typed(tri[static_cast<std::size_t>(k)], digits);
    return p;
}

std::string OrdinaryTable(int count, std::uint64_t seed) {
    std::string table = "id\ta\tb\tc\tA\tB\tC\n";
    TOrdinaryProblems problems(seed);
    for (int id = 0; id < count; ++id) {
        const TTypedProblem p = problems.Next();
        table += std::to_string(id);
        for (const std::string& cell : p.Text)
            (table += '\t') += cell;
        table += '\n';
    }
    return table;
}

} // namespace kelmar::test

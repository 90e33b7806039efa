// Cost of one solve per mask, against the floor: the transcendental calls
// (cos, sin, tan, atan, atan2, sqrt in extended precision) that the case makes
// on its own, with the same arguments, and nothing else.
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using kelmar::ElementCount;
using kelmar::SideCount;
using kelmar::TElementTable;
using kelmar::ThreeElementMasks;
using Ld = long double;

// A triangle well inside every case: no right arcs, no supplementary sides.
constexpr std::array<double, ElementCount> Reference = {48.0, 71.0, 63.0, 0, 0, 0};

TElementTable Solved() {
    TElementTable t{};
    for (int k = 0; k < SideCount; ++k)
        t[k].Value = Reference[k];
    kelmar::RunScript("1", t);
    for (auto& e : t)
        e.Alt = e.Value;
    return t;
}

TElementTable GivenFor(int mask) {
    const TElementTable solved = Solved();
    TElementTable t{};
    for (int k = 0; k < ElementCount; ++k)
        if (mask & (1 << k)) t[k].Value = solved[k].Value;
    return t;
}

// The arguments of every transcendental call the case makes, in the order
// it makes them, as seen from inside the base solver.
struct TCalls {
    std::vector<Ld> SinCos, Cos, Atan, Sqrt; // SinCos: both of one argument
    std::vector<std::pair<Ld, Ld>> Atan2;
};

Ld Rad(double deg) {
    return static_cast<double>(deg * kelmar::DegToRad);
}

void ArcCos(TCalls& c, Ld x) {
    c.Sqrt.push_back(1 - x * x);
    c.Atan2.push_back({std::sqrt(1 - x * x), x});
}

TCalls CallsFor(int mask) {
    // Solve once, then replay the script's transforms up to its solver
    // letter to see the triangle as the solver saw it.
    TElementTable t = GivenFor(mask);
    const std::string_view script = kelmar::CaseScript(mask);
    kelmar::RunScript(script, t);
    const std::size_t middle = script.size() / 2;
    kelmar::RunScript(script.substr(0, middle), t);
    const char solver = script[middle];

    TCalls c;
    auto trig = [&](int k, bool alt = false) {
        const Ld r = Rad(alt ? t[k].Alt : t[k].Value);
        c.SinCos.push_back(r);
    };
    auto cosOf = [&](int k, bool alt = false) {
        return std::cos(Rad(alt ? t[k].Alt : t[k].Value));
    };
    if (solver == '1') {
        trig(0), trig(1), trig(2);
        ArcCos(c, cosOf(3)), ArcCos(c, cosOf(4)), ArcCos(c, cosOf(5));
    } else if (solver == '3') {
        trig(0), trig(1);
        c.Cos.push_back(Rad(t[5].Value));
        ArcCos(c, cosOf(2));
        trig(2);
        ArcCos(c, cosOf(3)), ArcCos(c, cosOf(4));
    } else {
        const bool two = t[2].Value != t[2].Alt;
        trig(0), trig(1), trig(3);
        c.Sqrt.push_back(0.25L);
        c.Atan.push_back(std::tan(Rad(t[2].Value) / 2));
        if (two) c.Atan.push_back(std::tan(Rad(t[2].Alt) / 2));
        trig(2);
        ArcCos(c, cosOf(4)), ArcCos(c, cosOf(5));
        if (two) {
            trig(2, true);
            ArcCos(c, cosOf(4, true)), ArcCos(c, cosOf(5, true));
        }
    }
    return c;
}

void BM_RunScript(benchmark::State& state) {
    const int mask = ThreeElementMasks[static_cast<std::size_t>(state.range(0))];
    const TElementTable given = GivenFor(mask);
    const std::string_view script = kelmar::CaseScript(mask);
    for (auto _ : state) {
        TElementTable t = given;
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(kelmar::RunScript(script, t));
        benchmark::DoNotOptimize(t);
    }
    state.SetLabel("mask " + std::to_string(mask) + " \"" + std::string(script) + "\"");
}

void BM_Floor(benchmark::State& state) {
    const int mask = ThreeElementMasks[static_cast<std::size_t>(state.range(0))];
    TCalls c = CallsFor(mask);
    for (auto _ : state) {
        Ld sum = 0;
        // The compiler fuses sin and cos of one argument into one sincos
        // call, in the solver as here.
        for (Ld& x : c.SinCos)
            benchmark::DoNotOptimize(x), sum += std::cos(x) + std::sin(x);
        for (Ld& x : c.Cos)
            benchmark::DoNotOptimize(x), sum += std::cos(x);
        for (Ld& x : c.Atan)
            benchmark::DoNotOptimize(x), sum += std::atan(x);
        for (Ld& x : c.Sqrt)
            benchmark::DoNotOptimize(x), sum += std::sqrt(x);
        for (auto& [y, x] : c.Atan2)
            benchmark::DoNotOptimize(y), sum += std::atan2(y, x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel("mask " + std::to_string(mask));
}

constexpr int LastMask = static_cast<int>(ThreeElementMasks.size()) - 1;
BENCHMARK(BM_RunScript)->DenseRange(0, LastMask);
BENCHMARK(BM_Floor)->DenseRange(0, LastMask);

} // namespace

BENCHMARK_MAIN();

// A small portable random source for generated test problems: splitmix64
// (Steele, Lea and Flood's 64-bit mixer), and uniform doubles taken from its
// raw bits. The same seed gives the same problems with any compiler or
// standard library, which the distributions of <random> do not promise.
#pragma once

#include <cstdint>

namespace kelmar::test {

class TSplitMix64 {
public:
    explicit TSplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1): the top 53 bits as a binary fraction, exact.
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1p-53; }

    // Uniform in [low, high).
    double Uniform(double low, double high) { return low + (high - low) * Uniform(); }

    // Uniform in 0 .. n − 1 (n small: the bias of the modulo is below 2^-50).
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

} // namespace kelmar::test

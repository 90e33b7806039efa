// Random ordinary problems, typed as a user types them, for the golden file
// of kelmar-solve --table results: a triangle from three random unit vectors
// with all six elements strictly between 1° and 179°, the masks taken in
// turn, the three given values written with 10 to 12 significant digits.
// The input is regenerated from the seed each time; only the output is kept.
#pragma once

#include "solver/ElementTable.h"
#include "tests/solver/SplitMix64.h"

#include <array>
#include <cstdint>
#include <string>

namespace kelmar::test {

inline constexpr int OrdinaryCount = 100000;
inline constexpr std::uint64_t OrdinarySeed = 0x4b656c6d61720001u;

struct TTypedProblem {
    int Mask = 0;                               // bit k set: element k given
    std::array<std::string, ElementCount> Text; // the given texts, empty for sought elements
};

// The problems of the sequence that seed starts, in order: problem number n
// (from 0) has the n-th of the twenty masks, cyclically.
class TOrdinaryProblems {
public:
    explicit TOrdinaryProblems(std::uint64_t seed) : rng_(seed) {}
    TTypedProblem Next();

private:
    TSplitMix64 rng_;
    int id_ = 0;
};

// The kelmar-solve --table input of count problems: the header
// "id a b c A B C", then one line per problem, its id and the six cells
// (empty for the sought elements), tab-separated.
std::string OrdinaryTable(int count = OrdinaryCount, std::uint64_t seed = OrdinarySeed);

} // namespace kelmar::test

// kelmar-golden-input [COUNT [SEED]]: writes the table of ordinary problems
// (tests/golden/OrdinaryProblems.h) to standard output, by default the one
// the golden file was made from.
#include "tests/golden/OrdinaryProblems.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    using namespace kelmar::test;
    const int count = argc > 1 ? std::atoi(argv[1]) : OrdinaryCount;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : OrdinarySeed;
    const std::string table = OrdinaryTable(count, seed);
    return std::fwrite(table.data(), 1, table.size(), stdout) == table.size() ? 0 : 1;
}

// The seed of the hard problems the property test runs, and the report's default.
#pragma once

#include <cstdint>

namespace kelmar::test {

inline constexpr std::uint64_t HardCaseSeed = 0x6861726465646765u;

} // namespace kelmar::test

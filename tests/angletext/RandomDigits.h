// Random digit strings for the number reader's tests: 1 to most digits, and
// in one string in four a run of 0s and 9s to the end, which brings the
// decimal near the ends of the quick routes and of the 64-bit integer.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace kelmar {

inline std::string RandomDigits(std::mt19937_64& random, std::size_t most) {
    const auto count = static_cast<std::size_t>(1 + random() % most);
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits += static_cast<char>('0' + random() % 10);
    if (random() % 4 == 0)
        for (std::size_t i = random() % count; i < count; ++i)
            digits[i] = random() % 2 ? '9' : '0';
    return digits;
}

} // namespace kelmar

// The resolution type record: what one paragraph of the configuration file
// gives, and what the window installs (problem/Problem.h).
#pragma once

#include <array>
#include <string>

namespace kelmar {

struct TResolutionType {
    std::string Title;                 // the selector text
    std::array<std::string, 6> Labels; // element names, index order a b c A B C
    std::array<bool, 6> Complement{};  // typed and shown as 90 − x (side) or 180 − x (angle)
    std::array<int, 3> AngleSign{};    // A B C: +1, −1, or 0 when unset
    int SignMode = 0;                  // 1: signed angles in use, 0: not
    std::string InfoText;              // shown lines, each followed by CR LF
};

} // namespace kelmar

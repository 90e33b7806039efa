// The interpreter of script letters (internal to the solver), for a table of
// either arithmetic: "i", "j" and "p" are the overloads SwapI, SwapJ and
// Polar of the table's type, found with it; "1", "3" and "5" go to solve.
#pragma once

#include "solver/BaseSolvers.h"

#include <string_view>

namespace kelmar {

template <typename Table, typename Solve>
int InterpretLetters(std::string_view script, Table& t, Solve&& solve) {
    int code = Solved;
    for (char letter : script) {
        switch (letter) {
        case '1':
        case '3':
        case '5':
            code = solve(letter, t);
            break;
        case 'i':
            SwapI(t);
            break;
        case 'j':
            SwapJ(t);
            break;
        case 'p':
            Polar(t);
            break;
        default:
            break;
        }
    }
    return code;
}

} // namespace kelmar

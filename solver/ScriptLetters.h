// The interpreter of script letters (internal to the solver), for a table of
// either arithmetic: "i", "j" and "p" are the overloads SwapI, SwapJ and
// Polar of the table's type, found with it; "1", "3" and "5" go to solve,
// and moved(letter, t) follows each transform.
#pragma once

#include "solver/BaseSolvers.h"
#include "solver/Trace.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace kelmar {

template <typename Table, typename Solve, typename Moved>
int InterpretLetters(std::string_view script, Table& t, Solve&& solve, Moved&& moved) {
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
            moved(letter, t);
            break;
        case 'j':
            SwapJ(t);
            moved(letter, t);
            break;
        case 'p':
            Polar(t);
            moved(letter, t);
            break;
        default:
            break;
        }
    }
    return code;
}

// Six entries, one for each place, moved as a transform letter moves the
// table's elements: "i" exchanges a, A with b, B, "j" b, B with c, C, "p"
// each side with its opposite angle; other letters leave them.
template <typename T>
constexpr void MoveAsLetter(std::array<T, ElementCount>& at, char letter) noexcept {
    if (letter == 'i') std::swap(at[0], at[1]), std::swap(at[3], at[4]);
    if (letter == 'j') std::swap(at[1], at[2]), std::swap(at[4], at[5]);
    if (letter == 'p')
        for (std::size_t k = 0; k < SideCount; ++k)
            std::swap(at[k], at[k + SideCount]);
}

// The same for a set of places (bit k for place k).
constexpr int MovedPlaces(int places, char letter) noexcept {
    std::array<bool, ElementCount> in{};
    for (std::size_t k = 0; k < in.size(); ++k)
        in[k] = ((places >> k) & 1) != 0;
    MoveAsLetter(in, letter);
    int moved = 0;
    for (std::size_t k = 0; k < in.size(); ++k)
        moved |= in[k] ? 1 << k : 0;
    return moved;
}

// Where a script's three given elements stand before it runs: the places
// its base solver reads (a, b, c for "1"; a, b, C for "3"; a, b, A for
// "5"), taken back through the letters before it, each its own inverse.
// 0 for a script with no solver letter.
constexpr int GivenPlaces(std::string_view script) noexcept {
    const std::size_t solver = script.find_first_of("135");
    if (solver == std::string_view::npos) return 0;
    int places = script[solver] == '1' ? 0b000111 : script[solver] == '3' ? 0b100011 : 0b001011;
    for (std::size_t i = solver; i-- > 0;)
        places = MovedPlaces(places, script[i]);
    return places;
}

// A transform of the reduction into trace: its letter, the Value fields
// after it (value(k) for place k) and where the givens now stand. The
// letters after the base solver only undo these and are not recorded.
template <typename ValueOf>
void RecordTransform(TSolverTrace& trace, char letter, ValueOf&& value) {
    if (trace.Solver != 0 || trace.ReductionCount >= MaxReduction) return;
    const int before = trace.ReductionCount == 0 ? GivenPlaces(trace.Script)
                                                 : trace.Reduction[trace.ReductionCount - 1].Given;
    TTraceStep& step = trace.Reduction[trace.ReductionCount++];
    step.Letter = letter;
    for (int k = 0; k < ElementCount; ++k)
        step.Values[static_cast<std::size_t>(k)] = value(k);
    step.Given = MovedPlaces(before, letter);
}

} // namespace kelmar

#include "solver/ElementTable.h"

#include <utility>

namespace kelmar {

void SwapI(TElementTable& t) noexcept {
    std::swap(t[0], t[1]);
    std::swap(t[3], t[4]);
}

void SwapJ(TElementTable& t) noexcept {
    std::swap(t[1], t[2]);
    std::swap(t[4], t[5]);
}

void Polar(TElementTable& t) noexcept {
    // Sides of the polar triangle are the supplements of the angles, and
    // its angles the supplements of the sides.
    for (TElement& e : t) {
        e.Value = HalfTurn - e.Value;
        e.Alt = HalfTurn - e.Alt;
    }
    std::swap(t[0], t[3]);
    std::swap(t[1], t[4]);
    std::swap(t[2], t[5]);
}

bool IsNear(double x, double ref) noexcept {
    constexpr long double below = 0.9999999999L;
    constexpr long double above = 1.0000000001L;
    return below * ref < x && x < above * ref;
}

} // namespace kelmar

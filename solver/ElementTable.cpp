#include "solver/ElementTable.h"

#include <utility>

namespace kelmar {

void SwapI(TElementTable& t) noexcept {
    std::swap(t[0], t[1]);
    std::swap(t[Opposite(0)], t[Opposite(1)]);
}

void SwapJ(TElementTable& t) noexcept {
    std::swap(t[1], t[2]);
    std::swap(t[Opposite(1)], t[Opposite(2)]);
}

void Polar(TElementTable& t) noexcept {
    // Sides of the polar triangle are the supplements of the angles, and
    // its angles the supplements of the sides.
    for (TElement& e : t) {
        e.Value = HalfTurn - e.Value;
        e.Alt = HalfTurn - e.Alt;
    }
    for (int k = 0; k < SideCount; ++k)
        std::swap(t[k], t[Opposite(k)]);
}

bool IsNear(double x, double ref) noexcept {
    constexpr long double below = 0.9999999999L;
    constexpr long double above = 1.0000000001L;
    return below * ref < x && x < above * ref;
}

} // namespace kelmar

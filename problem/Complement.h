// The complement convention of a resolution type (internal to problem/): an
// element flagged in Complement is typed and shown as 90 − x for a side and
// 180 − x for an angle, and stored as x.
#pragma once

#include "solver/ElementTable.h"

namespace kelmar {

inline double ComplementOf(int k, double x) {
    return (IsAngle(k) ? HalfTurn : QuarterTurn) - x;
}

} // namespace kelmar

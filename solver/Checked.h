// Checked extended-precision arithmetic for the base solvers (internal).
//
// Each helper tests its operands where the hardware would raise a condition
// and throws the matching ArithmeticFault instead, so that a fault is the
// same at every optimisation level and never depends on the FPU's flags.
#pragma once

#include "solver/ArithmeticFault.h"
#include "solver/ElementTable.h"
#include "solver/SineCosine.h"

#include <cfloat>
#include <cmath>

namespace kelmar::checked {

using Ld = long double; // x86-64: the 80-bit x87 extended type

[[noreturn]] inline void Fault(FaultKind kind) {
    throw ArithmeticFault(kind);
}

// The trigonometric functions of a non-finite argument are invalid
// operations; the sine and cosine of a finite one are the C library's to the
// bit (solver/SineCosine.h).
inline Ld Cos(double x_r) {
    if (!std::isfinite(x_r)) Fault(FaultKind::InvalidOperation);
    return __imag__ sincos::SinCosFinite(x_r);
}
inline Ld Sin(double x_r) {
    if (!std::isfinite(x_r)) Fault(FaultKind::InvalidOperation);
    return __real__ sincos::SinCosFinite(x_r);
}
inline Ld Tan(double x_r) {
    if (!std::isfinite(x_r)) Fault(FaultKind::InvalidOperation);
    return std::tan(static_cast<Ld>(x_r));
}

inline Ld Div(Ld n, Ld d) {
    if (std::isnan(n) || std::isnan(d)) Fault(FaultKind::InvalidOperation);
    if (d == 0) Fault(n == 0 ? FaultKind::InvalidOperation : FaultKind::DivisionByZero);
    if (std::isinf(n) && std::isinf(d)) Fault(FaultKind::InvalidOperation);
    return n / d;
}

inline Ld Sqrt(Ld x) {
    if (std::isnan(x) || x < 0) Fault(FaultKind::InvalidOperation);
    return std::sqrt(x);
}

// Arc cosine as atan2(√(1 − x²), x): an argument beyond ±1 takes the square
// root of a negative number, the invalid operation. Rounded to a double.
inline double ArcCos(Ld x) {
    return StoreDouble(std::atan2(Sqrt(1 - x * x), x));
}

// Degrees to radians, rounded to a double (the radian value every solver keeps).
inline double ToRad(double deg) {
    return StoreDouble(deg * DegToRad);
}
// Radians to degrees, rounded to a double when stored.
inline double ToDeg(double rad) {
    return StoreDouble(rad / DegToRad);
}

} // namespace kelmar::checked

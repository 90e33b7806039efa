// Floating-point faults of the exact core, as C++ exceptions.
//
// The solver and the angle reader never let the hardware trap. Each operation
// that could raise one of the three IEEE conditions the program cares about is
// checked where it happens, and the condition becomes an ArithmeticFault whose
// what() is the French text the user is shown (the front end appends a full
// stop).
#pragma once

#include <cmath>
#include <stdexcept>

namespace kelmar {

enum class FaultKind {
    InvalidOperation, // sqrt of a negative number (arc cosine beyond ±1), 0/0, inf − inf
    DivisionByZero,   // a non-zero number divided by zero
    Overflow,         // a value beyond the range of a double stored into a double
};

class ArithmeticFault : public std::runtime_error {
public:
    explicit ArithmeticFault(FaultKind kind);
    FaultKind Kind() const noexcept { return kind_; }

private:
    FaultKind kind_;
};

// The message for each kind: "Opération en virgule flottante incorrecte",
// "Division par zéro en virgule flottante", "Débordement en virgule flottante".
const char* FaultMessage(FaultKind kind) noexcept;

// Rounds an extended (x86-64 80-bit) value to the double it is stored as: a
// finite value beyond the double range is the overflow fault, NaN (inf − inf,
// 0/0 left unchecked) the invalid operation.
inline double StoreDouble(long double x) {
    if (std::isnan(x)) throw ArithmeticFault(FaultKind::InvalidOperation);
    const double d = static_cast<double>(x);
    if (std::isinf(d) && !std::isinf(x)) throw ArithmeticFault(FaultKind::Overflow);
    return d;
}

} // namespace kelmar

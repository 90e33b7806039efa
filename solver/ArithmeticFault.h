// Floating-point faults of the exact core, as C++ exceptions.
//
// The solver and the angle reader never let the hardware trap. Each operation
// that could raise one of the three IEEE conditions the program cares about is
// checked where it happens, and the condition becomes an ArithmeticFault whose
// what() is the French text the user is shown (the front end appends a full
// stop).
#pragma once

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

} // namespace kelmar

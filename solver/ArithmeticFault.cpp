/*
 * Maps a fault kind to the French text that the exception carries as its what().
 */
#include "solver/ArithmeticFault.h"

namespace kelmar {

const char* FaultMessage(FaultKind kind) noexcept {
    switch (kind) {
    case FaultKind::InvalidOperation:
        return "Opération en virgule flottante incorrecte";
    case FaultKind::DivisionByZero:
        return "Division par zéro en virgule flottante";
    case FaultKind::Overflow:
        return "Débordement en virgule flottante";
    }
    // Reached only by a value that is none of the three enumerators, which then reads as an
    // invalid operation.
    return "Opération en virgule flottante incorrecte";
}

ArithmeticFault::ArithmeticFault(FaultKind kind)
    : std::runtime_error(FaultMessage(kind)), kind_(kind) {}

} // namespace kelmar

// The text a front end's default fault handler shows for a fault that left a
// rule (ArithmeticFault, IoFault): its message with a full stop appended,
// "Débordement en virgule flottante." or "Fichier introuvable."; memory
// exhaustion (std::bad_alloc) is "Mémoire insuffisante.".
#pragma once

#include <exception>
#include <string>

namespace kelmar {

std::string FaultReportText(const std::exception& fault);

} // namespace kelmar

#include "problem/FaultReport.h"

#include <new>

namespace kelmar {

std::string FaultReportText(const std::exception& fault) {
    // The library's own text for memory exhaustion is English ("std::bad_alloc"):
    // a type file line too long to hold ends the action with a French message.
    if (dynamic_cast<const std::bad_alloc*>(&fault) != nullptr) return "Mémoire insuffisante.";
    return std::string(fault.what()) + ".";
}

} // namespace kelmar

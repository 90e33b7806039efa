#include "problem/FaultReport.h"

namespace kelmar {

std::string FaultReportText(const std::exception& fault) {
    return std::string(fault.what()) + ".";
}

} // namespace kelmar

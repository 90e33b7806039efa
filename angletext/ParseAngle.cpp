// Reading an angle typed as degrees°minutes°seconds°… into degrees.
#include "angletext/AngleText.h"

#include "solver/ArithmeticFault.h"

#include <cfloat>
#include <cmath>

namespace kelmar {
namespace {

// Minutes per degree, seconds per minute, and so on for every later component.
constexpr long double Sexagesimal = 60;

} // namespace

bool ParseAngle(std::string_view text, std::string_view sep, double& value) {
    value = 0;
    if (text.empty()) return false;
    // One component, the common case, read without looking for the
    // separator first: a text holding a separator that no number can hold
    // (one beginning with a byte beyond ASCII, as the degree sign does)
    // fails ReadNumber's grammar before anything is computed, and takes the
    // way below.
    if (!sep.empty() && static_cast<unsigned char>(sep[0]) >= 0x80) {
        double component = 0;
        if (ReadNumber(text, component)) {
            value = component + 0.0; // −0 reads as +0
            return true;
        }
    }
    // The k-th component is divided by ±60^(k−1). Held in extended precision
    // it is exact up to 60^16 and never overflows a count of components the
    // way a 32-bit integer would at the seventh. It stops growing near the top
    // of the extended range: a finite component divided by that adds less than
    // 1e-4600, which no double shows, while an infinite one must stay infinite
    // rather than become inf/inf.
    long double divisor = 1;
    for (bool first = true;; first = false) {
        const std::size_t pos = text.find(sep);
        double component = 0;
        if (!ReadNumber(text.substr(0, pos), component)) return false;
        // The running sum is stored into the double value at every step. The
        // first step is the component itself (+ 0, so that −0 reads as +0),
        // exactly what 0 + component / 1 gives in extended precision.
        value = first ? component + 0.0 : StoreDouble(value + component / divisor);
        if (std::fabs(divisor) <= LDBL_MAX / Sexagesimal) divisor *= Sexagesimal;
        // A negative component flips the sign of every later one. A leading
        // minus counts even on a zero ('-0°30' is −0.5): the first component
        // is negative by its sign bit. A later −0 flips nothing.
        if (component < 0 || (first && std::signbit(component))) divisor = -divisor;
        if (pos == std::string_view::npos || pos + sep.size() == text.size()) return true;
        text.remove_prefix(pos + sep.size());
    }
}

} // namespace kelmar

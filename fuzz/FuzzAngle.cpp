// The angle reader on arbitrary bytes. A success is a number (infinite only
// through the 5120-exponent rule), a failure leaves whatever was summed, and
// the only fault is arithmetic. Every finite number read is written back by
// FormatNumber and read again: the text reads as a 15-digit rounding of the
// number, and writing that reading gives the same text.
#include "angletext/AngleText.h"
#include "solver/ArithmeticFault.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void CheckRoundTrip(double x) {
    if (!std::isfinite(x)) return;
    const std::string text = kelmar::FormatNumber(x);
    double back = 0;
    if (!kelmar::ReadNumber(text, back)) std::abort();
    // 15 significant digits: within half a unit of the 15th digit (at most
    // 5e-15 of x, a little more for the rounding through 18 digits), plus the
    // rounding of the text back to a double (one unit in the last place).
    const double ulp = std::nextafter(std::fabs(back), INFINITY) - std::fabs(back);
    if (std::fabs(back - x) > 5.0001e-15 * std::fabs(x) + ulp) std::abort();
    if (kelmar::FormatNumber(back) != text) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        double number = 0;
        if (kelmar::ReadNumber(text, number)) {
            if (std::isnan(number)) std::abort();
            CheckRoundTrip(number);
        }
    } catch (const kelmar::ArithmeticFault&) {
    }
    try {
        double value = 0;
        if (kelmar::ParseAngle(text, kelmar::DegreeSign, value)) {
            if (std::isnan(value)) std::abort();
            CheckRoundTrip(value);
        }
    } catch (const kelmar::ArithmeticFault&) {
    }
    return 0;
}

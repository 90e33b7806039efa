// The angle reader on arbitrary bytes. A success is a number (infinite only
// through the 5120-exponent rule), a failure leaves whatever was summed, and
// the only fault is arithmetic. Every finite number read is written back by
// FormatNumber and read again: the text reads as a 15-digit rounding of the
// number, and writing that reading gives the same text; written as D°M°S it
// reads back within the writer's rounding.
#include "angletext/AngleText.h"
#include "angletext/FormatDms.h"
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

    // The D°M°S text reads back within half a millionth of a second (the
    // writer's rounding), plus the reader's roundings of its three partial
    // sums to doubles; negative values included, below one degree too.
    if (std::fabs(x) >= 1e9) return;
    const std::string dms = kelmar::FormatDms(x);
    double dmsBack = 0;
    if (!kelmar::ParseAngle(dms, kelmar::DegreeSign, dmsBack)) std::abort();
    const double dmsUlp = std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
    if (std::fabs(dmsBack - x) > 0.5e-6 / 3600 * 1.0001 + 2 * dmsUlp) std::abort();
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

// Computed numbers as degrees°minutes°seconds: in the entry format, so that
// the text can be typed back into a field, or in the typographic form
// d°m′s″ of printed tables.
#pragma once

#include "angletext/AngleText.h"

#include <string>
#include <string_view>

namespace kelmar {

struct TDmsStyle {
    // Decimals of the seconds, 0 to 6, written even when zero; −1: up to six,
    // trailing zeros removed.
    int Decimals = -1;
    // d°m′s″ (U+2032, U+2033) instead of d°m°s; the reader does not read it.
    bool Typographic = false;
};

// '10°30°0', '11°0°0' for 10.9999999999, '0°0°0.36' for 0.0001. Seconds are
// rounded to the style's decimals (half away from zero), and the rounding
// carries into minutes and degrees, so neither 60 seconds nor 60 minutes is
// ever written. A negative value carries its '-' on the degrees, also below
// one degree ('-10°30°0' is −10.5, '-0°30°0' is −0.5), and reads back as
// itself. A value that rounds to 0 is '0°0°0'. Non-finite values and
// magnitudes of 1e9 degrees or more fall back to FormatNumber.
std::string FormatDms(double degrees);
// With 2 decimals, 10.51 is '10°30°36.00'; typographic, '10°30′36.00″'.
std::string FormatDms(double degrees, const TDmsStyle& style);
// The same text written into buffer, without allocating (the view points
// into buffer, or where FormatNumberTo's does).
std::string_view FormatDmsTo(double degrees, const TDmsStyle& style, TNumberBuffer& buffer);

} // namespace kelmar

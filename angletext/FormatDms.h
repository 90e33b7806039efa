// Computed numbers as degrees°minutes°seconds, in the entry format so that
// the text can be typed back into a field.
#pragma once

#include <string>

namespace kelmar {

// '10°30°0', '11°0°0' for 10.9999999999, '0°0°0.36' for 0.0001. Seconds are
// rounded to six decimals (half away from zero) with trailing zeros removed,
// and the rounding carries into minutes and degrees, so neither 60 seconds
// nor 60 minutes is ever written. A negative value carries its '-' on the
// degrees, also below one degree ('-10°30°0' is −10.5, '-0°30°0' is −0.5),
// and reads back as itself.
// A value that rounds to 0 is '0°0°0'. Non-finite values and magnitudes of
// 1e9 degrees or more fall back to FormatNumber.
std::string FormatDms(double degrees);

} // namespace kelmar

// The texts the figure writes beside its vertices and sides: the values as
// the fields show them, rounded for a picture (the fields keep all fifteen
// digits), and the element names, cut when long.
#pragma once

#include <string>

namespace kelmar::figure {

enum class TValueStyle {
    Hundredths, // 36.58°
    Dms,        // 36°34′31″
};

// shown: a field's text, as typed ('45°30°15', '-12.5') or as written for a
// computed element ('36.5751621881194'). A number is rounded:
//   Hundredths: to 0.01°, trailing zeros dropped ("36.58°", "30°", "−12.5°"),
//     or with exactly `decimals` decimals (0 to 2: the figure's one count,
//     "59.40°" beside "56.75°"); below 0.1° in magnitude three significant
//     digits ("0.00123°");
//   Dms: to the second with the typographic marks, minutes and seconds in
//     two digits ("45°30′15″", "50°00′00″"); below a minute of arc, the
//     seconds to three significant digits ("3.6″").
// A rounding never writes a multiple of 90° (0°, 90°, 180°) for a value
// that is not exactly one: it keeps the digits that show the difference
// ("179.9955°", "89°59′59.9″").
// A minus is the typographic minus U+2212. A relation ('= C', '= 90 - C')
// keeps its words with that minus; any other text (empty, 'INF') is kept.
std::string PictureValue(const std::string& shown, TValueStyle style, int decimals = -1);
// A number of degrees written as PictureValue writes a field's number.
std::string PictureDegrees(double v, TValueStyle style, int decimals = -1);
// The decimals (0 to 2) a field's number takes in hundredths with its
// trailing zeros dropped; 0 for a text that is no number or for a value
// below 0.1°, which keeps three significant digits.
int PictureDecimals(const std::string& shown);

// The longest name written on the figure, in characters; a longer one is cut
// and ends with "…".
inline constexpr std::size_t MaxNameLength = 14;
std::string PictureName(const std::string& name);

} // namespace kelmar::figure

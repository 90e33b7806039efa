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
//   Hundredths: to 0.01°, trailing zeros dropped ("36.58°", "30°", "−12.5°");
//     below 0.1° in magnitude three significant digits ("0.00123°");
//   Dms: to the second with the typographic marks ("45°30′15″"); below a
//     minute of arc, the seconds to three significant digits ("3.6″").
// A minus is the typographic minus U+2212. A relation ('= C', '= 90 - C')
// keeps its words with that minus; any other text (empty, 'INF') is kept.
std::string PictureValue(const std::string& shown, TValueStyle style);

// The longest name written on the figure, in characters; a longer one is cut
// and ends with "…".
inline constexpr std::size_t MaxNameLength = 14;
std::string PictureName(const std::string& name);

} // namespace kelmar::figure

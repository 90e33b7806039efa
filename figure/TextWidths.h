// The widths of the figure's texts, for laying them out without a toolkit:
// every text of the figure is set in DejaVu Sans (its bold for the element
// names), whose advance widths are tabled here for Latin, Greek and the
// typographic marks (a character outside the table counts an em and a
// quarter). Kerning is not applied, neither here nor by the painters, and a
// painter squeezes a text that its font sets wider than the box found here.
#pragma once

#include "figure/FontAdvances.h"

#include <cstddef>
#include <string_view>

namespace kelmar::figure {

inline constexpr std::string_view FontFamily = "DejaVu Sans";
// The font's ascent and descent in ems: a line's box is their sum high,
// with the baseline the ascent below its top.
inline constexpr double FontAscent = static_cast<double>(dejavu::AscentUnits) / dejavu::UnitsPerEm,
                        FontDescent =
                            static_cast<double>(dejavu::DescentUnits) / dejavu::UnitsPerEm;

// The advance of the UTF-8 text in ems.
double TextWidth(std::string_view utf8, bool bold);

// The next code point of text from byte i, and i moved past it; a byte that
// is not the start of a valid sequence gives U+FFFD and moves one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

} // namespace kelmar::figure

// The advance widths of DejaVu Sans and its bold (figure/FontAdvances.h,
// written by tools/MakeFontAdvances.cpp from the fonts-dejavu-core package),
// summed over a text's code points.
#include "figure/TextWidths.h"

namespace kelmar::figure {

namespace {

// A character outside the tables counts an em and a quarter, wider than
// the letters of any script: the painters squeeze a text that a fallback
// font sets wider than its box.
constexpr int UnlistedAdvance = dejavu::UnitsPerEm * 5 / 4;

double Advance(char32_t c, bool bold) {
    for (const dejavu::TAdvanceRange& r : bold ? dejavu::BoldRanges : dejavu::RegularRanges)
        if (c >= r.First && c - r.First < r.Count) return r.Advances[c - r.First];
    return UnlistedAdvance;
}

} // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    char32_t code = 0, minimum = 0;
    if (b < 0x80) {
        ++i;
        return b;
    }
    if ((b & 0xE0) == 0xC0)
        n = 2, minimum = 0x80, code = b & 0x1Fu;
    else if ((b & 0xF0) == 0xE0)
        n = 3, minimum = 0x800, code = b & 0x0Fu;
    else if ((b & 0xF8) == 0xF0)
        n = 4, minimum = 0x10000, code = b & 0x07u;
    if (n == 0 || i + n > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (c & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += n;
    return code;
}

double TextWidth(std::string_view utf8, bool bold) {
    double units = 0;
    for (std::size_t i = 0; i < utf8.size();)
        units += Advance(NextCodePoint(utf8, i), bold);
    return units / dejavu::UnitsPerEm;
}

} // namespace kelmar::figure

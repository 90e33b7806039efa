/*
 * Shortens values and names for display in the picture. PictureValue takes the text of a value,
 * leaves an empty or unreadable one alone, only restyles the signs of a relation beginning with
 * '=', and otherwise parses the angle and lets Rounded write it in the chosen style. Small
 * magnitudes switch to three significant digits, so they do not collapse to zero.
 */
#include "figure/ValueText.h"

#include "figure/TextWidths.h"

#include "angletext/AngleText.h"
#include "angletext/FormatDms.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace kelmar::figure {

namespace {

constexpr std::string_view Minus = "\xE2\x88\x92";      // U+2212
constexpr std::string_view SecondMark = "\xE2\x80\xB3"; // U+2033
constexpr std::string_view Ellipsis = "\xE2\x80\xA6";   // U+2026
constexpr double SecondsPerDegree = 3600;

// The search resumes after the inserted text, so a replacement containing the searched text cannot
// loop.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// x ≥ 0 with `decimals` decimals, trailing zeros and a bare point dropped.
std::string Fixed(double x, int decimals) {
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    std::string text(buffer, r.ptr);
    // "12.50" becomes "12.5" and "12.00" becomes "12". Without the test for a point, "100" would
    // lose its zeros and read "1".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

// x > 0 to three significant digits, in fixed notation down to a millionth
// of a millionth, below that as '1.23E-15'.
std::string ThreeDigits(double x) {
    const int exponent = static_cast<int>(std::floor(std::log10(x)));
    // For 0.0456 the exponent is −2, giving 4 decimals; from 100 upwards none are kept.
    if (exponent >= -12) return Fixed(x, std::max(0, 2 - exponent));
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 2);
    std::string text(buffer, r.ptr);
    ReplaceAll(text, "e", "E");
    return text;
}

std::string Rounded(double v, TValueStyle style) {
    const double magnitude = std::fabs(v);
    std::string text;
    if (style == TValueStyle::Hundredths) {
        text = magnitude >= 0.1 || magnitude == 0 ? Fixed(std::round(magnitude * 100) / 100, 2)
                                                  : ThreeDigits(magnitude);
        text += DegreeSign;
    } else if (magnitude > 0 && magnitude * 60 < 1) {
        // Below one minute the angle is given in seconds alone: 0.001° becomes 3.6″.
        text = ThreeDigits(magnitude * SecondsPerDegree);
        text += SecondMark;
    } else {
        text = FormatDms(magnitude, TDmsStyle{0, true});
    }
    // The sign is added last, as all the rounding works on the magnitude.
    if (v < 0) text.insert(0, Minus);
    return text;
}

} // namespace

std::string PictureValue(const std::string& shown, TValueStyle style) {
    if (shown.empty()) return shown;
    if (shown[0] == '=') {
        std::string relation = shown;
        ReplaceAll(relation, " - ", " " + std::string(Minus) + " ");
        ReplaceAll(relation, "= -", "= " + std::string(Minus));
        return relation;
    }
    double v = 0;
    try {
        if (!ParseAngle(shown, DegreeSign, v) || !std::isfinite(v)) return shown;
    } catch (...) {
        return shown; // a number beyond the double range is shown as typed
    }
    return Rounded(v, style);
}

std::string PictureName(const std::string& name) {
    std::size_t count = 0, cut = 0;
    for (std::size_t i = 0; i < name.size();) {
        NextCodePoint(name, i);
        // Counts code points, not bytes, so the cut never splits a character. It leaves one place
        // for the ellipsis: with a limit of 10, a longer name keeps 9.
        if (++count == MaxNameLength - 1) cut = i;
    }
    return count <= MaxNameLength ? name : name.substr(0, cut) + std::string(Ellipsis);
}

} // namespace kelmar::figure

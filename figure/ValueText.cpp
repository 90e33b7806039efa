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
constexpr std::string_view MinuteMark = "\xE2\x80\xB2"; // U+2032
constexpr double SecondsPerDegree = 3600;
// Decimals a rounding may add to tell a value from 0°, 90° or 180°: of the
// degree, past which a double's 15 digits run out at 180, and of the second.
constexpr int MaxDecimals = 12, DmsMaxDecimals = 6;

// The search resumes after the inserted text, so a replacement containing the searched text cannot
// loop.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// x ≥ 0 with `decimals` decimals; when trim, trailing zeros and a bare
// point dropped.
std::string Fixed(double x, int decimals, bool trim) {
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    std::string text(buffer, r.ptr);
    if (trim && text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

// x > 0 to three significant digits, in fixed notation down to a millionth
// of a millionth, below that as '1.23E-15'.
std::string ThreeDigits(double x) {
    const int exponent = static_cast<int>(std::floor(std::log10(x)));
    if (exponent >= -12) return Fixed(x, std::max(0, 2 - exponent), true);
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 2);
    std::string text(buffer, r.ptr);
    ReplaceAll(text, "e", "E");
    return text;
}

// A multiple of the quarter turn (0, 90, 180, …): what a rounding must not
// write for a value that is not exactly one.
bool IsQuarterTurns(double x) {
    return std::fmod(x, 90.0) == 0;
}

// The decimals of a magnitude at or above 0.1° in hundredths, as few as
// keep the difference from a quarter-turn multiple it rounds to.
int DecimalsFor(double magnitude, int decimals) {
    for (int d = decimals; d <= MaxDecimals; ++d) {
        const double scale = std::pow(10.0, d);
        const double r = std::round(magnitude * scale) / scale;
        if (!IsQuarterTurns(r) || r == magnitude) return d;
    }
    return MaxDecimals;
}

// d°mm′ss″ with two-digit minutes and seconds, as printed tables write
// them: FormatDms's typographic text with its minutes and seconds padded.
std::string PaddedDms(double magnitude, int secondDecimals) {
    const std::string text = FormatDms(magnitude, TDmsStyle{secondDecimals, true});
    const std::size_t degree = text.find(DegreeSign), minute = text.find(MinuteMark);
    if (degree == std::string::npos || minute == std::string::npos) return text;
    std::string minutes =
        text.substr(degree + DegreeSign.size(), minute - degree - DegreeSign.size());
    std::string seconds = text.substr(minute + MinuteMark.size());
    if (minutes.size() < 2) minutes.insert(0, "0");
    if (seconds.find_first_not_of("0123456789") == 1) seconds.insert(0, "0");
    return text.substr(0, degree + DegreeSign.size()) + minutes + std::string(MinuteMark) + seconds;
}

std::string Rounded(double v, TValueStyle style, int decimals) {
    const double magnitude = std::fabs(v);
    std::string text;
    if (style == TValueStyle::Hundredths) {
        if (magnitude >= 0.1 || magnitude == 0) {
            const int d = DecimalsFor(magnitude, decimals < 0 ? 2 : decimals);
            text = Fixed(magnitude, d, decimals < 0 || d > decimals);
        } else {
            text = ThreeDigits(magnitude);
        }
        text += DegreeSign;
    } else if (magnitude > 0 && magnitude * 60 < 1) {
        text = ThreeDigits(magnitude * SecondsPerDegree);
        text += SecondMark;
    } else {
        // To the second; with decimals of the second where the second would
        // round to a quarter-turn multiple the value is not, and in
        // hundredths of a degree where even six decimals of it would.
        int d = 0;
        const double secondsPerUnit = SecondsPerDegree;
        while (d <= DmsMaxDecimals) {
            const double scale = std::pow(10.0, d) * secondsPerUnit;
            const double r = std::round(magnitude * scale) / scale;
            if (!IsQuarterTurns(r) || r == magnitude) break;
            ++d;
        }
        text = d > DmsMaxDecimals
                   ? Fixed(magnitude, DecimalsFor(magnitude, 2), true) + std::string(DegreeSign)
                   : PaddedDms(magnitude, d);
    }
    if (v < 0) text.insert(0, Minus);
    return text;
}

// The value a figure's text reads as a number, if it is one.
bool NumberOf(const std::string& shown, double& v) {
    if (shown.empty() || shown[0] == '=') return false;
    try {
        return ParseAngle(shown, DegreeSign, v) && std::isfinite(v);
    } catch (...) {
        return false; // a number beyond the double range is shown as typed
    }
}

} // namespace

std::string PictureValue(const std::string& shown, TValueStyle style, int decimals) {
    if (shown.empty()) return shown;
    if (shown[0] == '=') {
        std::string relation = shown;
        ReplaceAll(relation, " - ", " " + std::string(Minus) + " ");
        ReplaceAll(relation, "= -", "= " + std::string(Minus));
        return relation;
    }
    double v = 0;
    if (!NumberOf(shown, v)) return shown;
    return Rounded(v, style, decimals);
}

std::string PictureDegrees(double v, TValueStyle style, int decimals) {
    return std::isfinite(v) ? Rounded(v, style, decimals) : FormatNumber(v);
}

int PictureDecimals(const std::string& shown) {
    double v = 0;
    if (!NumberOf(shown, v) || std::fabs(v) < 0.1) return 0;
    const std::string text = Fixed(std::round(std::fabs(v) * 100) / 100, 2, true);
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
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

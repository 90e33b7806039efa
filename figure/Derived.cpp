/*
 * Computes the derived quantities of a triangle from its three sides, then words them in two
 * forms. Derive gives the numbers, DetailLines turns them into name and value pairs, and
 * ShownDetailLines rewrites those pairs with units. The last step reads the pairs by position, so
 * the order of the lines is shared between the two functions.
 */
#include "figure/Derived.h"

#include "angletext/AngleText.h"

#include <cmath>

namespace kelmar::figure {

namespace {

using Ld = long double;

// Takes an angle in degrees to half of it in radians, so that the half angles of the formulas need
// no separate division.
constexpr Ld HalfDegToRad = DegToRad / 2;

Ld ToDeg(Ld r) {
    return r / DegToRad;
}

} // namespace

TDerived Derive(const TSolution& e) {
    const Ld a = e[0], b = e[1], c = e[2];
    // Half perimeter and its three differences, each from the sides directly.
    const Ld s = (a + b + c) / 2;
    // Subtracting from the rounded s instead would lose digits when a difference is small.
    const Ld sa = (b + c - a) / 2, sb = (c + a - b) / 2, sc = (a + b - c) / 2;

    TDerived d;
    // L'Huilier; tan of quarter angles, all in 0..90°. A rounding that makes
    // one difference slightly negative (a flat triangle) is an excess of 0.
    const Ld product = std::tan(s * HalfDegToRad) * std::tan(sa * HalfDegToRad) *
                       std::tan(sb * HalfDegToRad) * std::tan(sc * HalfDegToRad);
    // With three sides of 90°, s is 135 and each difference 45: the product is tan 67.5° · tan³
    // 22.5° ≈ 0.1716, its root 0.4142 is the tangent of 22.5°, and four times that is an excess of
    // 90°.
    const Ld excess_r = 4 * std::atan(std::sqrt(std::fmax(product, 0.0L)));
    d.Excess = static_cast<double>(ToDeg(excess_r));
    d.Area = static_cast<double>(excess_r);
    d.EarthArea = static_cast<double>(excess_r * EarthRadiusKm * EarthRadiusKm);
    d.Perimeter = static_cast<double>(a + b + c);

    // Clamped like the product above, since the root of a slightly negative value would be NaN.
    // For three sides of 90° n is 0.25, which gives R ≈ 54.74° and r ≈ 35.26°.
    const Ld n = std::fmax(std::sin(s * DegToRad) * std::sin(sa * DegToRad) *
                               std::sin(sb * DegToRad) * std::sin(sc * DegToRad),
                           0.0L);
    const Ld rootN = std::sqrt(n);
    const Ld chords =
        2 * std::sin(a * HalfDegToRad) * std::sin(b * HalfDegToRad) * std::sin(c * HalfDegToRad);
    d.Circumradius = static_cast<double>(ToDeg(std::atan2(chords, rootN)));
    d.Inradius = static_cast<double>(ToDeg(std::atan2(rootN, std::sin(s * DegToRad))));

    for (std::size_t k = 0; k < 3; ++k) {
        // A side of 90° gives about 10007.56 km here and 5400 nautical miles below.
        d.SideKm[k] = static_cast<double>(e[k] * DegToRad * EarthRadiusKm);
        d.SideNm[k] = static_cast<double>(static_cast<Ld>(e[k]) * ArcMinutesPerDegree);
    }
    return d;
}

std::vector<TDetailLine> DetailLines(const TSolution& e) {
    bool determined = true;
    for (std::size_t k = 0; k < 3; ++k)
        determined = determined && !IsUndetermined(e[k]);
    const TDerived d = Derive(e);
    const std::string unknown = "indéterminé";
    // One undetermined side blanks all six quantities of the whole triangle, while the side lines
    // below are tested one by one, so the known sides keep their lengths.
    auto whole = [&](double x) { return determined ? FormatNumber(x) : unknown; };

    std::vector<TDetailLine> lines = {
        {"excès sphérique", whole(d.Excess)},
        {"aire", whole(d.Area)},
        {"aire sur la Terre (km²)", whole(d.EarthArea)},
        {"périmètre", whole(d.Perimeter)},
        {"rayon circonscrit", whole(d.Circumradius)},
        {"rayon inscrit", whole(d.Inradius)},
    };
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string side = std::string("côté ") + ElementLetters[k];
        const bool known = !IsUndetermined(e[k]);
        lines.push_back({side + " (km)", known ? FormatNumber(d.SideKm[k]) : unknown});
        lines.push_back({side + " (milles marins)", known ? FormatNumber(d.SideNm[k]) : unknown});
    }
    return lines;
}

std::vector<std::string> ShownDetailLines(const TSolution& elements) {
    const std::vector<TDetailLine> lines = DetailLines(elements);
    // Each line of DetailLines: the name shown and its unit; "°" follows the
    // number, the others after a space.
    struct TShown {
        const char* Name;
        const char* Unit;
    };
    // Must stay in the order of the first six lines of DetailLines: the loop below pairs them by
    // index and does not compare names.
    constexpr TShown Whole[] = {
        {"excès sphérique", "°"},      {"aire", " sr"},
        {"aire sur la Terre", " km²"}, {"périmètre", "°"},
        {"rayon circonscrit", "°"},    {"rayon inscrit", "°"},
    };
    const std::string unknown = "indéterminé"; // as DetailLines writes it
    const auto withUnit = [&](const std::string& value, const char* unit) {
        // The test compares texts, so a change of wording in one function alone would put a unit
        // after the word.
        return value == unknown ? value : value + unit;
    };
    std::vector<std::string> shown;
    std::size_t i = 0;
    for (const TShown& w : Whole) {
        shown.push_back(std::string(w.Name) + " : " + withUnit(lines[i].second, w.Unit));
        ++i;
    }
    // Here i is 6, the first side line; each side takes two entries, km then nautical miles. Both
    // are unknown together, so testing the first is enough.
    for (std::size_t k = 0; k < 3; ++k, i += 2) {
        const std::string side = std::string("côté ") + ElementLetters[k] + " : ";
        shown.push_back(lines[i].second == unknown
                            ? side + unknown
                            : side + lines[i].second + " km, " + lines[i + 1].second + " NM");
    }
    return shown;
}

} // namespace kelmar::figure

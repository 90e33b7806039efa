// Quantities derived from a solved triangle, from its three sides (degrees):
//   spherical excess E (degrees), by L'Huilier's theorem
//     tan(E/4) = √(tan(s/2) · tan((s − a)/2) · tan((s − b)/2) · tan((s − c)/2)),
//     s the half perimeter; unlike A + B + C − 180 it keeps its digits for
//     small triangles;
//   area on the unit sphere E in radians (steradians), and on the Earth E·R²
//     with the mean radius R = 6371.0088 km;
//   perimeter a + b + c (degrees);
//   circumradius R and inradius r (degrees, both 0..90), with s − a written
//     (b + c − a)/2 and each taken as an arc tangent of two arguments:
//     tan R = 2 sin(a/2) sin(b/2) sin(c/2) / √n,  tan r = √(n) / sin s,
//     n = sin s · sin(s − a) · sin(s − b) · sin(s − c);
//     a nearly flat triangle (n → 0) has R → 90° and r → 0 without a division;
//   each side on the Earth in km (R times the arc in radians) and in nautical
//     miles (one minute of arc is one nautical mile).
#pragma once

#include "figure/CaseSolutions.h"

#include <array>
#include <string>
#include <vector>

namespace kelmar::figure {

inline constexpr double EarthRadiusKm = 6371.0088;
inline constexpr double ArcMinutesPerDegree = 60;

struct TDerived {
    double Excess = 0;       // degrees
    double Area = 0;         // steradians
    double EarthArea = 0;    // km²
    double Perimeter = 0;    // degrees
    double Circumradius = 0; // degrees
    double Inradius = 0;     // degrees
    std::array<double, 3> SideKm{};
    std::array<double, 3> SideNm{};
};

// From the sides a, b, c (degrees, each in 0..180, not undetermined).
TDerived Derive(const TSolution& elements);

// The lines of --details and of the figure window's "Détails", as
// {name, value} pairs: "excès sphérique", "aire", "aire sur la Terre (km²)",
// "périmètre", "rayon circonscrit", "rayon inscrit", then "côté a (km)",
// "côté a (milles marins)" and the same for b and c. Values are written as
// the fields write numbers; with an undetermined side, whatever that side
// decides is "indéterminé".
using TDetailLine = std::pair<std::string, std::string>;
std::vector<TDetailLine> DetailLines(const TSolution& elements);

// The same quantities as the figure window shows them, with their units:
// "excès sphérique : 60°", "aire : 1.0471975511966 sr", "aire sur la Terre :
// 42505490.0810727 km²", "périmètre : …°", "rayon circonscrit : …°", "rayon
// inscrit : …°", then "côté a : 8823.43672615767 km, 4761.05779552114 NM"
// for a, b and c (NM the nautical mile, taken as one minute of arc).
std::vector<std::string> ShownDetailLines(const TSolution& elements);

} // namespace kelmar::figure

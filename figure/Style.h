// The figure's palette and strokes, shared by the SVG writer and the window
// (both paint what the scene says; these are the scene's choices). Widths
// and dashes are in units of the picture's scale: one unit is a fifteenth of
// the label font's size. Told apart without colour: the chosen solution in
// full lines over a light fill, the other dashed over hatching, what lies
// behind the sphere thin and finely dashed, an undetermined vertex's
// positions dotted.
#pragma once

#include <cstdint>

namespace kelmar::figure {

struct TColour {
    std::uint8_t R = 0, G = 0, B = 0;
    double Alpha = 1; // 0 transparent .. 1 opaque
};

inline constexpr TColour NoColour{0, 0, 0, 0};

namespace style {

inline constexpr TColour Ink{34, 34, 34};
inline constexpr TColour HiddenInk{120, 120, 120};
inline constexpr TColour Background{255, 255, 255};
inline constexpr TColour Chosen{29, 92, 168}; // sides, fill and angles of the solution shown
inline constexpr TColour Other{194, 87, 26};  // the other solution
inline constexpr TColour Vertex{150, 40, 20}; // the vertex dots
inline constexpr TColour Locus{122, 61, 156}; // an undetermined vertex's circle
inline constexpr TColour Rim{107, 119, 133};  // the sphere's outline
inline constexpr TColour Grid{125, 138, 152}; // equator and meridian
inline constexpr TColour Radius{68, 68, 68};  // the centre and its radii, leader lines
// The sphere's shading: a radial gradient, light from the upper left.
inline constexpr TColour ShadeLight{255, 255, 255};
inline constexpr TColour ShadeMiddle{238, 242, 247};
inline constexpr TColour ShadeDark{201, 211, 223};
inline constexpr double ShadeMiddleStop = 0.55;
// The flat colour of a sphere magnified past its rim.
inline constexpr TColour Face{241, 244, 248};

inline constexpr double FillAlpha = 0.15;
inline constexpr double HatchAlpha = 0.5;
inline constexpr double BehindAlpha = 0.6;

inline constexpr double RimWidth = 1.4;
inline constexpr double SideWidth = 2.6, OtherWidth = 2.2, BehindWidth = 1.2;
inline constexpr double OtherDash = 10, OtherGap = 5;
inline constexpr double BehindDash = 4, BehindGap = 3.5;
inline constexpr double LocusWidth = 1.8, LocusGap = 4.5;
inline constexpr double AngleWidth = 1.3;
inline constexpr double AmbiguityWidth = 1.5,
                        AmbiguityGap = 3.5; // the ambiguous case's small circle
inline constexpr double HatchWidth = 1, HatchSpacing = 7;
inline constexpr double GridWidth = 1;
inline constexpr double RadiusWidth = 1, RadiusDash = 4, RadiusGap = 3;
inline constexpr double LeaderWidth = 0.9;
// A given's label is framed; on a transparent picture, texts stand on a
// light plate this opaque.
inline constexpr double GivenFrameWidth = 1.1;
inline constexpr double PlateAlpha = 0.85;
inline constexpr double DotRadius = 4.2, OtherDotRadius = 3.6, CentreDotRadius = 2.8;
inline constexpr double DotRing = 1.3; // the outline of a vertex behind the sphere

} // namespace style

} // namespace kelmar::figure

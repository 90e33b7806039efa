// The figure as an SVG document (UTF-8, well-formed XML, viewable as is):
//   <circle class="sphere">                     the sphere's outline;
//   <path class="side" data-name="a" data-solution="1">
//                                               side a of solution 1 (2: the
//                                               other one), one path: its
//                                               front runs, or its back runs
//                                               drawn faint when it lies
//                                               wholly behind the sphere;
//   <path class="side-hidden" …>                the back runs of a side that
//                                               also shows in front;
//   <path class="locus">                        the possible positions of an
//                                               undetermined vertex;
//   <circle class="vertex" data-name="A" data-solution="1" data-xyz="x y z">
//                                               vertex A at the orthographic
//                                               projection of its unit vector
//                                               x y z (17 significant digits),
//                                               seen from +z, y up: at the
//                                               sphere's centre plus its
//                                               radius r times (x, −y);
//                                               data-undetermined="1" on one
//                                               position of a free vertex;
//   <text class="label">, <text class="note">, <text class="message">.
#pragma once

#include "figure/Scene.h"

#include <string>

namespace kelmar::figure {

// scene: built with the half width SvgWidth / 2 / SvgRadius.
std::string SceneSvg(const TScene& scene);

// Pixel geometry shared with the window's export: the sphere's centre and
// radius in an SVG of SvgWidth × SvgHeight.
inline constexpr double SvgWidth = 600, SvgHeight = 600;
inline constexpr double SvgCentreX = 300, SvgCentreY = 280, SvgRadius = 230;

// A string as XML character data: & < > " escaped, bytes that are not
// UTF-8 and control characters other than tab and line feed replaced by
// U+FFFD, which XML 1.0 would refuse.
std::string XmlText(const std::string& text);

} // namespace kelmar::figure

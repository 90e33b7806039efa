// The figure's scene as an SVG document (UTF-8, well-formed XML, viewable as
// is), the items painted in the scene's order with the scene's own colours,
// so that it is the picture the window paints. Kept for scripts that read it:
//   <circle class="sphere" cx cy r>          the sphere: centre and radius
//                                              (painted as a flat rectangle
//                                              "face" when magnified far
//                                              past the picture);
//   <path class="side" data-name="a" data-solution="1">
//                                            side a of solution 1 (2: the
//                                            other one; 1 is the answer
//                                            "oui"'s, the first that --both
//                                            prints), one path: its front
//                                            runs, or its back runs when it
//                                            lies wholly behind the sphere;
//   <path class="side-hidden" …>             the back runs of a side that
//                                            also shows in front;
//   <path class="locus" data-name="B">       the possible positions of an
//                                            undetermined vertex;
//   <circle class="vertex" data-name="A" data-solution="1" data-xyz="x y z">
//                                            vertex A at the orthographic
//                                            projection of its unit vector
//                                            x y z (17 significant digits),
//                                            seen from +z, y up: at the
//                                            sphere's centre plus its radius
//                                            r times (x, −y);
//                                            data-undetermined="1" on one
//                                            position of a free vertex;
// and, besides, paths "fill", "hatch", "angle", "grid", "radius",
// "central-angle", "leader", "scale", texts "label", "legend", "scale",
// "message", and the inset's circles.
#pragma once

#include "figure/Scene.h"

#include <string>

namespace kelmar::figure {

std::string SceneSvg(const TScene& scene);

// A string as XML character data: & < > " escaped, bytes that are not
// UTF-8 and control characters other than tab and line feed replaced by
// U+FFFD, which XML 1.0 would refuse.
std::string XmlText(const std::string& text);

} // namespace kelmar::figure

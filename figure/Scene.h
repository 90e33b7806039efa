// What a figure shows, as a list of things to paint in order, in the pixels
// of a picture of a given size (x right, y down): the sphere, shaded, seen in
// orthographic projection after a view rotation; the sides split into their
// runs in front of the sphere and behind it; the triangle's inside filled
// (the other solution hatched); the angle marks; the vertex dots; the labels,
// laid out by figure/LabelLayout.h; a legend; for a magnified triangle an
// inset of the whole sphere and a scale; on demand the equator and a
// meridian, and the centre with the radii to the vertices. The SVG writer and
// the window paint the same scene, item by item, so that the picture is the
// same everywhere: the scene is a function of the figure, the view, the
// labels' texts and the picture's options alone.
#pragma once

#include "figure/Geometry2d.h"
#include "figure/LabelLayout.h"
#include "figure/Style.h"
#include "figure/ValueText.h"
#include "figure/Vertices.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kelmar::figure {

// The element names of the resolution type and, for each solution, the six
// texts as the fields show them (what was typed for a given element), with
// what each stands for on the figure.
// Chosen is the solution the fields show (0 Value, 1 Alt); Yes the one the
// answer "Oui" to the two-solution question gives (−1 when not known);
// Asked, that the question is being asked now.
// What one element's label stands for on the figure. Drawn: the size drawn
// (degrees: a side's arc, an angle's opening), always a magnitude, so a
// signed value's drawn angle is its magnitude. The shown number comes from
// it by the type's rules: its complement first where Complement (90° − x
// for a side, 180° − x for an angle), then times Sign (+1 or −1, the
// angle's sign letter times the orientation). Given: typed by the user.
// Open: the data leave the element undetermined; Drawn is then the size of
// the one member of the family that is drawn, and the figure gives it no
// value.
struct TElementReading {
    double Drawn = 0;
    bool Complement = false;
    int Sign = 1;
    bool Given = false;
    bool Open = false;
};

struct TFigureLabels {
    std::array<std::string, ElementCount> Names{"a", "b", "c", "A", "B", "C"};
    std::array<std::array<std::string, ElementCount>, 2> Shown{};
    // Per solution, as Shown: how each shown number reads on the figure.
    std::array<std::array<TElementReading, ElementCount>, 2> Reading{};
    int Chosen = 0;
    int Yes = -1;
    bool Asked = false;
    // The element the two-solution question asks about, whose two values the
    // legend gives (−1 with one solution).
    int Question = -1;
};

// The picture's size for the exports and kelmar-solve --svg: 4:3, for a slide.
inline constexpr double ExportWidth = 960, ExportHeight = 720;

struct TPictureOptions {
    double Width = ExportWidth, Height = ExportHeight; // pixels
    TValueStyle Values = TValueStyle::Hundredths;
    bool Transparent = false; // no background: the picture's own white is left out
    bool Equator = false;     // the equator and a meridian
    bool Centre = false;      // the centre, the radii to the vertices, the central angles
};

// The label font's size for a picture: a fortieth of its smaller side, from
// 11 to 20 pixels.
double FontFor(double width, double height);

struct TPaint {
    TColour Stroke = NoColour;
    double Width = 0;
    std::vector<double> Dash; // on, off, … in pixels; empty: a full line
    bool RoundCap = false;
    TColour Fill = NoColour;
    int Shading = -1; // filled with TScene::Shadings[Shading] instead
};

// A radial gradient: from Stops' first colour at Focus to the last at
// Radius from Centre.
struct TShading {
    TPoint Centre, Focus;
    double Radius = 0;
    std::vector<std::pair<double, TColour>> Stops;
};

enum class TItemKind { Path, Circle, Rect, Text };

struct TItem {
    TItemKind Kind = TItemKind::Path;
    // What it is, for the SVG: its class, and data-NAME="VALUE" attributes in order.
    std::string Class;
    std::vector<std::pair<std::string, std::string>> Data;
    TPaint Paint;
    // Path: subpaths, each closed when Closed; painted only inside Clip
    // (closed subpaths) when that is not empty.
    std::vector<TPolyline> Runs;
    bool Closed = false;
    std::vector<TPolyline> Clip;
    // Circle.
    TPoint Centre;
    double Radius = 0;
    // Rect; for a Text, the box no other label enters.
    TBox Box;
    // Text: the runs on one line from TextLeft on the baseline, in the
    // figure's font of FontPx pixels, in Paint.Fill; their advance is
    // TextWidth (a painter whose font sets them wider squeezes them to it).
    TRuns Text;
    double FontPx = 0, TextLeft = 0, Baseline = 0, TextWidth = 0;
};

// The light plate of a transparent picture under what stands in box (the
// labels, the legend, the scale), so that it reads on a dark slide as on a
// light one: a rect of class "plate" in the background's white, PlateAlpha
// opaque.
TItem LightPlate(const TBox& box);

// A label as laid out, for the checks of the layout and for the legend.
struct TLabelSpot {
    int Solution = 0;
    int Element = 0; // 0..5; −1 the sphere's centre
    bool Side = false;
    bool Behind = false; // what it names lies behind the sphere
    TLabelPlace Place = TLabelPlace::Near;
    bool Shortened = false;
    TBox Box; // on the figure (Near, Leader)
    TPoint Anchor;
    TPoint LeaderFrom, LeaderTo;
    double Clear = 0; // the radius about the anchor that the layout kept free
    std::string Text; // the whole text, as one string
};

struct TScene {
    double Width = 0, Height = 0;
    double FontPx = 15;
    double Unit = 1; // strokes' unit (figure/Style.h) in pixels
    bool Transparent = false;
    // The sphere as drawn: its centre and radius in pixels, the radius at
    // zoom 1 times Zoom.
    TPoint SphereCentre;
    double SphereRadius = 0;
    double Zoom = 1;
    std::vector<TShading> Shadings;
    std::vector<TItem> Items; // in the order they are painted
    std::vector<TLabelSpot> Labels;
    TBox Drawing;               // where labels may stand
    std::vector<TBox> Reserved; // the legend, the inset, the scale
    std::string Message;        // no triangle: why (written in the empty sphere)
};

// view turns the figure's frame before projecting (Identity: the home view).
TScene BuildScene(const TFigure& f, const TMat3& view, const TFigureLabels& labels,
                  const TPictureOptions& options = {});

} // namespace kelmar::figure

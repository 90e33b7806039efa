// What a figure shows, in the plane of the drawing: the orthographic
// projection of the sphere seen from +z after a view rotation, as strokes
// (arcs of great circles split into their front and back runs), vertex
// marks and text labels. The SVG writer and the window paint the same scene.
#pragma once

#include "figure/Vertices.h"

#include <array>
#include <string>
#include <vector>

namespace kelmar::figure {

// A point of the drawing, y up, in units of the sphere's radius at zoom 1:
// the projection (x, y) of a unit vector is drawn at (Zoom·x, Zoom·y).
struct TPoint {
    double X = 0, Y = 0;
};

// The element names of the resolution type and, for each solution, the six
// texts as the fields show them (what was typed for a given element).
// Chosen is the solution the fields show (0 Value, 1 Alt).
struct TFigureLabels {
    std::array<std::string, ElementCount> Names{"a", "b", "c", "A", "B", "C"};
    std::array<std::array<std::string, ElementCount>, 2> Shown{};
    int Chosen = 0;
};

enum class TStrokeKind { Side, Locus };

struct TStroke {
    TStrokeKind Kind = TStrokeKind::Side;
    int Solution = 0; // 0 or 1
    int Element = 0;  // the side's index 0..2 (a Locus: the free vertex 0..2)
    bool Front = true;
    std::vector<TPoint> Points;
};

struct TMark {
    int Solution = 0;
    int Vertex = 0;    // 0 A, 1 B, 2 C
    TVec3 Position{};  // unit vector in the view frame; drawn at (x, y)
    bool Free = false; // one position among many (the undetermined case)
};

struct TLabel {
    int Solution = 0;
    std::string Text;
    TPoint At; // where the text is centred
    bool Front = true;
};

struct TScene {
    std::string Message;          // no triangle: why (drawn inside the empty sphere)
    std::string Note;             // a triangle with something to say about it
    int Chosen = 0;               // the solution drawn in full; the other is dashed
    double Zoom = 1;              // the sphere's radius in drawing units (TFigure::Zoom)
    std::vector<TStroke> Strokes; // back runs first, the chosen triangle last
    std::vector<TMark> Marks;
    std::vector<TLabel> Labels;
};

// view turns the figure's frame before projecting (Identity: the home view).
// halfWidth is the drawing's half width in radii of the sphere: labels are
// kept inside it. Each label sits out from what it names (a vertex away from
// the triangle's centre, a side along its normal), moved further out until
// it is clear of the labels placed before it, the vertex dots and the sides.
TScene BuildScene(const TFigure& f, const TMat3& view, const TFigureLabels& labels,
                  double halfWidth = 1.3);

// "a = 40°": the name, then the field text, then a degree sign unless the
// text is a relation ('= C') or already carries one ('40°30').
std::string LabelText(const std::string& name, const std::string& shown);

// The characters of a UTF-8 text, for its width.
std::size_t CodePoints(const std::string& text);

} // namespace kelmar::figure

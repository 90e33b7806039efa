// The labels of a figure, laid out so that none covers another label, a
// vertex dot, a drawn line (the sides, the rim, the equator and meridians,
// the radii and central angles, an undetermined vertex's circle, the angle
// marks, a leader line), the picture's edge or a part of it kept for
// something else (legend, inset, scale). Each stands by what it names:
//   near      its box within NearReach font sizes (past the anchor's Clear
//             radius) of its anchor, the vertex or the side's middle; a side's
//             label on the outside of the triangle (within Spread of Out);
//   leader    farther, within FarReach, joined to the anchor by a thin line
//             that crosses no label, no dot and no other leader;
//   shortened the name alone, near or with a leader, its whole text given in
//             the legend;
//   legend    nothing on the figure, the whole text in the legend.
// Tried in that order for every label in turn (all labels near first, the
// earlier ones first; a label with no room near may take the place of one
// placed before it that then finds another); within a kind, the place
// nearest the anchor and most in its direction and, if it can, not hugging
// a line.
#pragma once

#include "figure/Geometry2d.h"

#include <string>
#include <vector>

namespace kelmar::figure {

struct TTextRun {
    std::string Text; // UTF-8
    bool Bold = false;
};
using TRuns = std::vector<TTextRun>;

// The advance of the runs in pixels, in the figure's font of fontPx pixels.
double RunsWidth(const TRuns& runs, double fontPx);
// A label's box about its text: padding around the advance, the font's
// ascent and descent high.
double LabelPadX(double fontPx);
double LabelHeight(double fontPx);

// Limits in font sizes: how far a label may stand from its anchor, and the
// room kept between two labels.
inline constexpr double NearReach = 2.2, FarReach = 7.5, LabelGap = 0.15;

// What labels must keep clear of, filed in square cells for quick look-up.
struct TObstacles {
    struct TSegment {
        TPoint P, Q;
    };
    struct TDot {
        TPoint Centre;
        double Radius = 0;
    };
    double Cell = 20;
    int Columns = 1, Rows = 1;
    std::vector<TSegment> Segments;
    std::vector<TDot> Dots;
    std::vector<TBox> Boxes;
    std::vector<std::vector<int>> SegmentCells, DotCells, BoxCells;
    mutable std::vector<unsigned> SegmentSeen, DotSeen, BoxSeen;
    mutable unsigned Stamp = 0;
};

TObstacles MakeObstacles(double width, double height, double cell);
// A drawn line, which no label may cross.
void AddLine(TObstacles& o, const TPolyline& line);
void AddDot(TObstacles& o, const TPoint& centre, double radius);
void AddBox(TObstacles& o, const TBox& box);

// Where a label may stand by: At, the direction it leans to (a unit vector)
// and how much less good than the first choice this anchor is.
struct TAnchorChoice {
    TPoint At;
    TPoint Out;
    double Cost = 0;
};

struct TLabelRequest {
    TRuns Full;  // the whole text
    TRuns Short; // the name alone
    std::vector<TAnchorChoice> Anchors;
    double Clear = 0;    // pixels kept free about the anchor (its dot)
    double Spread = 180; // degrees the label may turn away from Out
};

enum class TLabelPlace { Unplaced, Near, Leader, Legend };

// Each label's place as the layout assigned it; a result not yet laid out
// has none.
struct TLabelResult {
    TLabelPlace Place = TLabelPlace::Unplaced;
    bool Shortened = false; // the name alone is on the figure
    TBox Box;               // on the figure (Near, Leader)
    TPoint Anchor;          // the anchor it stands by
    TPoint LeaderFrom, LeaderTo;
};

struct TLayoutFrame {
    TBox Allowed;               // where labels may stand
    std::vector<TBox> Reserved; // parts of it they may not
    double FontPx = 15;
};

// Lays out the requests in order; each placed box and leader joins the
// obstacles.
std::vector<TLabelResult> LayOutLabels(const std::vector<TLabelRequest>& requests,
                                       TObstacles& obstacles, const TLayoutFrame& frame);

} // namespace kelmar::figure

// The legend under a figure: what it says and how it is laid out. What its
// line patterns mean (the two solutions, which is the answer "Oui" and which
// "Non"; an undetermined vertex's positions; what lies behind the sphere),
// which labels are the givens, and the texts of the labels that found no
// room on the figure. Entries flow in centred lines across the picture; one
// too wide for a line is squeezed to it.
#pragma once

#include "figure/Scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelmar::figure {

// The mark of the other solution's names: U+2032, "B′".
inline constexpr std::string_view Prime = "\xE2\x80\xB2";

struct TLegendEntry {
    bool HasSample = false; // a short stretch of line in Sample's stroke before the text
    TPaint Sample;
    TRuns Text;
    bool Framed = false; // the text's first run in a frame, as a given's label
};

// What the legend tells, as the scene gathers it from the figure and its
// labels; the legend's words and their order are LegendEntries'.
struct TLegendContent {
    // The ambiguous case's two triangles, the one drawn in full first: each
    // with its sides' stroke and its label of the element the two-solution
    // question asks about ("c = 79.88°").
    struct TSolution {
        int Index = 0;      // 0 the first solution (Value), 1 the second (Alt)
        bool Other = false; // the one drawn dashed
        TPaint Stroke;
        TRuns Question; // empty when no element is asked about
    };
    std::vector<TSolution> Solutions;
    int Yes = -1;       // the solution the answer "Oui" gives; −1 when the question was not put
    bool Asked = false; // the question is being asked now
    int Question = -1;  // the element it asks about (0..5)

    // The ambiguous case's small circle, of radius the side Radius about
    // vertex Centre; it meets side Third–Moving at both positions of vertex
    // Moving (names as on the figure). Empty Radius: no circle.
    std::string Radius, Centre, Third, Moving;
    TPaint CircleStroke;
    // The vertex the data leave free, whose possible positions are drawn.
    std::string FreeVertex;
    TPaint LocusStroke;
    bool CentreOutOfView = false;    // centre and radii asked of a magnified view
    std::vector<std::string> Givens; // the given elements' names, framed on the figure
    bool Behind = false;             // a side passes behind the sphere
    TPaint BehindStroke;

    // A label the figure shows shortened or not at all: its whole text.
    struct TLeftOut {
        int Solution = 0;
        int Element = -1;      // 0..5; −1 the sphere's centre
        bool Combined = false; // a vertex's label with both solutions' angles
        TRuns Text;
    };
    std::vector<TLeftOut> LeftOut;
};

// The entries in order: the two solutions, named by the answers when the
// question was put ("si « Oui »", "« Non »"), else "solution 1" and
// "solution 2", each with its value of the question's element; the small
// circle that makes two triangles; the free vertex's positions; the centre
// of a magnified view; which labels are the givens; what lies behind the
// sphere; then the texts the labels left to the legend, but for the
// question's element, which the solutions' entries give already.
std::vector<TLegendEntry> LegendEntries(const TLegendContent& content);

// The height of one line of the legend, in pixels.
double LegendLineHeight(double fontPx);

// How many lines the entries take across width.
int LegendLines(const std::vector<TLegendEntry>& entries, double width, double fontPx);

// The entries as items, in lines from top down in box (its lines centred);
// lines that the box cannot hold are left out. With plate, the lines stand
// on a light plate (a transparent picture on a dark slide).
void AddLegend(std::vector<TItem>& items, const std::vector<TLegendEntry>& entries, const TBox& box,
               double fontPx, bool plate = false);

} // namespace kelmar::figure

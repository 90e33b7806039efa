// The legend under a figure: what its line patterns mean (the two solutions,
// which is the answer "Oui" and which "Non"; an undetermined vertex's
// positions; what lies behind the sphere) and the texts of the labels that
// found no room on the figure. Entries flow in centred lines across the
// picture; one too wide for a line is squeezed to it.
#pragma once

#include "figure/Scene.h"

#include <vector>

namespace kelmar::figure {

struct TLegendEntry {
    bool HasSample = false; // a short stretch of line in Sample's stroke before the text
    TPaint Sample;
    TRuns Text;
    bool Framed = false; // the text's first run in a frame, as a given's label
};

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

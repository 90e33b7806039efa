/*
 * Turns what a figure has to explain into worded entries, breaks them into lines and appends them
 * to the scene as drawing items. LegendEntries chooses the French wording; LegendLines counts the
 * lines a given width needs, so that BuildScene can reserve room before AddLegend draws. Counting
 * and drawing both take their lines from Breaks, which measures with EntryWidth, and so agree as
 * long as they get the same entries, width and font size. Nothing is kept between calls.
 */
#include "figure/Legend.h"

#include "figure/TextWidths.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace kelmar::figure {

namespace {

// In font sizes: the sample's length and the gap after it, the gap between
// entries, a line's height.
// the room about a framed run, its frame's half height.
constexpr double SampleLength = 2.2, SampleGap = 0.4, EntryGap = 1.3, LineHeight = 1.45;
constexpr double FramePad = 0.15, FrameHalfHeight = 0.62;

// Must add up to what AddLegend advances x by over one entry, or lines would be broken and centred
// for the wrong width. A framed entry has a pad before its text and another after it.
double EntryWidth(const TLegendEntry& e, double fontPx) {
    return RunsWidth(e.Text, fontPx) + (e.HasSample ? (SampleLength + SampleGap) * fontPx : 0) +
           (e.Framed ? 2 * FramePad * fontPx : 0);
}

// The entries in lines: the index of each line's first entry, and a last one.
std::vector<std::size_t> Breaks(const std::vector<TLegendEntry>& entries, double width,
                                double fontPx) {
    // Greedy filling. With a width of 300, a font of 10 (gap 13) and entries 100, 150 and 80 wide,
    // the first two take 263; the third would make 356 and opens a new line, giving {0, 2, 3}.
    std::vector<std::size_t> breaks{0};
    double used = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double w = EntryWidth(entries[i], fontPx);
        // The first entry of a line is taken however wide it is; without the test on i, a too wide
        // entry 0 would push 0 again and leave an empty line.
        if (i > breaks.back() && used + EntryGap * fontPx + w > width) {
            breaks.push_back(i);
            used = w;
        } else {
            used += (i > breaks.back() ? EntryGap * fontPx : 0) + w;
        }
    }
    // The end mark lets line l run from breaks[l] up to breaks[l + 1], the last line included.
    breaks.push_back(entries.size());
    return breaks;
}

TLegendEntry Sampled(const TPaint& stroke, TRuns text) {
    TLegendEntry e;
    e.HasSample = true;
    e.Sample = stroke;
    e.Text = std::move(text);
    return e;
}

// With Yes = 1 and the question no longer asked, solution 0 drawn in full reads "« Non », la
// solution choisie"; with Yes = -1 it reads "solution 1", Index counting from 0.
std::string SolutionLead(const TLegendContent& c, const TLegendContent::TSolution& s) {
    if (c.Yes < 0) return "solution " + std::to_string(s.Index + 1);
    if (c.Asked) return s.Index == c.Yes ? "si « Oui »" : "si « Non »";
    return std::string(s.Index == c.Yes ? "« Oui »" : "« Non »") +
           (s.Other ? "" : ", la solution choisie");
}

// The question's element in a solution its entry names: a label of that
// element alone (a shared vertex's label gives both solutions' angles).
bool Told(const TLegendContent& c, const TLegendContent::TLeftOut& l) {
    // The centre's label has Element -1, the same value as Question when nothing is asked, so
    // negative elements are ruled out before the two are compared.
    if (l.Combined || l.Element < 0 || l.Element != c.Question) return false;
    return std::any_of(c.Solutions.begin(), c.Solutions.end(),
                       [&](const TLegendContent::TSolution& s) { return s.Index == l.Solution; });
}

} // namespace

// Each entry depends on its own field being set, so a default content gives an empty list and thus
// no lines.
std::vector<TLegendEntry> LegendEntries(const TLegendContent& c) {
    std::vector<TLegendEntry> entries;
    for (const TLegendContent::TSolution& s : c.Solutions) {
        TRuns text{{SolutionLead(c, s) + " : ", false}};
        text.insert(text.end(), s.Question.begin(), s.Question.end());
        entries.push_back(Sampled(s.Stroke, std::move(text)));
    }
    if (!c.Radius.empty())
        // "petit cercle de rayon a autour de C : il coupe AB en B et B′",
        // the reason for two triangles.
        entries.push_back(Sampled(c.CircleStroke, {{"petit cercle de rayon ", false},
                                                   {c.Radius, true},
                                                   {" autour de ", false},
                                                   {c.Centre, true},
                                                   {" : il coupe ", false},
                                                   {c.Third + c.Moving, true},
                                                   {" en ", false},
                                                   {c.Moving, true},
                                                   {" et ", false},
                                                   {c.Moving + std::string(Prime), true}}));
    if (!c.FreeVertex.empty())
        entries.push_back(Sampled(
            c.LocusStroke, {{"positions possibles du sommet ", false}, {c.FreeVertex, true}}));
    if (c.CentreOutOfView)
        entries.push_back(
            {false, {}, {{"centre O et rayons : sans objet dans une vue agrandie", false}}});
    // Which labels are the givens: their names, framed as on the figure.
    if (!c.Givens.empty()) {
        // The names become one bold run, such as "a, b, C".
        std::string names;
        for (const std::string& name : c.Givens)
            names += (names.empty() ? "" : ", ") + name;
        TLegendEntry e;
        // AddLegend frames the first run alone, so "données" has to stay a run of its own.
        e.Framed = true;
        e.Text = {
            {"données", false}, {" : ", false}, {names, true}, {" ; sans cadre : calculés", false}};
        entries.push_back(e);
    }
    if (c.Behind) entries.push_back(Sampled(c.BehindStroke, {{"derrière la sphère", false}}));
    for (const TLegendContent::TLeftOut& l : c.LeftOut)
        if (!Told(c, l)) entries.push_back({false, {}, l.Text});
    return entries;
}

double LegendLineHeight(double fontPx) {
    return LineHeight * fontPx;
}

// Breaks holds one index more than there are lines. For no entries it would give {0, 0}, which
// counts as one line, hence the separate case.
int LegendLines(const std::vector<TLegendEntry>& entries, double width, double fontPx) {
    return entries.empty() ? 0 : static_cast<int>(Breaks(entries, width, fontPx).size()) - 1;
}

void AddLegend(std::vector<TItem>& items, const std::vector<TLegendEntry>& entries, const TBox& box,
               double fontPx, bool plate) {
    if (entries.empty()) return;
    // Items before this index belong to the rest of the scene; the plate is measured from, and put
    // in front of, those added here.
    const std::size_t first = items.size();
    const double width = box.Right - box.Left;
    const std::vector<std::size_t> breaks = Breaks(entries, width, fontPx);
    const double line = LegendLineHeight(fontPx);
    // The 1e-9 keeps rounding from dropping a line that fills the box exactly.
    for (std::size_t l = 0; l + 1 < breaks.size(); ++l) {
        // Lines beyond the box are left out (a picture too small for them).
        if (box.Top + static_cast<double>(l + 1) * line > box.Bottom + 1e-9) break;
        double used = 0;
        for (std::size_t i = breaks[l]; i < breaks[l + 1]; ++i)
            used += (i > breaks[l] ? EntryGap * fontPx : 0) + EntryWidth(entries[i], fontPx);
        // An entry alone on its line and wider than it is squeezed to fit.
        const double squeeze = used > width ? width / used : 1;
        double x = box.Left + std::max(0.0, (width - used) / 2);
        const double top = box.Top + static_cast<double>(l) * line;
        const double middle = top + line / 2;
        for (std::size_t i = breaks[l]; i < breaks[l + 1]; ++i) {
            const TLegendEntry& e = entries[i];
            if (i > breaks[l]) x += EntryGap * fontPx * squeeze;
            if (e.HasSample) {
                TItem sample;
                sample.Class = "legend-sample";
                sample.Paint = e.Sample;
                // One run of two points, left end first: the plate's bounds below read just these
                // two.
                sample.Runs = {{{x, middle}, {x + SampleLength * fontPx * squeeze, middle}}};
                items.push_back(sample);
                x += (SampleLength + SampleGap) * fontPx * squeeze;
            }
            if (e.Framed && !e.Text.empty()) {
                TItem frame;
                frame.Kind = TItemKind::Rect;
                frame.Class = "given-frame";
                frame.Paint.Stroke = style::Ink;
                // The stroke width is meant for a font of 15 pixels and grows with the font.
                frame.Paint.Width = style::GivenFrameWidth * fontPx / 15;
                // At a font of 10, a first run 40 wide gets a frame 43 wide and 12.4 high, within
                // the line's 14.5.
                frame.Box = {x, middle - FrameHalfHeight * fontPx,
                             x + (RunsWidth({e.Text[0]}, fontPx) + 2 * FramePad * fontPx) * squeeze,
                             middle + FrameHalfHeight * fontPx};
                items.push_back(frame);
                x += FramePad * fontPx * squeeze;
            }
            TItem text;
            text.Kind = TItemKind::Text;
            text.Class = "legend";
            text.Paint.Fill = style::Ink;
            text.Text = e.Text;
            text.FontPx = fontPx;
            text.TextLeft = x;
            // Squeezing narrows TextWidth while FontPx stays as given.
            text.TextWidth = RunsWidth(e.Text, fontPx) * squeeze;
            // Centres the span from ascent to descent on the line's middle: with an ascent of 0.9
            // and a descent of 0.2, say, a font of 10 puts the baseline 3.5 below it.
            text.Baseline = middle + (FontAscent - FontDescent) / 2 * fontPx;
            text.Box = {x, top, x + text.TextWidth, top + line};
            items.push_back(text);
            x += text.TextWidth + (e.Framed ? FramePad * fontPx * squeeze : 0);
        }
    }
    // When no line fitted the box nothing was added, and items[first] would lie past the end.
    if (!plate || items.size() == first) return;
    // The inverted box is replaced by the first real one it is merged with.
    TBox all = items[first].Kind == TItemKind::Text ? items[first].Box
                                                    : TBox{1e300, 1e300, -1e300, -1e300};
    for (std::size_t i = first; i < items.size(); ++i) {
        // A sample's stretch of line, a font size high; a text's or a frame's box.
        const TBox b = items[i].Kind == TItemKind::Path
                           ? TBox{items[i].Runs[0][0].X, items[i].Runs[0][0].Y - fontPx / 2,
                                  items[i].Runs[0][1].X, items[i].Runs[0][0].Y + fontPx / 2}
                           : items[i].Box;
        all = {std::min(all.Left, b.Left), std::min(all.Top, b.Top), std::max(all.Right, b.Right),
               std::max(all.Bottom, b.Bottom)};
    }
    // Inserted ahead of the legend's own items so that it is painted beneath them; their indices
    // move up by one.
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(first),
                 LightPlate(Inflated(all, 0.3 * fontPx)));
}

} // namespace kelmar::figure

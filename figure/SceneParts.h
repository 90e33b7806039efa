// The composition of a scene (figure/Scene.h), shared by the files that do
// it: the picture's frame in pixels, the figure in the view frame, what the
// labels say, and the composer that fills the scene's layers (drawing, the
// labels and the legend, the scale, the inset and the message).
#pragma once

#include "figure/LabelLayout.h"
#include "figure/Legend.h"
#include "figure/Scene.h"
#include "figure/SceneShapes.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelmar::figure::compose {

inline constexpr int ArcSteps = 96, CircleSteps = 384, MarkSteps = 48;
// The equator's pole leans this far toward the viewer from straight up, and
// the meridian drawn is this far round from the one facing the viewer.
inline constexpr double EquatorTilt = 25 * Pi / 180, MeridianTurn = 40 * Pi / 180;
// The central angles are drawn at this fraction of the radius.
inline constexpr double CentralArc = 0.2;
// A sphere this many picture sizes wide is painted as a flat face: its
// outline would be out of reach of the painters' precision.
inline constexpr double FaceBeyond = 4;

inline std::size_t At(int k) {
    return static_cast<std::size_t>(k);
}

TPaint Stroke(const TColour& c, double width, std::vector<double> dash = {}, bool round = false);
TColour Faded(TColour c, double alpha);
TItem PathItem(std::string cls, const TPaint& paint, std::vector<TPolyline> runs,
               bool closed = false);
// A unit vector's coordinate in full (17 significant digits).
std::string Full(double x);
// Three significant digits, for the scale.
std::string Digits3(double x);
TPoint Scaled2(const TPoint& p, double f);
TPoint Normalised(double x, double y, const TPoint& otherwise);

// The picture's parts, in pixels.
struct TFrame {
    double W = 0, H = 0, F = 15, U = 1, Margin = 12;
    TBox Drawing, Band;
    TPoint Centre;
    double Radius0 = 1, Radius = 1;
    bool Magnified = false, Face = false;
    TPoint InsetCentre;
    double InsetRadius = 0;
    TBox Inset;
    TBox Reach; // painted coordinates stay within it
};

TFrame FrameOf(const TPictureOptions& o, int bandLines, double zoom);

// The figure in the view frame: vertices and sides, the free vertex's
// circle, and the grid when it is asked for: the equator first, then the
// meridians. With a pole vertex, its equator and the half meridians from it
// through the other two vertices of the first triangle; else an equator
// leaning toward the viewer and one meridian. The picture draws the grid on
// the sphere, or in the inset of a magnified view.
struct TViewed {
    int Count = 0;
    std::array<std::array<TVec3, 3>, 2> Vertex{};
    std::array<std::array<std::vector<TVec3>, 3>, 2> Side{};
    std::vector<TVec3> Locus;
    std::vector<std::vector<TVec3>> Grid;
};

TViewed ViewOf(const TFigure& f, const TMat3& view, bool grid);

// What one composition of the picture needs from the figure and its labels.
struct TInputs {
    const TFigure& Figure;
    const TFigureLabels& Labels;
    const TPictureOptions& Options;
    const TViewed& Viewed;
    int Chosen = 0;
};

bool IsOther(const TInputs& in, int s);
// The data-solution of triangle s: its place in kelmar-solve --both's order,
// 1 for the solution the answer "Oui" gives and 2 for the other; when no
// answer is known (--both itself), 1 for the one the fields show, which
// --both prints first.
std::string SolutionNumber(const TInputs& in, int s);
// The other solution names only what differs from the chosen one.
bool Differs(const TInputs& in, int s, int k);
std::string NameOf(const TInputs& in, int s, int k);
// The one count of decimals of the figure's values in hundredths: what the
// most precise of them needs (0 to 2).
int FigureDecimals(const TInputs& in);
// The size drawn for element k of solution s where its shown number is not
// that size (a side typed as its complement, an angle as its supplement), in
// a navigator's words: "colatitude 41.15°", "supplément 53.71°"; else empty.
std::string MeasuredText(const TInputs& in, int s, int k, int decimals);
// "name = value" as runs, the name bold, then the size drawn when the value
// is not it: "φD = 48.85° (colatitude 41.15°)"; the name alone when there is
// no value.
TRuns LabelRuns(const TInputs& in, int s, int k);
std::string Joined(const TRuns& runs);
TPaint SidePaint(double u, bool other, bool front);
// The ambiguous case's small circle: about the shared vertex centre, through
// both positions of vertex moving; false when there is none (one triangle,
// or two angles and a side given, whose third vertex moves otherwise).
bool AmbiguityCircleOf(const TViewed& v, int& centre, int& moving);
TPaint AmbiguityPaint(double unit);
// Whether some side passes behind the sphere.
bool AnyBehind(const TViewed& v);
// What the legend tells that the labels' layout does not decide: the two
// solutions, the small circle, an undetermined vertex, the givens, the parts
// behind the sphere.
TLegendContent LegendContent(const TInputs& in, double unit);

// A label still to be laid out, with what its spot will record.
struct TWanted {
    TLabelRequest Request;
    TLabelSpot Spot;
    bool Behind = false;
    bool Combined = false; // a shared vertex's label giving both solutions' angles
};

// One composition: the items of each layer, the obstacles the labels keep
// clear of, and the labels wanted, filled by the steps below in the order
// Compose calls them (figure/SceneDrawing.cpp, SceneLabels.cpp,
// SceneOverlay.cpp).
struct TComposer {
    const TInputs& In;
    const TFrame& Fr;
    TProjection Project;
    TScene Scene;
    TObstacles Obstacles;
    // Painted in this order, after the background and the sphere.
    std::vector<TItem> BehindLayer, GridFront, Fills, Centre, Angles, FrontLayer, Dots, Overlay;
    std::vector<TWanted> Wanted;

    TComposer(const TInputs& in, const TFrame& fr)
        : In(in), Fr(fr), Project{fr.Centre, fr.Radius},
          Obstacles(MakeObstacles(fr.W, fr.H, 1.5 * fr.F)) {}

    // Drawing: lines cut to the painters' reach; each one an obstacle no
    // label crosses (sides, rim, equator, meridians, radii, central angles,
    // angle marks, loci alike: a label across a line reads as neither).
    std::vector<TPolyline> Clipped(const std::vector<TPolyline>& runs) const;
    void AddObstacles(const std::vector<TPolyline>& runs);
    void Sphere();
    // A shading for a disc of centre c and radius r; its index.
    int Shade(const TPoint& c, double r);
    void Grid();
    void Sides(int s);
    void Locus();
    // The part of triangle s the painters reach, in front of the sphere, as
    // one closed polygon; fewer than three points when nothing of it shows.
    TPolyline FillRegion(int s) const;
    // The chosen triangle filled; the other hatched, outside the chosen one,
    // whose translucent fill would let the hatching through and read as
    // hatched too where one triangle holds the other.
    void Fill(int s);
    void AngleMarks(int s);
    void VertexDots(int s);
    void CentreAndRadii();
    // The ambiguous case: the small circle about the shared vertex whose
    // side to the third is given; it meets the great circle of the other
    // given side at both positions of the third vertex.
    void AmbiguityCircle();

    // Labels and legend.
    // The direction from the sphere's centre to p, in the picture.
    TPoint Radial(const TPoint& p, const TPoint& otherwise) const;
    // The direction out of triangle s at its vertex k, in the picture.
    TPoint VertexOut(int s, int k) const;
    // Whether vertex k is where both solutions have it (the ambiguous case).
    bool Shared(int k) const;
    void VertexRequests(int s);
    void SideRequests(int s);
    // The legend's entries: what it tells, with the texts of the labels
    // left to it.
    std::vector<TLegendEntry> Legend(const std::vector<TLabelSpot>& spots) const;
    // Lays the wanted labels out into the scene; the legend's entries.
    void Labels(std::vector<TLegendEntry>& legend);

    // The scale of a magnified figure: a bar of a round number of degrees
    // with its length on the Earth, at the lower left.
    void Scale();
    // A magnified figure's inset: the whole sphere as turned, where on it
    // the triangle lies, its outline where a pixel shows it, and the grid
    // when it is asked for (the magnified view is too close for it). The
    // centre, behind the triangle in any face-on view, is not drawn: the
    // legend says so.
    void Inset();
    // No triangle: why, in lines across the middle of the sphere.
    void Message(const std::string& message);
};

// The picture composed in the frame; legendLines, the lines its legend needs.
TScene Compose(const TInputs& in, const TFrame& fr, int& legendLines);

} // namespace kelmar::figure::compose

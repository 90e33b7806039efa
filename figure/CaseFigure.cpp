#include "figure/CaseFigure.h"

#include "figure/Steps.h"

#include <cstddef>

namespace kelmar::figure {

namespace {

std::size_t At(int k) {
    return static_cast<std::size_t>(k);
}

// The orientation the fields' signs give the triangle: SignMode's, and the
// built-in type's counterclockwise without signs.
int OrientationOf(const TProblem& p) {
    return p.SignMode < 0 ? -1 : 1;
}

// Vertex A is the pole of the type's latitudes when both sides at it, b and
// c, are typed as their complements (a latitude, a declination): the three
// sample types, whose A is the pole P.
int PoleOf(const TProblem& p) {
    return p.Complement[1] && p.Complement[2] ? 0 : -1;
}

std::array<TElementReading, ElementCount> ReadingsOf(const TProblem& p, const TSolvedCase& c,
                                                     const TFigure& f, int s) {
    std::array<TElementReading, ElementCount> r{};
    const TSolution e = SolutionOf(c, s);
    const int drawn = f.Count == 2 ? s : 0;
    for (int k = 0; k < ElementCount; ++k) {
        TElementReading& x = r[At(k)];
        x.Given = IsGiven(c.Mask, k);
        x.Open = !x.Given && IsUndetermined(e[At(k)]);
        x.Drawn = f.Count > 0 ? f.Triangle[At(drawn)].Elements[At(k)] : e[At(k)];
        x.Complement = p.Complement[At(k)];
        x.Sign = SignFactor(p, k);
    }
    return r;
}

} // namespace

TCaseFigure BuildCaseFigure(const TSolvedCase& c, const TCaseView& view) {
    TCaseFigure f;
    const TProblem& p = *view.Conventions;
    f.Labels.Names = p.Labels;
    for (int s = 0; s < 2; ++s)
        f.Labels.Shown[At(s)] = SolutionTexts(p, c, s, view.Captions, view.NumberText);
    f.Steps = WorkedSteps(c, p);
    if (c.End != TCaseEnd::Solved) {
        f.Figure.Message = c.Message;
        return f;
    }
    f.Figure = BuildFigure(c, OrientationOf(p), PoleOf(p));
    for (int s = 0; s < 2; ++s)
        f.Labels.Reading[At(s)] = ReadingsOf(p, c, f.Figure, s);
    const int chosen = f.Figure.Count == 2 ? view.Chosen : 0;
    f.Labels.Chosen = chosen;
    f.Solutions = {chosen};
    if (f.Figure.Count == 2) {
        f.Solutions.push_back(1 - chosen);
        f.Labels.Yes = view.Yes == 0 || view.Yes == 1 ? view.Yes : -1;
        f.Labels.Asked = view.Asked && f.Labels.Yes >= 0;
        f.Labels.Question = QuestionElement(c);
    }
    return f;
}

} // namespace kelmar::figure

/*
 * Turns a solved case and the front end's view of it into what is drawn. Texts and steps are
 * filled in first, so a case without a triangle returns with them and its message.
 */
#include "figure/CaseFigure.h"

#include "figure/Steps.h"

namespace kelmar::figure {

TCaseFigure BuildCaseFigure(const TSolvedCase& c, const TCaseView& view) {
    TCaseFigure f;
    const TProblem& p = *view.Conventions;
    f.Labels.Names = p.Labels;
    for (int s = 0; s < 2; ++s)
        f.Labels.Shown[static_cast<std::size_t>(s)] =
            SolutionTexts(p, c, s, view.Captions, view.NumberText);
    f.Steps = WorkedSteps(c, p.Labels);
    if (c.End != TCaseEnd::Solved) {
        f.Figure.Message = c.Message;
        return f;
    }
    f.Figure = BuildFigure(c);
    const int chosen = f.Figure.Count == 2 ? view.Chosen : 0;
    f.Labels.Chosen = chosen;
    f.Solutions = {chosen};
    if (f.Figure.Count == 2 && view.OnlyChosen) {
        f.Figure = OnlySolution(f.Figure, chosen);
        // The kept triangle is now number 0, so its texts move there; Solutions keeps the original
        // number, {1} when Alt was chosen.
        f.Labels.Shown[0] = f.Labels.Shown[static_cast<std::size_t>(chosen)];
        f.Labels.Chosen = 0;
    } else if (f.Figure.Count == 2) {
        f.Solutions.push_back(1 - chosen);
        f.Labels.Yes = view.Yes == 0 || view.Yes == 1 ? view.Yes : -1;
        f.Labels.Asked = view.Asked && f.Labels.Yes >= 0;
    }
    return f;
}

} // namespace kelmar::figure

// The figure of one computation, built from the compute command's account
// for the figure window and for kelmar-solve alike: the triangles to draw,
// their labels as the fields show them, the derived quantities of each
// triangle drawn, and the worked steps.
#pragma once

#include "figure/CaseSolutions.h"
#include "figure/Derived.h"
#include "figure/Scene.h"
#include "figure/Vertices.h"
#include "problem/Problem.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kelmar::figure {

// What the front end hands over with the account.
struct TCaseView {
    // The problem as the computation left it: its element names and the
    // conventions (complements, signs) the fields were written in.
    const TProblem* Conventions = nullptr;
    // The check boxes' captions, which relations name ('= C').
    std::array<std::string, ElementCount> Captions;
    TNumberText NumberText = FormatNumber;
    // The solution drawn in full and listed first (0 Value, 1 Alt): the
    // account's Chosen, or the one a pending question's "Oui" would take.
    int Chosen = 0;
    // The two-solution question of this computation: the solution its "Oui"
    // takes (the front end's yesSolution; −1 when it was not put), and
    // whether it is being asked now. The legend names the two solutions by
    // their answers when it was put, else "solution 1" and "solution 2".
    int Yes = -1;
    bool Asked = false;
};

struct TCaseFigure {
    TFigure Figure;       // Message set when there is no triangle
    TFigureLabels Labels; // Labels.Chosen: the triangle drawn in full
    // The solutions drawn (0 Value, 1 Alt), the one in full first; empty
    // when there is no triangle.
    std::vector<int> Solutions;
    std::string Steps; // the worked steps (figure/Steps.h)
};

TCaseFigure BuildCaseFigure(const TSolvedCase& c, const TCaseView& view);

} // namespace kelmar::figure

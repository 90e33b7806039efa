// The labels of a figure as the fields show them: the type's element names
// and, for each solution, the six texts the compute command's output step
// writes (given elements keep what was typed), with the solution the fields
// currently show.
#pragma once

#include "figure/Scene.h"
#include "problem/Problem.h"

#include <array>
#include <string>

namespace kelmar::figure {

// After a successful SolveProblem (or Compute): fields are the field texts
// now, captions the check boxes' captions (the relations name them).
TFigureLabels ShownLabels(const TProblem& p, const std::array<std::string, ElementCount>& fields,
                          const std::array<std::string, ElementCount>& captions,
                          const TNumberText& numberText = FormatNumber);

// The mask of the elements the problem holds as entered.
int EnteredMask(const TProblem& p);

} // namespace kelmar::figure

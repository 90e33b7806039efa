// What the figure window keeps for the next start, with QSettings
// (organisation and application "Kelmar"): whether it was open, and the
// picture's options the user chose in its context menu.
#pragma once

#include "figure/Scene.h"

namespace kelmar {

bool FigureWasOpen();
void RememberFigureOpen(bool open);

// The value style, background, equator and centre; the size is not kept.
figure::TPictureOptions RememberedPictureOptions();
void RememberPictureOptions(const figure::TPictureOptions& options);

} // namespace kelmar

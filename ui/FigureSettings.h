// What the figure window keeps for the next start, with QSettings in
// SettingsFileName beside the user's Kelmar.cnf ($XDG_CONFIG_HOME/kelmar/ or
// ~/.config/kelmar/): whether it was open, and the picture's options the
// user chose in its context menu.
#pragma once

#include "figure/Scene.h"

namespace kelmar {

inline constexpr const char* SettingsFileName = "kelmar.conf";

bool FigureWasOpen();
void RememberFigureOpen(bool open);

// The value style, background, equator and centre; the size is not kept.
figure::TPictureOptions RememberedPictureOptions();
void RememberPictureOptions(const figure::TPictureOptions& options);

} // namespace kelmar

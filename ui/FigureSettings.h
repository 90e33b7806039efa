// Whether the figure window was open when Kelmar last ended, kept with
// QSettings in SettingsFileName beside the user's Kelmar.cnf:
// $XDG_CONFIG_HOME/kelmar/ or ~/.config/kelmar/.
#pragma once

namespace kelmar {

inline constexpr const char* SettingsFileName = "kelmar.conf";

bool FigureWasOpen();
void RememberFigureOpen(bool open);

} // namespace kelmar

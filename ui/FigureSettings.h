// Whether the figure window was open when Kelmar last ended, kept with
// QSettings (organisation and application "Kelmar").
#pragma once

namespace kelmar {

bool FigureWasOpen();
void RememberFigureOpen(bool open);

} // namespace kelmar

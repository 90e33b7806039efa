// Kelmar's own help window: the help document Lisezmoi.rtf shown in a text
// browser, for desktops that have no viewer for RTF documents.
#pragma once

#include <QString>

class QWidget;

namespace kelmar {

// A new top-level window (deleted when closed) showing the RTF document in
// file, or nullptr when the file cannot be read.
QWidget* OpenHelpWindow(const QString& file);

} // namespace kelmar

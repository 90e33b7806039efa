// Kelmar's own help window: the help document Lisezmoi.rtf shown in a text
// browser, for desktops that have no viewer for RTF documents.
#pragma once

#include <QString>

class QWidget;

namespace kelmar {

// A new window of owner's (deleted when closed, or with owner), beside it, showing the
// RTF document in file, or nullptr when the file cannot be read. Escape and
// Ctrl+W close it.
QWidget* OpenHelpWindow(QWidget* owner, const QString& file);

} // namespace kelmar

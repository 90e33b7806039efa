// The window's modal message boxes. The error box (caption "Erreur", one
// button "OK") and the question (caption "Confirmation", buttons "&Oui" and
// "&Non") open at the window's top-left corner (ui/BoxPlacement.h). The
// default fault handler's box is captioned with the application title.
// Texts are shown as plain text, line breaks CR LF or LF.
#pragma once

#include <QString>

class QWidget;

namespace kelmar {

// The application title: set by the entry point, caption of the fault box.
inline constexpr const char* ApplicationTitle = "Kelmar";

void ShowErrorBox(QWidget* window, const QString& text);

// False only when "&Non" is chosen, which the Escape key does; closing the box
// any other way (its close button, Alt+F4) answers yes.
// details, when given, is shown under the question (the two-solution
// question's candidates).
bool AskYesNoBox(QWidget* window, const QString& text, const QString& details = QString());

// A fault that left a rule: the error icon, caption "Kelmar", button "OK".
void ShowFaultBox(QWidget* window, const QString& text);

} // namespace kelmar

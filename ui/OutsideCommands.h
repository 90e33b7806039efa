// The two commands that reach outside the program: the help document
// "Lisezmoi.rtf" beside the executable, opened with the viewer the desktop
// associates with it, and a graphical text editor started on "Kelmar.cnf" in
// the current directory. Each returns the message of its error box, or an
// empty string when the program was started. Neither waits for what it starts.
#pragma once

#include "ui/Desktop.h"

#include <QString>

namespace kelmar {

inline constexpr const char* HelpFileName = "Lisezmoi.rtf";

// Opens executableDirectory/Lisezmoi.rtf with xdg-open.
// "Le fichier Lisezmoi.rtf est absent": the file is not there.
// "Aucune application ne peut lire le fichier Lisezmoi.rtf": no xdg-open, or
//   the desktop associates no application with RTF documents.
// "Erreur à l'ouverture du fichier Lisezmoi.rtf": xdg-open did not start.
QString OpenHelp(const TDesktop& desktop, const QString& executableDirectory);

// Starts the first graphical text editor found on PATH on
// currentDirectory/Kelmar.cnf, or else hands an existing Kelmar.cnf to xdg-open.
// "L'application Bloc-notes est absente": neither an editor nor xdg-open.
// "Erreur à l'ouverture du fichier Kelmar.cnf": the editor did not start, or
//   only xdg-open is there and the file does not exist for it to open.
QString OpenConfigEditor(const TDesktop& desktop, const QString& currentDirectory);

} // namespace kelmar

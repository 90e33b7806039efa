// The two commands that reach outside the program: the help document
// "Lisezmoi.rtf" beside the executable, opened with the viewer the desktop
// associates with RTF documents, and a graphical text editor started on the
// configuration file in use. Neither waits for what it starts; a launcher
// (xdg-open) that ends in failure is reported later through launcherFailed,
// with the message of its error box.
#pragma once

#include "restypes/ConfigLocation.h"
#include "ui/Desktop.h"

#include <QString>

#include <functional>

class QObject;

namespace kelmar {

inline constexpr const char* HelpFileName = "Lisezmoi.rtf";

using TLauncherFailed = std::function<void(const QString& message)>;

struct THelpOpening {
    QString Error;          // the error box's message, or empty
    bool OwnWindow = false; // show the help in Kelmar's own help window
};

// Opens executableDirectory/Lisezmoi.rtf with xdg-open when the desktop has a
// viewer for RTF documents; without one (a text editor would show the raw
// markup), the help is for Kelmar's own window.
// "Le fichier Lisezmoi.rtf est absent": the file is not there.
// "Erreur à l'ouverture du fichier Lisezmoi.rtf": xdg-open did not start (the
//   own window then shows the help), or later ended in failure.
// "Aucune application ne peut lire le fichier Lisezmoi.rtf": xdg-open ended
//   finding no application for it.
THelpOpening OpenHelp(const TDesktop& desktop, const QString& executableDirectory, QObject* context,
                      const TLauncherFailed& launcherFailed);

struct TConfigOpening {
    QString Error;         // the error box's message, or empty
    TConfigLocation InUse; // the file now in use: a copy of the installed sample
};

// Starts the first graphical text editor found on PATH on the configuration
// file in use, or else hands an existing one to xdg-open. The installed sample
// is never edited in place: it is first copied to userFolder, and the copy is
// edited and used from then on. With no file anywhere, the current
// directory's is created by the editor.
// "L'application Bloc-notes est absente": neither an editor nor xdg-open.
// "Le fichier … n'existe pas et aucun éditeur de texte connu ne peut le
//   créer": only xdg-open is there, and the file (named by its path) does not
//   exist for it to open.
// "Erreur à l'ouverture du fichier Kelmar.cnf": the editor did not start, the
//   copy failed, or xdg-open ended in failure.
TConfigOpening OpenConfigEditor(const TDesktop& desktop, const TConfigLocation& config,
                                const QString& userFolder, QObject* context,
                                const TLauncherFailed& launcherFailed);

} // namespace kelmar

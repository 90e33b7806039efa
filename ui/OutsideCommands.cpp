#include "ui/OutsideCommands.h"

#include "restypes/ResolutionType.h"

#include <QDir>

#include <array>

namespace kelmar {

namespace {

const QString Opener = QStringLiteral("xdg-open");

// RTF's own type and its alias, then plain text, of which shared-mime-info
// makes RTF a subclass: desktops that follow subclasses (GNOME's and KDE's
// openers do) show the document in a text editor when nothing else reads RTF.
constexpr std::array HelpMimeTypes{"application/rtf", "text/rtf", "text/plain"};

// Graphical editors of the common Linux desktops, tried in this order. Each
// takes the file to edit as its one argument and creates it when it is missing.
constexpr std::array TextEditors{
    "gnome-text-editor", "gedit",  "kate", "kwrite", "mousepad", "pluma", "xed",
    "featherpad",        "leafpad"};

bool HasHelpViewer(const TDesktop& desktop) {
    for (const char* mimeType : HelpMimeTypes)
        if (!desktop.DefaultApplication(QString::fromLatin1(mimeType)).isEmpty()) return true;
    return false;
}

} // namespace

QString OpenHelp(const TDesktop& desktop, const QString& executableDirectory) {
    const QString file = QDir(executableDirectory).filePath(QString::fromLatin1(HelpFileName));
    if (!desktop.FileExists(file)) return QStringLiteral("Le fichier Lisezmoi.rtf est absent");
    const QString opener = desktop.FindProgram(Opener);
    if (opener.isEmpty() || !HasHelpViewer(desktop))
        return QStringLiteral("Aucune application ne peut lire le fichier Lisezmoi.rtf");
    if (!desktop.StartDetached(opener, {file}, executableDirectory))
        return QStringLiteral("Erreur à l'ouverture du fichier Lisezmoi.rtf");
    return {};
}

QString OpenConfigEditor(const TDesktop& desktop, const QString& currentDirectory) {
    const QString file = QDir(currentDirectory).filePath(QString::fromLatin1(ConfigFileName));
    const QString openError = QStringLiteral("Erreur à l'ouverture du fichier Kelmar.cnf");
    for (const char* editor : TextEditors) {
        const QString program = desktop.FindProgram(QString::fromLatin1(editor));
        if (program.isEmpty()) continue;
        return desktop.StartDetached(program, {file}, currentDirectory) ? QString() : openError;
    }
    const QString opener = desktop.FindProgram(Opener);
    if (opener.isEmpty()) return QStringLiteral("L'application Bloc-notes est absente");
    // xdg-open needs an existing file to find the application for it.
    if (!desktop.FileExists(file) || !desktop.StartDetached(opener, {file}, currentDirectory))
        return openError;
    return {};
}

} // namespace kelmar

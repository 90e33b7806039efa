#include "ui/OutsideCommands.h"

#include "restypes/ResolutionType.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace kelmar {

namespace {

const QString Opener = QStringLiteral("xdg-open");

// xdg-open's exit statuses: 2 the file does not exist, 3 a required tool (an
// application for the file) could not be found.
constexpr int OpenerFileMissing = 2;
constexpr int OpenerNoTool = 3;

// RTF's own type and its alias. Plain text does not count, although
// shared-mime-info makes RTF a subclass of it: a text editor shows the raw
// markup, which is no help.
constexpr std::array HelpMimeTypes{"application/rtf", "text/rtf"};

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

QString HelpOpenError() {
    return QStringLiteral("Erreur à l'ouverture du fichier Lisezmoi.rtf");
}

QString ConfigOpenError() {
    return QStringLiteral("Erreur à l'ouverture du fichier Kelmar.cnf");
}

// The installed sample copied to the user's folder, as the file in use.
std::optional<TConfigLocation> UserCopy(const TConfigLocation& sample, const QString& userFolder) {
    if (userFolder.isEmpty() || !QDir().mkpath(userFolder)) return std::nullopt;
    const QString copy = QDir(userFolder).filePath(QString::fromLatin1(ConfigFileName));
    const QString original = QString::fromStdString(sample.File.string());
    // A copy already there is the user's, its mode too (a 0600 file stays so).
    if (!QFileInfo::exists(copy)) {
        if (!QFile::copy(original, copy)) return std::nullopt;
        // The installed file is read-only for the user; the copy must be editable.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                   QFile::ReadOther);
    }
    return TConfigLocation{copy.toStdString(), TConfigPlace::UserFolder, true};
}

} // namespace

THelpOpening OpenHelp(const TDesktop& desktop, const QString& executableDirectory, QObject* context,
                      const TLauncherFailed& launcherFailed) {
    const QString file = QDir(executableDirectory).filePath(QString::fromLatin1(HelpFileName));
    if (!desktop.FileExists(file)) return {QStringLiteral("Le fichier Lisezmoi.rtf est absent")};
    const QString opener = desktop.FindProgram(Opener);
    if (opener.isEmpty() || !HasHelpViewer(desktop)) return {QString(), true};
    const auto failed = [launcherFailed](int status) {
        launcherFailed(
            status == OpenerFileMissing ? QStringLiteral("Le fichier Lisezmoi.rtf est absent")
            : status == OpenerNoTool
                ? QStringLiteral("Aucune application ne peut lire le fichier Lisezmoi.rtf")
                : HelpOpenError());
    };
    if (!desktop.StartWatched(opener, {file}, executableDirectory, context, failed))
        return {HelpOpenError(), true};
    return {};
}

TConfigOpening OpenConfigEditor(const TDesktop& desktop, const TConfigLocation& config,
                                const QString& userFolder, QObject* context,
                                const TLauncherFailed& launcherFailed) {
    TConfigLocation inUse = config;
    if (config.Place == TConfigPlace::InstalledSample) {
        const std::optional<TConfigLocation> copy = UserCopy(config, userFolder);
        if (!copy) return {ConfigOpenError(), config};
        inUse = *copy;
    }
    const QString file = QString::fromStdString(inUse.File.string());
    const QString directory = QFileInfo(file).absolutePath();
    for (const char* editor : TextEditors) {
        const QString program = desktop.FindProgram(QString::fromLatin1(editor));
        if (program.isEmpty()) continue;
        return {desktop.StartDetached(program, {file}, directory) ? QString() : ConfigOpenError(),
                inUse};
    }
    const QString opener = desktop.FindProgram(Opener);
    if (opener.isEmpty()) return {QStringLiteral("L'application Bloc-notes est absente"), inUse};
    const auto failed = [launcherFailed](int status) {
        launcherFailed(status == OpenerNoTool
                           ? QStringLiteral("L'application Bloc-notes est absente")
                           : ConfigOpenError());
    };
    // xdg-open needs an existing file to find the application for it: no
    // editor on the list is there to create the file.
    if (!desktop.FileExists(file))
        return {QStringLiteral("Le fichier %1 n'existe pas et aucun éditeur de texte connu ne "
                               "peut le créer")
                    .arg(file),
                inUse};
    if (!desktop.StartWatched(opener, {file}, directory, context, failed))
        return {ConfigOpenError(), inUse};
    return {QString(), inUse};
}

} // namespace kelmar

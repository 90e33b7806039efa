// What the window needs from the desktop to reach outside the program: find a
// program, test for a file, ask which application opens a MIME type, start a
// program, and where the installation put its sample configuration. The
// window is handed one TDesktop, so tests can watch the help and editor
// commands, failures included.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace kelmar {

// Runs once a watched program has ended with an exit status other than 0.
using TProgramFailed = std::function<void(int exitStatus)>;

struct TDesktop {
    // The full path of the program found on PATH, or an empty string.
    std::function<QString(const QString& name)> FindProgram;
    std::function<bool(const QString& path)> FileExists;
    // The desktop entry of the application the desktop opens mimeType with
    // ('org.gnome.TextEditor.desktop'), or an empty string when there is none.
    std::function<QString(const QString& mimeType)> DefaultApplication;
    // Starts program with arguments (never through a shell) in
    // workingDirectory and returns without waiting; false when it cannot start.
    std::function<bool(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory)>
        StartDetached;
    // The same for a launcher such as xdg-open, which ends once it has handed
    // the file on: when it ends in failure, failed runs later from the event
    // loop, as long as context lives.
    std::function<bool(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory, QObject* context,
                       const TProgramFailed& failed)>
        StartWatched;
    // <prefix>/share/kelmar, where the installed sample Kelmar.cnf lies.
    QString SamplesFolder;
};

// The running desktop: PATH, the file system, xdg-mime and QProcess; the
// sample folder found from the executable's installed place.
TDesktop SystemDesktop();

} // namespace kelmar

// What the window needs from the desktop to reach outside the program: find a
// program, test for a file, ask which application opens a MIME type, and start
// a program without waiting for it. The window is handed one TDesktop, so
// tests can watch the help and editor commands, failures included.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kelmar {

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
};

// The running desktop: PATH, the file system, xdg-mime and QProcess.
TDesktop SystemDesktop();

} // namespace kelmar

// Test helper: a desktop whose programs, files and associations a test sets,
// and which records every program the window starts instead of starting it.
// A launcher's failure is played by calling its recorded Failed.
#pragma once

#include "ui/Desktop.h"

#include <QFileInfo>

struct TStartedProgram {
    QString Program;
    QStringList Arguments;
    QString WorkingDirectory;
    kelmar::TProgramFailed Failed; // empty for a program started detached
};

struct TFakeDesktopState {
    QStringList Programs;        // names found on PATH, at /usr/bin/<name>
    QStringList Files;           // file names that exist, in any directory
    QStringList ViewedMimeTypes; // MIME types some application opens
    bool StartSucceeds = true;
    QList<TStartedProgram> Started;
    QString SamplesFolder; // where the installed sample would lie
};

inline kelmar::TDesktop FakeDesktop(TFakeDesktopState& state) {
    return kelmar::TDesktop{
        [&state](const QString& name) {
            return state.Programs.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
        },
        [&state](const QString& path) { return state.Files.contains(QFileInfo(path).fileName()); },
        [&state](const QString& mimeType) {
            return state.ViewedMimeTypes.contains(mimeType) ? QStringLiteral("viewer.desktop")
                                                            : QString();
        },
        [&state](const QString& program, const QStringList& arguments,
                 const QString& workingDirectory) {
            if (!state.StartSucceeds) return false;
            state.Started << TStartedProgram{program, arguments, workingDirectory, {}};
            return true;
        },
        [&state](const QString& program, const QStringList& arguments,
                 const QString& workingDirectory, QObject*, const kelmar::TProgramFailed& failed) {
            if (!state.StartSucceeds) return false;
            state.Started << TStartedProgram{program, arguments, workingDirectory, failed};
            return true;
        },
        state.SamplesFolder,
    };
}

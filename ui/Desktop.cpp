#include "ui/Desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kelmar {

namespace {

// xdg-mime answers from the desktop's own associations (mimeapps.list and the
// installed desktop entries), the same ones xdg-open uses.
QString QueryDefaultApplication(const QString& mimeType) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return {};
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // A few seconds is plenty for a shell script reading a few small files; a
    // query that hangs must not freeze the window.
    constexpr int QueryTimeoutMs = 3000;
    if (!query.waitForFinished(QueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

bool StartWatchedProcess(const QString& program, const QStringList& arguments,
                         const QString& workingDirectory, QObject* context,
                         const TProgramFailed& failed) {
    // The process belongs to the application, not to the window: closing the
    // window must not kill a launcher still handing the file on.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(workingDirectory);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::finished, context,
                     [failed](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             failed(status == QProcess::NormalExit ? exitCode : -1);
                     });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

// The installed layout puts kelmar in <prefix>/libexec/kelmar and the sample
// in <prefix>/share/kelmar (KELMAR_SAMPLES_FROM_EXECUTABLE, set by the build).
QString InstalledSamplesFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QStringLiteral(KELMAR_SAMPLES_FROM_EXECUTABLE));
}

} // namespace

TDesktop SystemDesktop() {
    return TDesktop{
        [](const QString& name) { return QStandardPaths::findExecutable(name); },
        [](const QString& path) { return QFileInfo(path).isFile(); },
        QueryDefaultApplication,
        [](const QString& program, const QStringList& arguments, const QString& workingDirectory) {
            return QProcess::startDetached(program, arguments, workingDirectory);
        },
        StartWatchedProcess,
        InstalledSamplesFolder(),
    };
}

} // namespace kelmar

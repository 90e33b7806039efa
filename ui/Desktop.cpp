#include "ui/Desktop.h"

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

} // namespace

TDesktop SystemDesktop() {
    return TDesktop{
        [](const QString& name) { return QStandardPaths::findExecutable(name); },
        [](const QString& path) { return QFileInfo(path).isFile(); },
        QueryDefaultApplication,
        [](const QString& program, const QStringList& arguments, const QString& workingDirectory) {
            return QProcess::startDetached(program, arguments, workingDirectory);
        },
    };
}

} // namespace kelmar

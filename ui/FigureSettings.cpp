#include "ui/FigureSettings.h"

#include <QSettings>

namespace kelmar {

namespace {

QSettings Settings() {
    return QSettings(QStringLiteral("Kelmar"), QStringLiteral("Kelmar"));
}

const QString OpenKey = QStringLiteral("figure/open");

} // namespace

bool FigureWasOpen() {
    return Settings().value(OpenKey, false).toBool();
}

// A close that changes nothing writes nothing: a write takes the file's lock
// and rewrites the file, on the way out of every start.
void RememberFigureOpen(bool open) {
    QSettings settings = Settings();
    if (settings.contains(OpenKey) && settings.value(OpenKey).toBool() == open) return;
    settings.setValue(OpenKey, open);
}

} // namespace kelmar

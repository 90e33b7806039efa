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

void RememberFigureOpen(bool open) {
    Settings().setValue(OpenKey, open);
}

} // namespace kelmar

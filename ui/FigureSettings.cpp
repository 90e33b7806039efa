#include "ui/FigureSettings.h"

#include "restypes/ConfigLocation.h"

#include <QSettings>

#include <filesystem>

namespace kelmar {

namespace {

// In the folder of the user's Kelmar.cnf (restypes/ConfigLocation.h), so
// that one folder holds all Kelmar keeps; Qt's own place when there is none.
QSettings Settings() {
    const std::filesystem::path folder = UserConfigFolder(ProcessConfigSearch({}));
    if (folder.empty()) return QSettings(QStringLiteral("kelmar"), QStringLiteral("kelmar"));
    return QSettings(QString::fromStdString((folder / SettingsFileName).string()),
                     QSettings::IniFormat);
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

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

// A close that changes nothing writes nothing: a write takes the file's lock
// and rewrites the file, on the way out of every start.
void RememberFigureOpen(bool open) {
    QSettings settings = Settings();
    if (settings.contains(OpenKey) && settings.value(OpenKey).toBool() == open) return;
    settings.setValue(OpenKey, open);
}

} // namespace kelmar

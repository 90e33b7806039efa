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
const QString DmsKey = QStringLiteral("figure/dms");
const QString TransparentKey = QStringLiteral("figure/transparent");
const QString EquatorKey = QStringLiteral("figure/equator");
const QString CentreKey = QStringLiteral("figure/centre");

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

figure::TPictureOptions RememberedPictureOptions() {
    const QSettings s = Settings();
    figure::TPictureOptions o;
    o.Values = s.value(DmsKey, false).toBool() ? figure::TValueStyle::Dms
                                               : figure::TValueStyle::Hundredths;
    o.Transparent = s.value(TransparentKey, false).toBool();
    o.Equator = s.value(EquatorKey, false).toBool();
    o.Centre = s.value(CentreKey, false).toBool();
    return o;
}

void RememberPictureOptions(const figure::TPictureOptions& options) {
    QSettings s = Settings();
    s.setValue(DmsKey, options.Values == figure::TValueStyle::Dms);
    s.setValue(TransparentKey, options.Transparent);
    s.setValue(EquatorKey, options.Equator);
    s.setValue(CentreKey, options.Centre);
}

} // namespace kelmar

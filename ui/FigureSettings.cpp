#include "ui/FigureSettings.h"

#include <QSettings>

namespace kelmar {

namespace {

QSettings Settings() {
    return QSettings(QStringLiteral("Kelmar"), QStringLiteral("Kelmar"));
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

void RememberFigureOpen(bool open) {
    Settings().setValue(OpenKey, open);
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

// Qt's own texts in French: the edit fields' context menu, the export's file
// dialog and its questions. Qt's French catalogue (qtbase_fr.qm, Debian's
// qt6-translations-l10n) is used when it is installed; these few texts stand
// in for it when it is not, so that no English word reaches the user.
#pragma once

#include <QTranslator>

class QApplication;

namespace kelmar {

class FrenchQtTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
};

// Installs Qt's French catalogue when present (read when a text is first
// asked for) and, under it, FrenchQtTexts.
// Both live as long as the application.
void InstallFrenchQtTexts(QApplication& application);

} // namespace kelmar

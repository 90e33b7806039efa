// What Qt itself shows the user (an edit field's context menu, the export's
// file dialog) is French even without Qt's French catalogue.
#include "ui/FrenchQtTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include <memory>

class FrenchQtTextsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QCoreApplication::installTranslator(&texts_); }
    void cleanup() { QCoreApplication::removeTranslator(&texts_); }

    void editFieldContextMenu();
    void exportFileDialog();

private:
    kelmar::FrenchQtTexts texts_;
};

// Regression: a right click in a field showed "Undo", "Copy", "Select All".
void FrenchQtTextsTest::editFieldContextMenu() {
    QLineEdit field(QStringLiteral("40.5"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList shown;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) shown << action->text().section(u'\t', 0, 0);
    QCOMPARE(shown, QStringList({"&Annuler", "&Rétablir", "Co&uper", "&Copier", "C&oller",
                                 "Supprimer", "Tout sélectionner"}));
}

// Regression: "Exporter en SVG…" opened a dialog saying "Look in", "File name",
// "Save", "Cancel".
void FrenchQtTextsTest::exportFileDialog() {
    QFileDialog dialog(nullptr, QStringLiteral("Exporter la figure en SVG"), QDir::tempPath(),
                       QStringLiteral("Images SVG (*.svg)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList shown;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        shown << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        shown << button->text() << button->toolTip();
    for (const QTreeView* view : dialog.findChildren<QTreeView*>())
        for (int column = 0; column < view->model()->columnCount(); ++column)
            shown << view->model()->headerData(column, Qt::Horizontal).toString();
    for (const char* english :
         {"Look in:", "File &name:", "Files of type:", "&Save", "Save", "Cancel", "Name", "Size",
          "Date Modified", "Back", "Parent Directory", "Create New Folder"})
        QVERIFY2(!shown.contains(QString::fromLatin1(english)), english);
    QVERIFY(shown.contains(QStringLiteral("&Enregistrer")));
    QVERIFY(shown.contains(QStringLiteral("Annuler")));
    QVERIFY(shown.contains(QStringLiteral("&Nom du fichier :")));
}

QTEST_MAIN(FrenchQtTextsTest)
#include "FrenchQtTextsTest.moc"

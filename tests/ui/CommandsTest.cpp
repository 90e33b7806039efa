// The help and editor commands on a fake desktop, and where message boxes open.
#include "FakeDesktop.h"
#include "ui/BoxPlacement.h"
#include "ui/OutsideCommands.h"

#include <QTest>

using kelmar::BoxPosition;
using kelmar::OpenConfigEditor;
using kelmar::OpenHelp;

class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void help_data();
    void help();
    void editor_data();
    void editor();
    void boxPosition_data();
    void boxPosition();
};

void CommandsTest::help_data() {
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("viewed");
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<QString>("error");

    const QStringList opener{"xdg-open"};
    const QStringList help{"Lisezmoi.rtf"};
    const QStringList rtf{"application/rtf"};
    const QString absent = "Le fichier Lisezmoi.rtf est absent";
    const QString noViewer = "Aucune application ne peut lire le fichier Lisezmoi.rtf";
    const QString failed = "Erreur à l'ouverture du fichier Lisezmoi.rtf";
    QTest::newRow("opened") << opener << help << rtf << true << QString();
    QTest::newRow("rtf alias") << opener << help << QStringList{"text/rtf"} << true << QString();
    QTest::newRow("plain text viewer")
        << opener << help << QStringList{"text/plain"} << true << QString();
    QTest::newRow("file missing") << opener << QStringList{} << rtf << true << absent;
    QTest::newRow("file missing, nothing else either")
        << QStringList{} << QStringList{} << QStringList{} << false << absent;
    QTest::newRow("no xdg-open") << QStringList{} << help << rtf << true << noViewer;
    QTest::newRow("no associated viewer")
        << opener << help << QStringList{"text/html"} << true << noViewer;
    QTest::newRow("xdg-open fails to start") << opener << help << rtf << false << failed;
}

void CommandsTest::help() {
    QFETCH(QStringList, programs);
    QFETCH(QStringList, files);
    QFETCH(QStringList, viewed);
    QFETCH(bool, startSucceeds);
    QFETCH(QString, error);
    TFakeDesktopState state{programs, files, viewed, startSucceeds, {}};

    QCOMPARE(OpenHelp(FakeDesktop(state), "/opt/kelmar"), error);
    if (error.isEmpty()) {
        QCOMPARE(state.Started.size(), 1);
        QCOMPARE(state.Started[0].Program, "/usr/bin/xdg-open");
        QCOMPARE(state.Started[0].Arguments, QStringList{"/opt/kelmar/Lisezmoi.rtf"});
        QCOMPARE(state.Started[0].WorkingDirectory, "/opt/kelmar");
    } else {
        QVERIFY(state.Started.isEmpty());
    }
}

void CommandsTest::editor_data() {
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("started");

    const QStringList config{"Kelmar.cnf"};
    const QString failed = "Erreur à l'ouverture du fichier Kelmar.cnf";
    QTest::newRow("gedit") << QStringList{"gedit", "xdg-open"} << config << true << QString()
                           << "/usr/bin/gedit";
    QTest::newRow("first of the list wins") << QStringList{"leafpad", "kate", "gedit"} << config
                                            << true << QString() << "/usr/bin/gedit";
    QTest::newRow("editor creates a missing file")
        << QStringList{"mousepad"} << QStringList{} << true << QString() << "/usr/bin/mousepad";
    QTest::newRow("xdg-open on an existing file")
        << QStringList{"xdg-open"} << config << true << QString() << "/usr/bin/xdg-open";
    QTest::newRow("xdg-open without the file")
        << QStringList{"xdg-open"} << QStringList{} << true << failed << QString();
    QTest::newRow("no editor at all") << QStringList{"vi", "nano"} << config << true
                                      << "L'application Bloc-notes est absente" << QString();
    QTest::newRow("editor fails to start")
        << QStringList{"kwrite"} << config << false << failed << QString();
}

void CommandsTest::editor() {
    QFETCH(QStringList, programs);
    QFETCH(QStringList, files);
    QFETCH(bool, startSucceeds);
    QFETCH(QString, error);
    QFETCH(QString, started);
    TFakeDesktopState state{programs, files, {}, startSucceeds, {}};

    QCOMPARE(OpenConfigEditor(FakeDesktop(state), "/home/u/calculs"), error);
    if (started.isEmpty()) {
        QVERIFY(state.Started.isEmpty());
    } else {
        QCOMPARE(state.Started.size(), 1);
        QCOMPARE(state.Started[0].Program, started);
        QCOMPARE(state.Started[0].Arguments, QStringList{"/home/u/calculs/Kelmar.cnf"});
        QCOMPARE(state.Started[0].WorkingDirectory, "/home/u/calculs");
    }
}

void CommandsTest::boxPosition_data() {
    QTest::addColumn<QPoint>("window");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");

    // A 200 × 100 box; centred on a 1000 × 800 screen it sits at (400, 350).
    const QRect screen(0, 0, 1000, 800);
    QTest::newRow("at the window's corner") << QPoint(120, 90) << screen << QPoint(120, 90);
    QTest::newRow("zero is applied") << QPoint(0, 0) << screen << QPoint(0, 0);
    QTest::newRow("left negative") << QPoint(-5, 90) << screen << QPoint(400, 90);
    QTest::newRow("top negative") << QPoint(120, -1) << screen << QPoint(120, 350);
    QTest::newRow("both negative: centred") << QPoint(-30, -20) << screen << QPoint(400, 350);
    QTest::newRow("second screen")
        << QPoint(-8, -8) << QRect(1000, 0, 1000, 800) << QPoint(1400, 350);
}

void CommandsTest::boxPosition() {
    QFETCH(QPoint, window);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(BoxPosition(window, QSize(200, 100), screen), expected);
}

QTEST_APPLESS_MAIN(CommandsTest)
#include "CommandsTest.moc"

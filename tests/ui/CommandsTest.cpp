// The help and editor commands on a fake desktop, and where message boxes open.
#include "FakeDesktop.h"
#include "ui/BoxPlacement.h"
#include "ui/OutsideCommands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using kelmar::BesidePosition;
using kelmar::BoxPosition;
using kelmar::OpenConfigEditor;
using kelmar::OpenHelp;
using kelmar::TConfigOpening;
using kelmar::THelpOpening;

// Checks how the help and editor commands choose a program, report errors and start it, and the
// arithmetic that places message boxes and side windows. The two command tests build a
// TFakeDesktopState, pass FakeDesktop(state) to the command, then read the result it returns and
// the starts recorded in that same state. A launcher that fails after the command has returned is
// played by calling the recorded Failed, whose message lands in a local list. The copy test
// combines the fake desktop with real files in a temporary folder, because contents and
// permissions matter there. The position tests are pure calculations on rectangles.
class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row. The
    // two names must change together, or QFETCH finds no columns.
    void help_data();
    void help();
    void editor_data();
    void editor();
    void editorCopiesTheInstalledSample();
    void boxPosition_data();
    void boxPosition();
    void besidePosition_data();
    void besidePosition();
};

// Two columns hold messages because failures come at two moments: "error" is in the result
// OpenHelp returns, "laterError" arrives through the callback once the launcher has ended.
// launcherStatus counts only in rows where a launcher is expected to start.
void CommandsTest::help_data() {
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("viewed");
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("ownWindow");
    QTest::addColumn<int>("launcherStatus"); // 0: the launcher succeeds
    QTest::addColumn<QString>("laterError");

    const QStringList opener{"xdg-open"};
    const QStringList help{"Lisezmoi.rtf"};
    const QStringList rtf{"application/rtf"};
    const QString absent = "Le fichier Lisezmoi.rtf est absent";
    const QString noViewer = "Aucune application ne peut lire le fichier Lisezmoi.rtf";
    const QString failed = "Erreur à l'ouverture du fichier Lisezmoi.rtf";
    QTest::newRow("opened") << opener << help << rtf << true << QString() << false << 0
                            << QString();
    // Only the second name of the type has a viewer here, so a lookup that stopped at
    // application/rtf would wrongly fall back to Kelmar's own window.
    QTest::newRow("rtf alias") << opener << help << QStringList{"text/rtf"} << true << QString()
                               << false << 0 << QString();
    // A text editor would show the raw markup: Kelmar's own window instead.
    QTest::newRow("only a plain text viewer") << opener << help << QStringList{"text/plain"} << true
                                              << QString() << true << 0 << QString();
    QTest::newRow("file missing") << opener << QStringList{} << rtf << true << absent << false << 0
                                  << QString();
    // Everything is lacking at once, which fixes the precedence: the missing file is reported, and
    // Kelmar's own window is not asked for since it would have nothing to show.
    QTest::newRow("file missing, nothing else either")
        << QStringList{} << QStringList{} << QStringList{} << false << absent << false << 0
        << QString();
    QTest::newRow("no xdg-open") << QStringList{} << help << rtf << true << QString() << true << 0
                                 << QString();
    QTest::newRow("no associated viewer") << opener << help << QStringList{"text/html"} << true
                                          << QString() << true << 0 << QString();
    // The one row with both an error and the own window: the user is told of the failure and still
    // gets the help.
    QTest::newRow("xdg-open fails to start")
        << opener << help << rtf << false << failed << true << 0 << QString();
    // Regression: a launcher that ended in failure left "Aide" silent.
    QTest::newRow("xdg-open ends: no application")
        << opener << help << rtf << true << QString() << false << 3 << noViewer;
    // The file exists on the fake desktop, so this message can only come from the launcher's exit
    // status.
    QTest::newRow("xdg-open ends: file missing")
        << opener << help << rtf << true << QString() << false << 2 << absent;
    QTest::newRow("xdg-open ends: action failed")
        << opener << help << rtf << true << QString() << false << 4 << failed;
}

void CommandsTest::help() {
    QFETCH(QStringList, programs);
    QFETCH(QStringList, files);
    QFETCH(QStringList, viewed);
    QFETCH(bool, startSucceeds);
    QFETCH(QString, error);
    QFETCH(bool, ownWindow);
    QFETCH(int, launcherStatus);
    QFETCH(QString, laterError);
    // The fake desktop keeps a reference to this state, so it must outlive the calls, and the
    // starts can be read from it afterwards.
    TFakeDesktopState state{programs, files, viewed, startSucceeds, {}, {}};
    QStringList later;

    const THelpOpening opening = OpenHelp(FakeDesktop(state), "/opt/kelmar", nullptr,
                                          [&later](const QString& message) { later << message; });
    QCOMPARE(opening.Error, error);
    QCOMPARE(opening.OwnWindow, ownWindow);
    // A launcher is expected only without an error and without the own window; otherwise nothing
    // may have been started.
    if (error.isEmpty() && !ownWindow) {
        // A failed QCOMPARE leaves the test function, so this size check also protects the
        // indexing below.
        QCOMPARE(state.Started.size(), 1);
        QCOMPARE(state.Started[0].Program, "/usr/bin/xdg-open");
        QCOMPARE(state.Started[0].Arguments, QStringList{"/opt/kelmar/Lisezmoi.rtf"});
        QCOMPARE(state.Started[0].WorkingDirectory, "/opt/kelmar");
        // Played after OpenHelp has returned, as a real launcher would end. With status 0 the
        // callback is never called, and the list must stay empty.
        if (launcherStatus != 0) state.Started[0].Failed(launcherStatus);
        QCOMPARE(later, laterError.isEmpty() ? QStringList{} : QStringList{laterError});
    } else {
        QVERIFY(state.Started.isEmpty());
    }
}

// An empty "started" means that no program may be recorded, whether none was suitable or the start
// failed.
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
    // gedit is last among the installed programs yet wins: the order of preference is the
    // command's own, not the order in which the desktop lists them.
    QTest::newRow("first of the list wins") << QStringList{"leafpad", "kate", "gedit"} << config
                                            << true << QString() << "/usr/bin/gedit";
    QTest::newRow("editor creates a missing file")
        << QStringList{"mousepad"} << QStringList{} << true << QString() << "/usr/bin/mousepad";
    QTest::newRow("xdg-open on an existing file")
        << QStringList{"xdg-open"} << config << true << QString() << "/usr/bin/xdg-open";
    // Regression: "Erreur à l'ouverture du fichier Kelmar.cnf" said neither
    // what was missing nor which file.
    QTest::newRow("xdg-open without the file")
        << QStringList{"xdg-open"} << QStringList{} << true
        << "Le fichier /home/u/calculs/Kelmar.cnf n'existe pas et aucun éditeur de texte connu "
           "ne peut le créer"
        << QString();
    // vi and nano are installed but do not count as usable editors, and the existing file does not
    // help without xdg-open.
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
    // No MIME type has a viewer in any row, so the choice of editor must not depend on
    // associations.
    TFakeDesktopState state{programs, files, {}, startSucceeds, {}, {}};
    const kelmar::TConfigLocation here{"/home/u/calculs/Kelmar.cnf",
                                       kelmar::TConfigPlace::CurrentDirectory, true};
    QStringList later;

    const TConfigOpening opening =
        OpenConfigEditor(FakeDesktop(state), here, "/home/u/.config/kelmar", nullptr,
                         [&later](const QString& message) { later << message; });
    QCOMPARE(opening.Error, error);
    // Holds in the error rows too: a file that is not the installed sample stays the one in use.
    QCOMPARE(opening.InUse.File, here.File);
    if (started.isEmpty()) {
        QVERIFY(state.Started.isEmpty());
        return;
    }
    QCOMPARE(state.Started.size(), 1);
    QCOMPARE(state.Started[0].Program, started);
    QCOMPARE(state.Started[0].Arguments, QStringList{"/home/u/calculs/Kelmar.cnf"});
    QCOMPARE(state.Started[0].WorkingDirectory, "/home/u/calculs");
    // A launcher that ends in failure is not silent.
    if (state.Started[0].Failed) {
        // Failed is empty when the fake's detached start was used, hence the test before the call.
        state.Started[0].Failed(4);
        QCOMPARE(later, QStringList{"Erreur à l'ouverture du fichier Kelmar.cnf"});
    }
}

// "Config" on the installed sample edits a copy in the user's folder, which
// is the file in use from then on; the installed file stays as it was.
void CommandsTest::editorCopiesTheInstalledSample() {
    QTemporaryDir root;
    const QString samples = root.filePath("share/kelmar");
    QVERIFY(QDir().mkpath(samples));
    QFile sample(samples + "/Kelmar.cnf");
    QVERIFY(sample.open(QIODevice::WriteOnly));
    sample.write("T\r\na,b,c,A,B,C\r\n......\r\nNNN\r\n");
    // Closed first, so that the bytes are on the disk before the command copies them.
    sample.close();
    // Read-only, as an installed file may be. A copy that inherited these permissions could not be
    // edited, which the ReadWrite open below checks.
    QVERIFY(sample.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    TFakeDesktopState state{{"gedit"}, {}, {}, true, {}, {}};
    const kelmar::TConfigLocation installed{(samples + "/Kelmar.cnf").toStdString(),
                                            kelmar::TConfigPlace::InstalledSample, true};
    // The test never creates this folder; the command has to, or the copy has nowhere to go.
    const QString user = root.filePath("config/kelmar");

    const TConfigOpening opening =
        OpenConfigEditor(FakeDesktop(state), installed, user, nullptr, [](const QString&) {});
    QCOMPARE(opening.Error, QString());
    QCOMPARE(opening.InUse.Place, kelmar::TConfigPlace::UserFolder);
    QCOMPARE(QString::fromStdString(opening.InUse.File.string()), user + "/Kelmar.cnf");
    QCOMPARE(state.Started.size(), 1);
    QCOMPARE(state.Started[0].Arguments, QStringList{user + "/Kelmar.cnf"});
    QFile copy(user + "/Kelmar.cnf");
    QVERIFY(copy.open(QIODevice::ReadWrite)); // the user can edit it
    // Both files are opened without the Text flag, so the comparison covers the CRLF line ends
    // too.
    QCOMPARE(copy.readAll(), QByteArray("T\r\na,b,c,A,B,C\r\n......\r\nNNN\r\n"));
    copy.close();

    // Regression: pressed again, Config turned the user's 0600 copy 0644.
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
    // The second call passes the installed sample again while the user's copy already exists, so
    // it must leave that copy's permissions alone.
    QVERIFY(copy.setPermissions(own));
    QCOMPARE(
        OpenConfigEditor(FakeDesktop(state), installed, user, nullptr, [](const QString&) {}).Error,
        QString());
    // Qt also reports the current user's access in the ReadUser and WriteUser bits. They are
    // masked out, so that any group or other bit added to 0600 makes the comparison fail.
    QCOMPARE(copy.permissions() & ~(QFile::ReadUser | QFile::WriteUser), own);

    // Without a user folder there is nowhere to copy to.
    QCOMPARE(
        OpenConfigEditor(FakeDesktop(state), installed, QString(), nullptr, [](const QString&) {})
            .Error,
        "Erreur à l'ouverture du fichier Kelmar.cnf");
}

void CommandsTest::boxPosition_data() {
    QTest::addColumn<QPoint>("window");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");

    // A 200 × 100 box; centred on a 1000 × 800 screen it sits at (400, 350).
    const QRect screen(0, 0, 1000, 800);
    QTest::newRow("at the window's corner") << QPoint(120, 90) << screen << QPoint(120, 90);
    // Zero is a valid coordinate: only values below it cause centring.
    QTest::newRow("zero is applied") << QPoint(0, 0) << screen << QPoint(0, 0);
    // Each axis is decided alone: x = -5 is replaced by the centred 400, while y = 90 is kept.
    QTest::newRow("left negative") << QPoint(-5, 90) << screen << QPoint(400, 90);
    QTest::newRow("top negative") << QPoint(120, -1) << screen << QPoint(120, 350);
    QTest::newRow("both negative: centred") << QPoint(-30, -20) << screen << QPoint(400, 350);
    // Centring starts from the screen's own origin: 1000 + (1000 - 200) / 2 = 1400.
    QTest::newRow("second screen")
        << QPoint(-8, -8) << QRect(1000, 0, 1000, 800) << QPoint(1400, 350);
}

void CommandsTest::boxPosition() {
    QFETCH(QPoint, window);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(BoxPosition(window, QSize(200, 100), screen), expected);
}

// The gap is counted from left + width: 100 + 200 + 8 = 308. QRect::right() would give 299, one
// pixel less.
void CommandsTest::besidePosition_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QPoint>("expected");

    // A 300 × 400 window beside a 200 × 100 one, 8 apart, on 1000 × 800.
    QTest::newRow("on the right") << QRect(100, 50, 200, 100) << QPoint(308, 50);
    // On the right it would end at 808 + 300 = 1108, past 1000; on the left it starts at 600 - 8 -
    // 300 = 292.
    QTest::newRow("no room right: on the left") << QRect(600, 50, 200, 100) << QPoint(292, 50);
    // The right would need 908 + 300 and the left would start at -208, so it is set against the
    // screen's edge, 1000 - 300 = 700, and overlaps the main window.
    QTest::newRow("no room either side: as far right as fits")
        << QRect(100, 50, 800, 100) << QPoint(700, 50);
    // From 700 it would end at 1100, so the top moves up to 800 - 400 = 400.
    QTest::newRow("low on the screen: raised") << QRect(100, 700, 200, 100) << QPoint(308, 400);
    QTest::newRow("above the screen: lowered") << QRect(100, -30, 200, 100) << QPoint(308, 0);
}

// Regression: the help window opened at the screen's top-left, over the
// main window.
void CommandsTest::besidePosition() {
    QFETCH(QRect, main);
    QFETCH(QPoint, expected);
    QCOMPARE(BesidePosition(main, QSize(300, 400), QRect(0, 0, 1000, 800), 8), expected);
}

// No application object is created, so tests added here cannot use widgets or rely on an event
// loop.
QTEST_APPLESS_MAIN(CommandsTest)
#include "CommandsTest.moc"

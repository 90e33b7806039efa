// The window against hostile input: huge field texts, control characters,
// stray bytes and NUL characters typed, pasted or set; configuration files
// that are missing, empty, not files, changed after start, huge or made of
// megabyte lines; questions closed instead of answered; faults one after
// another. Whatever comes in, the window ends with a number, a relation or a
// French message, and stays usable and consistent: never a crash or a hang.
#include "BoxAnswerer.h"
#include "WindowFixture.h"
#include "problem/Problem.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KELMAR_UNDER_ASAN 1
#endif

namespace {

const QString TooFew = "Il faut 3 paramètres";
const QString NotFound =
    "Ce paragraphe ne se trouve plus\ndans le fichier de configuration.\nRelancer Kelmar.";

// Two types: renamed elements with signed angles on, and a plain one.
const QByteArray SampleConfiguration = "Orienté\r\n"
                                       "p,q,r,P,Q,R\r\n"
                                       "......\r\n"
                                       "RSR\r\n"
                                       "Angles signés\r\n"
                                       "---\r\n"
                                       "Points\r\n"
                                       "x,y,z,X,Y,Z\r\n"
                                       "......\r\n"
                                       "NNN\r\n"
                                       "Sans signes\r\n"
                                       "---\r\n";

// The window still computes: three right sides give three right angles.
void ChecksRightTriangle(QWidget& window, TBoxAnswerer& boxes) {
    const qsizetype shown = boxes.Shown.size();
    ClickButton(window, "BtRaz");
    for (int k = 0; k < SideCount; ++k) {
        Tick(window, k);
        Retype(window, k, "90");
    }
    PressKey(window, Qt::Key_Return);
    QCOMPARE(boxes.Shown.size(), shown);
    for (int k = SideCount; k < ElementCount; ++k)
        QCOMPARE(Field(window, k)->text(), "90");
}

// The peak resident memory so far, in kilobytes.
long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// How a text reaches a field.
enum class TEntry { Typed, Pasted, Set };
Q_DECLARE_METATYPE(TEntry)

class AdversarialTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // First: the peak memory it measures must not include the other tests'.
    void hugeConfiguration();
    void megabyteLines();
    void manyTitlesListQuickly();
    void enterInTheOpenListOnlyPicks();
    void oddTitlesAreFoundAgain_data();
    void oddTitlesAreFoundAgain();
    void startUpWithOddConfigurations_data();
    void startUpWithOddConfigurations();
    void configurationChangedAfterStart_data();
    void configurationChangedAfterStart();

    void fieldTexts_data();
    void fieldTexts();
    void questionsClosedCountAsYes_data();
    void questionsClosedCountAsYes();
    void faultsOneAfterAnother();

private:
    std::unique_ptr<kelmar::MainWindow> Open() { return fixture_.Open(); }

    TWindowFixture fixture_;
};

void AdversarialTest::init() {
    fixture_.Begin();
}

void AdversarialTest::cleanup() {
    fixture_.End();
}

void AdversarialTest::hugeConfiguration() {
    // 50 paragraphs of one 1 MB information line each: few titles, long
    // lines. The last one, the one picked, is short.
    constexpr int Paragraphs = 50;
    QByteArray line;
    while (line.size() < 1024 * 1024)
        line += "mot suivant ";
    {
        QFile file(kelmar::ConfigFileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < Paragraphs; ++i) {
            file.write("Type " + QByteArray::number(i) + "\r\np,q,r,P,Q,R\r\n......\r\nNNN\r\n");
            file.write((i + 1 < Paragraphs ? line : "Dernier") + "\r\n---\r\n");
        }
    }
    TBoxAnswerer boxes;
    const long before = PeakMemoryKb();
    QElapsedTimer clock;
    clock.start();
    const auto window = Open();
    const qint64 startUp = clock.restart();
    const long grownAtStart = PeakMemoryKb() - before;
    auto* conf = Find<QComboBox>(*window, "Conf");
    QCOMPARE(conf->count(), Paragraphs + 1);
    QCOMPARE(conf->itemText(Paragraphs), "Type 49");

    PickEntry(*window, Paragraphs);
    const qint64 picked = clock.elapsed();
    const long grown = PeakMemoryKb() - before;
    QCOMPARE(boxes.Texts(), QStringList{});
    QCOMPARE(Captions(*window), (QStringList{"p", "q", "r", "P", "Q", "R"}));
    QCOMPARE(window->InfoText(), "Dernier\r\n");
    qInfo("start-up %lld ms (+%ld kB), picking the last %lld ms (+%ld kB)", startUp, grownAtStart,
          picked, grown);
    QVERIFY2(startUp < 5000, "start-up too slow");
    QVERIFY2(picked < 5000, "picking the last type too slow");
    // Neither reading holds the file, nor more than a few of its lines. (The
    // address sanitizer keeps freed blocks aside: its peak says nothing.)
#ifndef KELMAR_UNDER_ASAN
    QVERIFY2(grown < 16 * 1024, "memory grows with the file");
#endif
    ChecksRightTriangle(*window, boxes);
}

void AdversarialTest::manyTitlesListQuickly() {
    // Regression: each title added re-measured the whole list, so start-up
    // grew with the square of the number of titles (2000 took 18 s).
    QByteArray file;
    for (int i = 0; i < 5000; ++i)
        file += "Titre " + QByteArray::number(i) + "\r\n---\r\n";
    WriteConfiguration(file);
    QElapsedTimer clock;
    clock.start();
    const auto window = Open();
    QVERIFY2(clock.elapsed() < 5000, "start-up too slow");
    QCOMPARE(Find<QComboBox>(*window, "Conf")->count(), 5001);
}

void AdversarialTest::megabyteLines() {
    // A 1 MB title, a 1 MB element name and a 1 MB information line, then a
    // plain paragraph. Controls show such texts cut after 1000 characters.
    constexpr int Megabyte = 1024 * 1024;
    const QByteArray title(Megabyte, 'T');
    const QByteArray name(Megabyte, 'n');
    const QByteArray emojiAtTheCut =
        QByteArray(999, 'x') + "\xF0\x9F\x98\x80" + QByteArray(10, 'x');
    QByteArray info;
    while (info.size() < Megabyte)
        info += "mot suivant ";
    WriteConfiguration(title + "\r\na,b," + name + "," + emojiAtTheCut +
                       ",B,C\r\n......\r\nNNN\r\n" + info +
                       "\r\n---\r\nCourt\r\nx,y,z,X,Y,Z\r\n......\r\nNNN\r\nFin\r\n---\r\n");
    const QString ellipsis(QChar(0x2026));
    TBoxAnswerer boxes;
    QElapsedTimer clock;
    clock.start();
    const auto window = Open();
    auto* conf = Find<QComboBox>(*window, "Conf");
    QCOMPARE(conf->count(), 3);
    QCOMPARE(conf->itemText(1), QString(1000, u'T') + ellipsis);
    QCOMPARE(conf->width(), 169);
    const qint64 startUp = clock.restart();
    // Regression: the drop-down list took the width of the 1 MB title, far
    // beyond the screen, and took 3 s to open.
    conf->showPopup();
    QVERIFY(conf->view()->window()->width() <= conf->screen()->geometry().width());
    conf->hidePopup();
    const qint64 opened = clock.restart();

    // The paragraph is looked up by the whole title.
    PickEntry(*window, 1);
    QCOMPARE(boxes.Texts(), QStringList{});
    QCOMPARE(Captions(*window)[2], QString(1000, u'n') + ellipsis);
    // A character is never cut in two: the emoji that would be is left out.
    QCOMPARE(Captions(*window)[3], QString(999, u'x') + ellipsis);
    QCOMPARE(window->InfoText(), (info + "\r\n").toStdString());
    const qint64 picked = clock.restart();

    // Regression: a question naming the 1 MB element took 15 s to open.
    for (auto [k, value] : {std::pair{0, "40"}, {1, "50"}, {3, "30"}}) {
        Tick(*window, k);
        Retype(*window, k, value);
    }
    PressKey(*window, Qt::Key_Return);
    QCOMPARE(boxes.Texts(), QStringList{"Deux solutions : " + QString(983, u'n') + ellipsis});
    const qint64 asked = clock.restart();
    qInfo("start-up %lld ms, list %lld ms, pick %lld ms, question %lld ms", startUp, opened, picked,
          asked);
    QVERIFY2(startUp < 5000 && picked < 5000, "long lines read too slowly");
    QVERIFY2(opened < 1000 && asked < 1000, "long texts shown too slowly");

    PickEntry(*window, 2);
    QCOMPARE(Captions(*window), (QStringList{"x", "y", "z", "X", "Y", "Z"}));
    QCOMPARE(window->InfoText(), "Fin\r\n");
    ChecksRightTriangle(*window, boxes);
}

void AdversarialTest::enterInTheOpenListOnlyPicks() {
    WriteConfiguration(SampleConfiguration);
    TBoxAnswerer boxes;
    const auto window = Open();
    Tick(*window, 0);
    // Regression: Enter that picked an entry in the open list also ran the
    // computation ("Il faut 3 paramètres").
    PickEntry(*window, 2);
    QCOMPARE(boxes.Texts(), QStringList{});
    QCOMPARE(Captions(*window), (QStringList{"x", "y", "z", "X", "Y", "Z"}));
    // With the list closed, Enter on the selector computes.
    Tick(*window, 0);
    Find<QComboBox>(*window, "Conf")->setFocus(Qt::TabFocusReason);
    PressKey(*window, Qt::Key_Return);
    QCOMPARE(boxes.Texts(), QStringList{TooFew});
}

void AdversarialTest::oddTitlesAreFoundAgain_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("titles");

    using TTitle = std::pair<QByteArray, QString>; // as written, as listed
    const QList<TTitle> utf8{
        {QByteArray("nul\0dedans", 10), QString::fromUtf8("nul\0dedans", 10)},
        {QByteArray("\x01\x7F") + "contrôle", QString("\x01\x7F") + "contrôle"},
        {"tab\tul\xC3\xA9", "tab\tulé"},
        {"&Raccourci && <b>gras</b>", "&Raccourci && <b>gras</b>"},
        {"", ""},
        {" blancs ", " blancs "},
        {"\xEF\xBF\xBF non-caract\xC3\xA8re", QString(QChar(0xFFFF)) + " non-caractère"},
        {"au \xEF\xBB\xBF milieu", "au " + QString(QChar(0xFEFF)) + " milieu"},
        {"emoji \xF0\x9F\x98\x80", "emoji 😀"},
        {"\xC2\xA0insécable", "\u00A0insécable"}};
    // One byte that cannot be UTF-8 makes the whole file Windows-1252.
    const QList<TTitle> windows1252{{"C\xF4t\xE9", "Côté"},
                                    {"ind\xE9" + QByteArray("fini \x81\x8D\x8F\x90\x9D"),
                                     "indéfini \u0081\u008D\u008F\u0090\u009D"},
                                    {"degr\xE9 \xB0 \x80", "degré ° €"},
                                    {QByteArray("nul\0", 4), QString::fromUtf8("nul\0", 4)}};
    for (const auto& [row, titles] :
         {std::pair{"UTF-8", utf8}, std::pair{"Windows-1252", windows1252}}) {
        QByteArray file;
        QStringList listed;
        for (qsizetype i = 0; i < titles.size(); ++i) {
            // Each paragraph names its first element after its row.
            file += titles[i].first + "\r\nn" + QByteArray::number(i) +
                    ",b,c,A,B,C\r\n......\r\nNNN\r\ninfo\r\n---\r\n";
            listed << titles[i].second;
        }
        QTest::newRow(row) << file << listed;
    }
}

void AdversarialTest::oddTitlesAreFoundAgain() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, titles);
    WriteConfiguration(file);
    TBoxAnswerer boxes;
    const auto window = Open();
    auto* conf = Find<QComboBox>(*window, "Conf");
    QCOMPARE(conf->count(), titles.size() + 1);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        QCOMPARE(conf->itemText(int(i) + 1), titles[i]);
        // The listed title, handed back to the reader, finds its paragraph.
        PickEntry(*window, int(i) + 1);
        QCOMPARE(boxes.Texts(), QStringList{});
        QCOMPARE(Captions(*window)[0], "n" + QString::number(i));
        QCOMPARE(window->InfoText(), "info\r\n");
    }
}

void AdversarialTest::startUpWithOddConfigurations_data() {
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<QString>("fault");

    // Nothing to list, silently.
    QTest::newRow("missing") << "missing" << QString();
    QTest::newRow("a dangling link") << "dangling" << QString();
    QTest::newRow("empty") << "empty" << QString();
    QTest::newRow("an end-of-file byte first") << "eof" << QString();
    // Not a file to read: the fault named with the file, the built-in type
    // installed all the same.
    QTest::newRow("a directory") << "directory"
                                 << "Erreur E/S 21 : c'est un répertoire.";
    QTest::newRow("a named pipe, never written")
        << "fifo"
        << "Erreur E/S 29 : tube ou FIFO, pas un fichier ordinaire.";
    QTest::newRow("a device that never ends")
        << "device"
        << "Erreur E/S 29 : tube ou FIFO, pas un fichier ordinaire.";
    QTest::newRow("unreadable") << "unreadable"
                                << "Accès au fichier refusé.";
}

void AdversarialTest::startUpWithOddConfigurations() {
    QFETCH(QString, configuration);
    QFETCH(QString, fault);
    const QByteArray name = kelmar::ConfigFileName;
    if (configuration == "dangling") {
        QVERIFY(QFile::link("absent.cnf", name));
    } else if (configuration == "empty") {
        WriteConfiguration("");
    } else if (configuration == "eof") {
        WriteConfiguration("\x1A" + SampleConfiguration);
    } else if (configuration == "directory") {
        QVERIFY(QDir().mkdir(name));
    } else if (configuration == "fifo") {
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
    } else if (configuration == "device") {
        QVERIFY(QFile::link("/dev/zero", name));
    } else if (configuration == "unreadable") {
        if (geteuid() == 0) QSKIP("root reads every file");
        WriteConfiguration(SampleConfiguration);
        QVERIFY(QFile::setPermissions(name, {}));
    }
    TBoxAnswerer boxes;
    QElapsedTimer clock;
    clock.start();
    const auto window = fixture_.Make();
    QVERIFY2(clock.elapsed() < 1000, "start-up waited");
    auto* conf = Find<QComboBox>(*window, "Conf");
    QCOMPARE(conf->count(), 1);
    QCOMPARE(Captions(*window), ElementLetters);
    QCOMPARE(conf->currentIndex(), 0);
    QVERIFY(window->InfoText().starts_with("Les minuscules"));

    // A start-up fault is shown over the shown window.
    window->show();
    const QString box = QDir::current().filePath(name) + " : " + fault +
                        "\nLe type « Triangle sphérique » est en vigueur.";
    QTRY_COMPARE(boxes.Texts(), fault.isEmpty() ? QStringList{} : QStringList{box});
    if (!fault.isEmpty()) QCOMPARE(boxes.Shown[0].Title, "Kelmar");
    Reactivate(*window);
    ChecksRightTriangle(*window, boxes);
}

void AdversarialTest::configurationChangedAfterStart_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("captions");

    // A fault keeps the previous captions; not found clears them.
    QTest::newRow("removed") << "removed"
                             << "Kelmar"
                             << "Fichier introuvable." << ElementLetters;
    QTest::newRow("replaced by a directory")
        << "directory"
        << "Kelmar"
        << "Erreur E/S 21 : c'est un répertoire." << ElementLetters;
    QTest::newRow("replaced by a named pipe")
        << "fifo"
        << "Kelmar"
        << "Erreur E/S 29 : tube ou FIFO, pas un fichier ordinaire." << ElementLetters;
    QTest::newRow("made unreadable") << "unreadable"
                                     << "Kelmar"
                                     << "Accès au fichier refusé." << ElementLetters;
    QTest::newRow("emptied") << "emptied"
                             << "Erreur" << NotFound << NoCaptions;
    QTest::newRow("title changed") << "retitled"
                                   << "Erreur" << NotFound << NoCaptions;
}

void AdversarialTest::configurationChangedAfterStart() {
    QFETCH(QString, change);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QStringList, captions);
    if (change == "unreadable" && geteuid() == 0) QSKIP("root reads every file");
    const QByteArray name = kelmar::ConfigFileName;
    WriteConfiguration(SampleConfiguration);
    TBoxAnswerer boxes;
    const auto window = Open();
    for (int k : {0, 4}) {
        Tick(*window, k);
        Retype(*window, k, "30");
    }

    if (change != "unreadable" && change != "emptied" && change != "retitled")
        QVERIFY(QFile::remove(name));
    if (change == "directory") QVERIFY(QDir().mkdir(name));
    if (change == "fifo") QCOMPARE(mkfifo(name.constData(), 0600), 0);
    if (change == "unreadable") QVERIFY(QFile::setPermissions(name, {}));
    if (change == "emptied") WriteConfiguration("");
    if (change == "retitled")
        WriteConfiguration(QByteArray(SampleConfiguration).replace("Orienté", "Orientée"));
    PickEntry(*window, 1);

    // The problem was reset before the file was read.
    QCOMPARE(boxes.Texts(), QStringList{message});
    QCOMPARE(boxes.Shown[0].Title, title);
    QCOMPARE(Ticks(*window), QList<bool>(ElementCount, false));
    for (int k = 0; k < ElementCount; ++k) {
        QCOMPARE(Field(*window, k)->text(), QString());
        QVERIFY(Field(*window, k)->isReadOnly());
    }
    QCOMPARE(window->InfoText(), std::string());
    QCOMPARE(Captions(*window), captions);

    // The window carries on with the built-in entry.
    PickEntry(*window, 0);
    QCOMPARE(Captions(*window), ElementLetters);
    QVERIFY(window->InfoText().starts_with("Les minuscules"));
    ChecksRightTriangle(*window, boxes);
}

void AdversarialTest::fieldTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TEntry>("entry");
    QTest::addColumn<QByteArray>("read"); // what the entry rule reads, UTF-8
    QTest::addColumn<Qt::Key>("leave");   // Tab leaves the field, Enter computes
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("given");

    const QString overflow = "Débordement en virgule flottante.";
    const auto row = [](const char* name, const QString& text, TEntry entry, QByteArray read,
                        Qt::Key leave, QStringList boxes, bool given) {
        QTest::newRow(name) << text << entry << read << leave << boxes << given;
    };
    const auto readAs = [](const QString& text) { return text.toUtf8(); };
    // Every accepted text reads as exactly 45.
    row("typed: 3000 zero decimals", "45." + QString(3000, u'0'), TEntry::Typed,
        readAs("45." + QString(3000, u'0')), Qt::Key_Tab, {}, true);
    row("typed: 2000 nines overflow", QString(2000, u'9'), TEntry::Typed, QByteArray(2000, '9'),
        Qt::Key_Tab, {overflow, TooFew}, false);

    const QString nul(QChar(0));
    row("pasted: NUL inside", "45" + nul + "x", TEntry::Pasted, QByteArray("45\0x", 4),
        Qt::Key_Return, {TooFew}, false);
    row("pasted: NUL at the end", "45" + nul, TEntry::Pasted, QByteArray("45\0", 3), Qt::Key_Tab,
        {TooFew}, false);
    row("pasted: a tab inside", "4\t5", TEntry::Pasted, "4\t5", Qt::Key_Return, {TooFew}, false);
    row("pasted: invalid UTF-8", QString::fromUtf8("45\xFF"), TEntry::Pasted, "45\xEF\xBF\xBD",
        Qt::Key_Return, {TooFew}, false);
    row("pasted: 100,000 characters", "45." + QString(100'000, u'0'), TEntry::Pasted,
        readAs("45." + QString(100'000, u'0')), Qt::Key_Tab, {}, true);

    row("set: 1000 zero minutes", "45" + QString("°0").repeated(1000), TEntry::Set,
        readAs("45" + QString("°0").repeated(1000)), Qt::Key_Tab, {}, true);
    row("set: a number too small for a double", "0." + QString(3000, u'0') + "1", TEntry::Set,
        readAs("0." + QString(3000, u'0') + "1"), Qt::Key_Return, {TooFew}, false);
    row("set: NUL first", nul + "45", TEntry::Set, QByteArray(1, '\0') + "45", Qt::Key_Tab,
        {TooFew}, false);
    row("set: a Windows-1252 degree byte", QString::fromUtf8(QByteArray("45\xB0") + "30"),
        TEntry::Set, QByteArray("45\xEF\xBF\xBD") + "30", Qt::Key_Return, {TooFew}, false);
    row("set: an invalid sequence alone", QString::fromUtf8("\xC3\x28"), TEntry::Set,
        "\xEF\xBF\xBD(", Qt::Key_Tab, {TooFew}, false);
    row("set: a carriage return", "45\r", TEntry::Set, "45\r", Qt::Key_Return, {TooFew}, false);
    row("set: a line feed", "45\n", TEntry::Set, "45\n", Qt::Key_Return, {TooFew}, false);
    row("set: fullwidth digits", "４５", TEntry::Set, readAs("４５"), Qt::Key_Tab, {TooFew}, false);
    row("set: an ordinal sign for the degree", "45º30", TEntry::Set, readAs("45º30"), Qt::Key_Tab,
        {TooFew}, false);
    row("set: a minus sign for the hyphen", "45°−30", TEntry::Set, readAs("45°−30"), Qt::Key_Tab,
        {TooFew}, false);
    row("set: a no-break space first", "\u00A045", TEntry::Set, readAs("\u00A045"), Qt::Key_Tab,
        {TooFew}, false);
    row("set: 100,000 characters", "45." + QString(100'000, u'0'), TEntry::Set,
        readAs("45." + QString(100'000, u'0')), Qt::Key_Return, {}, true);
    // Regression: the field kept Qt's default 32767 characters of it, and
    // what was left read as 45.
    row("set: 100,000 characters, the last a letter", "45." + QString(100'000, u'0') + "x",
        TEntry::Set, readAs("45." + QString(100'000, u'0') + "x"), Qt::Key_Return, {TooFew}, false);
    row("set: 100,000 nines overflow", QString(100'000, u'9'), TEntry::Set,
        QByteArray(100'000, '9'), Qt::Key_Return, {overflow}, false);
    row("set: 50,000 degree signs", QString(50'000, u'°'), TEntry::Set,
        QByteArray("\xC2\xB0").repeated(50'000), Qt::Key_Tab, {TooFew}, false);
    row("set: 50,000 minute components", "45" + QString("°0").repeated(50'000), TEntry::Set,
        readAs("45" + QString("°0").repeated(50'000)), Qt::Key_Return, {}, true);
}

void AdversarialTest::fieldTexts() {
    QFETCH(QString, text);
    QFETCH(TEntry, entry);
    QFETCH(QByteArray, read);
    QFETCH(Qt::Key, leave);
    QFETCH(QStringList, boxes);
    QFETCH(bool, given);
    TBoxAnswerer answerer;
    const auto window = Open();
    // b and c given; the text is typed for the angle A between them.
    for (int k : {1, 2, 3})
        Tick(*window, k);
    Retype(*window, 1, "50");
    Retype(*window, 2, "60");
    Retype(*window, 3, QString());
    QLineEdit* field = Field(*window, 3);
    switch (entry) {
    case TEntry::Typed:
        QTest::keyClicks(field, text);
        break;
    case TEntry::Pasted:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case TEntry::Set:
        field->setText(text);
        break;
    }
    // The rule reads the whole text, NUL characters included.
    QCOMPARE(QByteArray::fromStdString(window->FieldText(3)), read);

    PressKey(*window, leave);
    if (leave == Qt::Key_Tab) ClickButton(*window, "BtCalcul");
    QCOMPARE(answerer.Texts(), boxes);
    const bool overflowed = boxes.size() > 0 && boxes[0].startsWith("Débordement");
    // Refused is cleared; an overflowing text stays, not given.
    QCOMPARE(field->text().toUtf8(), given || overflowed ? read : QByteArray());
    if (given) {
        // Read as 45: the same sides as the plain text gives.
        const QString a = Field(*window, 0)->text();
        QVERIFY(!a.isEmpty());
        Retype(*window, 3, "45");
        PressKey(*window, Qt::Key_Return);
        QCOMPARE(Field(*window, 0)->text(), a);
    } else {
        QCOMPARE(Field(*window, 0)->text(), QString());
    }
    // An overflowing text left in the field would overflow again on leaving it.
    Retype(*window, 3, QString());
    ChecksRightTriangle(*window, answerer);
}

void AdversarialTest::questionsClosedCountAsYes_data() {
    QTest::addColumn<TAnswer>("answer");
    QTest::addColumn<QStringList>("angles");

    QTest::newRow("closed is Oui") << TAnswer::Close << QStringList{"90", "-90", "90"};
    QTest::newRow("Oui") << TAnswer::FirstButton << QStringList{"90", "-90", "90"};
    QTest::newRow("Escape is Non") << TAnswer::Escape << QStringList{"-90", "90", "-90"};
}

void AdversarialTest::questionsClosedCountAsYes() {
    QFETCH(TAnswer, answer);
    QFETCH(QStringList, angles);
    WriteConfiguration(SampleConfiguration);
    TBoxAnswerer boxes({answer});
    const auto window = Open();
    PickEntry(*window, 1); // signed angles, signs + - +
    for (int k = 0; k < SideCount; ++k) {
        Tick(*window, k);
        Retype(*window, k, "90");
    }
    PressKey(*window, Qt::Key_Return);
    QCOMPARE(boxes.Texts(), QStringList{"P positif ?"});
    QCOMPARE((QStringList{Field(*window, 3)->text(), Field(*window, 4)->text(),
                          Field(*window, 5)->text()}),
             angles);
}

void AdversarialTest::faultsOneAfterAnother() {
    // Every box closed instead of answered.
    TBoxAnswerer boxes(QList<TAnswer>(8, TAnswer::Close));
    const auto window = Open();
    const QString overflow = "Débordement en virgule flottante.";

    // An overflowing a among b, c and A given: a stays ticked, not given.
    for (int k : {0, 1, 2, 3})
        Tick(*window, k);
    Retype(*window, 1, "50");
    Retype(*window, 2, "60");
    Retype(*window, 3, "45");
    Retype(*window, 0, "1E400");
    PressKey(*window, Qt::Key_Tab);
    QCOMPARE(boxes.Texts(), QStringList{overflow});
    QCOMPARE(boxes.Shown[0].Title, "Kelmar");
    QCOMPARE(Field(*window, 0)->text(), "1E400");
    QCOMPARE(Ticks(*window), (QList<bool>{true, true, true, true, false, false}));
    // Three given: the computation unticks a and writes it.
    ClickButton(*window, "BtCalcul");
    QCOMPARE(boxes.Shown.size(), 1);
    QCOMPARE(Ticks(*window), (QList<bool>{false, true, true, true, false, false}));
    QVERIFY(!Field(*window, 0)->text().isEmpty());

    // Three sides of exactly 360°: no triangle (once a fault inside the script).
    ClickButton(*window, "BtRaz");
    for (auto [k, value] : {std::pair{0, "120"}, {1, "130"}, {2, "110"}}) {
        Tick(*window, k);
        Retype(*window, k, value);
    }
    PressKey(*window, Qt::Key_Return);
    QCOMPARE(boxes.Texts().last(), "Pas de solution");
    // The overflow inside the computation's own entry step.
    Retype(*window, 2, "1E400");
    PressKey(*window, Qt::Key_Return);
    QCOMPARE(boxes.Texts().last(), overflow);
    QCOMPARE(boxes.Shown.size(), 3);
    QCOMPARE(Ticks(*window), (QList<bool>{true, true, true, false, false, false}));
    for (int k = SideCount; k < ElementCount; ++k)
        QCOMPARE(Field(*window, k)->text(), QString());

    // The givens a and b came through both faults intact: the same angles
    // as a fresh computation of the same sides.
    Retype(*window, 2, "90");
    PressKey(*window, Qt::Key_Return);
    QCOMPARE(boxes.Shown.size(), 3);
    QStringList angles;
    for (int k = SideCount; k < ElementCount; ++k)
        angles << Field(*window, k)->text();
    QVERIFY(!angles.contains(QString()));
    ClickButton(*window, "BtRaz");
    for (auto [k, value] : {std::pair{0, "120"}, {1, "130"}, {2, "90"}}) {
        Tick(*window, k);
        Retype(*window, k, value);
    }
    PressKey(*window, Qt::Key_Return);
    for (int k = SideCount; k < ElementCount; ++k)
        QCOMPARE(Field(*window, k)->text(), angles[kelmar::AngleSlot(k)]);
    ChecksRightTriangle(*window, boxes);
}

QTEST_MAIN(AdversarialTest)
#include "AdversarialTest.moc"

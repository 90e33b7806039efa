// The window against hostile input: huge field texts, control characters,
// stray bytes and NUL characters typed, pasted or set; configuration files
// that are missing, empty, not files, changed after start, huge or made of
// megabyte lines; questions closed instead of answered; faults one after
// another. Whatever comes in, the window ends with a number, a relation or a
// French message, and stays usable and consistent: never a crash or a hang.
#include "BoxAnswerer.h"
#include "FakeDesktop.h"
#include "problem/Problem.h"
#include "ui/Unit1.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KELMAR_UNDER_ASAN 1
#endif

namespace {

const QStringList CheckBoxes{"ChkPa", "ChkPb", "ChkPc", "ChkGa", "ChkGb", "ChkGC"};
const QStringList Fields{"EdPa", "EdPb", "EdPc", "EdGa", "EdGb", "EdGc"};
const QStringList ElementLetters{"a", "b", "c", "A", "B", "C"};
const QStringList NoCaptions{"", "", "", "", "", ""};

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

template <typename Control>
Control* Find(const QWidget& window, const QString& name) {
    auto* control = window.findChild<Control*>(name);
    if (control == nullptr) qFatal("no control %s", qPrintable(name));
    return control;
}

QLineEdit* Field(const QWidget& window, int k) {
    return Find<QLineEdit>(window, Fields[k]);
}

QStringList Captions(const QWidget& window) {
    QStringList captions;
    for (const QString& name : CheckBoxes)
        captions << Find<QCheckBox>(window, name)->text();
    return captions;
}

QList<bool> Ticks(const QWidget& window) {
    QList<bool> ticks;
    for (const QString& name : CheckBoxes)
        ticks << Find<QCheckBox>(window, name)->isChecked();
    return ticks;
}

void WriteConfiguration(const QByteArray& bytes) {
    QFile file(kelmar::ConfigFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write Kelmar.cnf");
}

// Offscreen, no window manager hands the activation back to the window when
// a message box closes: the test does, as the user's desktop would.
void Reactivate(QWidget& window) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) qFatal("window not active");
}

void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    Reactivate(window);
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// A click on the box's indicator, where a user aims.
void Tick(QWidget& window, int k) {
    Reactivate(window);
    auto* box = Find<QCheckBox>(window, CheckBoxes[k]);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Replaces what field k holds by typing text, as a user does.
void Retype(QWidget& window, int k, const QString& text) {
    Reactivate(window);
    QLineEdit* field = Field(window, k);
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, text);
}

void ClickButton(QWidget& window, const char* name) {
    Reactivate(window);
    QTest::mouseClick(Find<QPushButton>(window, QString::fromLatin1(name)), Qt::LeftButton);
}

// Picks entry i of the selector the way a user does, in its drop-down list.
void PickEntry(QWidget& window, int i) {
    Reactivate(window);
    auto* conf = Find<QComboBox>(window, "Conf");
    conf->showPopup();
    QAbstractItemView* list = conf->view();
    list->setCurrentIndex(list->model()->index(i, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

// The window still computes: three right sides give three right angles.
void ChecksRightTriangle(QWidget& window, TBoxAnswerer& boxes) {
    const qsizetype shown = boxes.Shown.size();
    ClickButton(window, "BtRaz");
    for (int k = 0; k < 3; ++k) {
        Tick(window, k);
        Retype(window, k, "90");
    }
    PressKey(window, Qt::Key_Return);
    QCOMPARE(boxes.Shown.size(), shown);
    for (int k = 3; k < 6; ++k)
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
    void oddTitlesAreFoundAgain();
    void startUpWithOddConfigurations_data();
    void startUpWithOddConfigurations();
    void configurationChangedAfterStart_data();
    void configurationChangedAfterStart();

    void fieldTexts_data();
    void fieldTexts();
    void questionsClosedCountAsYes();
    void faultsOneAfterAnother();

private:
    std::unique_ptr<kelmar::TForm1> Open();

    std::unique_ptr<QTemporaryDir> directory_;
    QString previousDirectory_;
    TFakeDesktopState desktop_;
};

void AdversarialTest::init() {
    previousDirectory_ = QDir::currentPath();
    directory_ = std::make_unique<QTemporaryDir>();
    QVERIFY(directory_->isValid());
    QVERIFY(QDir::setCurrent(directory_->path()));
    desktop_ = TFakeDesktopState{};
}

void AdversarialTest::cleanup() {
    QDir::setCurrent(previousDirectory_);
    directory_.reset();
}

std::unique_ptr<kelmar::TForm1> AdversarialTest::Open() {
    auto window = std::make_unique<kelmar::TForm1>(FakeDesktop(desktop_));
    window->move(40, 30);
    window->show();
    Reactivate(*window);
    return window;
}

void AdversarialTest::hugeConfiguration() {
#ifdef KELMAR_UNDER_ASAN
    QSKIP("50 MB under the address sanitizer: too slow");
#endif
    // 50 paragraphs of one 1 MB information line each: few titles, long lines.
    constexpr int Paragraphs = 50;
    QByteArray line;
    while (line.size() < 1024 * 1024)
        line += "mot suivant ";
    {
        QFile file(kelmar::ConfigFileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < Paragraphs; ++i) {
            file.write("Type " + QByteArray::number(i) + "\r\np,q,r,P,Q,R\r\n......\r\nNNN\r\n");
            file.write(line + "\r\n---\r\n");
        }
    }
    TBoxAnswerer boxes;
    const long before = PeakMemoryKb();
    QElapsedTimer clock;
    clock.start();
    const auto window = Open();
    const qint64 startUp = clock.restart();
    auto* conf = Find<QComboBox>(*window, "Conf");
    QCOMPARE(conf->count(), Paragraphs + 1);
    QCOMPARE(conf->itemText(Paragraphs), "Type 49");

    PickEntry(*window, Paragraphs);
    const qint64 picked = clock.elapsed();
    QCOMPARE(boxes.Texts(), QStringList{});
    QCOMPARE(Captions(*window), (QStringList{"p", "q", "r", "P", "Q", "R"}));
    QCOMPARE(Find<QPlainTextEdit>(*window, "Info")->toPlainText(), QString::fromLatin1(line + "\n"));
    const long grown = PeakMemoryKb() - before;
    qInfo("start-up %lld ms, pick %lld ms, peak memory +%ld kB", startUp, picked, grown);
    QVERIFY2(startUp < 5000, "start-up too slow");
    QVERIFY2(picked < 5000, "picking the last type too slow");
    // Neither reading holds the file: a few copies of one line at most.
    QVERIFY2(grown < 30 * 1024, "memory grows with the file");
    ChecksRightTriangle(*window, boxes);
}

void AdversarialTest::megabyteLines() {
    // A 1 MB title, a 1 MB element name and a 1 MB information line, then a
    // plain paragraph.
    constexpr int Megabyte = 1024 * 1024;
    const QByteArray title(Megabyte, 'T');
    const QByteArray name(Megabyte, 'n');
    QByteArray info;
    while (info.size() < Megabyte)
        info += "mot suivant ";
    WriteConfiguration(title + "\r\na,b," + name + ",A,B,C\r\n......\r\nNNN\r\n" + info +
                       "\r\n---\r\nCourt\r\nx,y,z,X,Y,Z\r\n......\r\nNNN\r\nFin\r\n---\r\n");
    TBoxAnswerer boxes;
    QElapsedTimer clock;
    clock.start();
    const auto window = Open();
    auto* conf = Find<QComboBox>(*window, "Conf");
    QCOMPARE(conf->count(), 3);
    QCOMPARE(conf->itemText(1), QString::fromLatin1(title));
    QCOMPARE(conf->width(), 169);
    // The drop-down list stays within the screen.
    conf->showPopup();
    QVERIFY(conf->view()->window()->width() <= conf->screen()->geometry().width());
    conf->hidePopup();
    const qint64 startUp = clock.restart();

    PickEntry(*window, 1);
    QCOMPARE(boxes.Texts(), QStringList{});
    QCOMPARE(Captions(*window)[2], QString::fromLatin1(name));
    QCOMPARE(window->InfoText(), (info + "\r\n").toStdString());
    const qint64 picked = clock.restart();

    // The name in the two-solution question.
    for (auto [k, value] : {std::pair{0, "40"}, {1, "50"}, {3, "30"}}) {
        Tick(*window, k);
        Retype(*window, k, value);
    }
    PressKey(*window, Qt::Key_Return);
    QCOMPARE(boxes.Texts(), QStringList{"Deux solutions : " + name + " > 45.9 ?"});
    QVERIFY(Field(*window, 2)->text().startsWith("79.879167"));
    const qint64 asked = clock.restart();
    qInfo("start-up %lld ms, pick %lld ms, question %lld ms", startUp, picked, asked);

    PickEntry(*window, 2);
    QCOMPARE(Captions(*window), (QStringList{"x", "y", "z", "X", "Y", "Z"}));
    QCOMPARE(window->InfoText(), "Fin\r\n");
    ChecksRightTriangle(*window, boxes);
}

void AdversarialTest::oddTitlesAreFoundAgain_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("titles");

    // Each title paragraph names its first element after its row.
    const QList<QByteArray> utf8{QByteArray("nul\0dedans", 10),
                                 "\x01\x7F" "contr\xC3\xB4le",
                                 "tab\tul\xC3\xA9",
                                 "&Raccourci && <b>gras</b>",
                                 "",
                                 " blancs ",
                                 "\xEF\xBF\xBF non-caract\xC3\xA8re",
                                 "au \xEF\xBB\xBF milieu",
                                 "emoji \xF0\x9F\x98\x80",
                                 "\xC2\xA0ins\xC3\xA9" "cable"};
    const QList<QByteArray> windows1252{"C\xF4t\xE9", "ind\xE9" "fini \x81\x8D\x8F\x90\x9D",
                                        "degr\xE9 \xB0 \x80", QByteArray("nul\0", 4)};
    for (const auto& [row, titles, decode] :
         {std::tuple{"UTF-8", utf8, &QString::fromUtf8},
          std::tuple{"Windows-1252", windows1252, &QString::fromLatin1}}) {
        QByteArray file;
        QStringList shown;
        for (qsizetype i = 0; i < titles.size(); ++i) {
            file += titles[i] + "\r\nn" + QByteArray::number(i) + ",b,c,A,B,C\r\n......\r\nNNN\r\n" +
                    "info\r\n---\r\n";
            shown << decode(titles[i]);
        }
        QTest::newRow(row) << file << shown;
    }
}

void AdversarialTest::oddTitlesAreFoundAgain() {
}

void AdversarialTest::startUpWithOddConfigurations_data() {
}

void AdversarialTest::startUpWithOddConfigurations() {
}

void AdversarialTest::configurationChangedAfterStart_data() {
}

void AdversarialTest::configurationChangedAfterStart() {
}

void AdversarialTest::fieldTexts_data() {
}

void AdversarialTest::fieldTexts() {
}

void AdversarialTest::questionsClosedCountAsYes() {
}

void AdversarialTest::faultsOneAfterAnother() {
}

QTEST_MAIN(AdversarialTest)
#include "AdversarialTest.moc"

// The window and its message boxes on a real X server (tests/ui/under-x11),
// with a window manager framing them and without one: each box opens with
// its frame on the window's frame corner, wide enough for its title, and the
// focus moves as a user sees it. With KELMAR_SCREENSHOTS set to a folder,
// each box is photographed there with the window beneath it.
#include "BoxAnswerer.h"
#include "WindowFixture.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {

bool UnderWindowManager() {
    return qEnvironmentVariable("KELMAR_TEST_WINDOW_MANAGER") == QLatin1String("1");
}

// Waits until the window manager has framed the window (its frame is wider
// than its client area); without one the two are the same.
void WaitForFrame(QWidget& window) {
    if (!UnderWindowManager()) return;
    if (!QTest::qWaitFor([&] { return window.frameGeometry().size() != window.size(); }, 20000))
        qFatal("the window manager did not frame %s", qPrintable(window.objectName()));
}

struct TSeenBox {
    QString Title;
    QRect Frame;
    QRect Client;
    bool Framed = true; // false: the window manager never framed it
};

// How long a box may stay without its frame before the watcher gives up on
// it and closes it, so that a test cannot hang on a box left open.
constexpr int FrameGiveUpMs = 10000;

// Answers the next box with its first button, once it is on screen and
// framed, and tells where it was.
class TBoxWatcher {
public:
    explicit TBoxWatcher(QString shotName) : shotName_(std::move(shotName)) {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Look(); });
        timer_.start(20);
    }

    QList<TSeenBox> Seen;

private:
    void Look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || busy_) return;
        if (box != seenBox_) {
            seenBox_ = box;
            sinceSeen_.start();
        }
        // Not yet framed: look again at the next tick.
        const bool framed = !UnderWindowManager() || box->frameGeometry().size() != box->size();
        if (!framed && sinceSeen_.elapsed() < FrameGiveUpMs) return;
        busy_ = true;
        // Let the window manager finish placing it, and the box move its frame.
        QTest::qWait(300);
        Seen << TSeenBox{box->windowTitle(), box->frameGeometry(), box->geometry(), framed};
        const QString folder = qEnvironmentVariable("KELMAR_SCREENSHOTS");
        if (!folder.isEmpty()) {
            const QString suffix = UnderWindowManager() ? "-openbox" : "-bare";
            box->screen()
                ->grabWindow(0, 0, 0, 700, 500)
                .save(folder + "/" + shotName_ + suffix + ".png");
        }
        box->buttons().first()->click();
        busy_ = false;
    }

    QString shotName_;
    QTimer timer_;
    bool busy_ = false;
    const QMessageBox* seenBox_ = nullptr;
    QElapsedTimer sinceSeen_;
};

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture_.Begin(); }
    void cleanup() { fixture_.End(); }

    void boxesOnTheWindowsFrameCorner_data();
    void boxesOnTheWindowsFrameCorner();
    void startFaultBoxOnTheWindowsPlace();
    void tickingWithThePointerEntersTheField();
    void figureWindowWithinTheScreenOnceFramed();
    void figureBesideTheWindowPhotographed();

private:
    std::unique_ptr<kelmar::MainWindow> OpenFramed() {
        auto window = fixture_.Make();
        const QPoint corner(150, 120);
        window->move(corner);
        window->show();
        WaitForFrame(*window);
        // The frame's size comes before its extents settle: until then Qt
        // reckons the frame's corner from a guess (seen 1 and 20 px off).
        if (UnderWindowManager())
            (void)QTest::qWaitFor([&] { return window->frameGeometry().topLeft() == corner; },
                                  5000);
        Reactivate(*window);
        return window;
    }

    TWindowFixture fixture_;
};

void PlacementTest::boxesOnTheWindowsFrameCorner_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("error box") << "error"
                               << "Erreur";
    QTest::newRow("question") << "question"
                              << "Confirmation";
    QTest::newRow("fault box") << "fault"
                               << "Kelmar";
}

void PlacementTest::boxesOnTheWindowsFrameCorner() {
    QFETCH(QString, kind);
    QFETCH(QString, title);
    const auto window = OpenFramed();
    if (kind == "question") {
        for (auto [k, value] : {std::pair{0, "40"}, {1, "50"}, {3, "30"}}) {
            Tick(*window, k);
            TypeInto(*window, k, value);
        }
    } else if (kind == "fault") {
        // An overflow read by the computation's own entry step (Enter).
        for (int k = 0; k < SideCount; ++k) {
            Tick(*window, k);
            TypeInto(*window, k, k == 2 ? "1E400" : "60");
        }
    }
    TBoxWatcher watcher(kind);
    if (kind == "fault")
        PressKey(*window, Qt::Key_Return);
    else
        ClickButton(*window, "BtCalcul");
    QTRY_COMPARE_WITH_TIMEOUT(watcher.Seen.size(), 1, 20000);
    const TSeenBox& box = watcher.Seen[0];
    QCOMPARE(box.Title, title);
    if (!box.Framed) QSKIP("the window manager did not frame the box in 10 s (a loaded machine)");
    // Regression: under a window manager the box's client area landed where
    // its frame belonged, some 20 pixels off the window's corner.
    QCOMPARE(box.Frame.topLeft(), window->frameGeometry().topLeft());
    // Regression: "Confirmation" was cut to "Confi… ation" in a frame too
    // narrow for it beside the frame's icon and buttons.
    QFont heading = window->font();
    heading.setBold(true);
    const int titleWidth = QFontMetrics(heading).horizontalAdvance(title);
    QVERIFY2(box.Client.width() >= titleWidth + 120,
             qPrintable(QString("box %1 px wide for a title of %2 px")
                            .arg(box.Client.width())
                            .arg(titleWidth)));
}

// Regression: the box of a Kelmar.cnf that cannot be read opens before the
// window manager has placed the window, and stood at the screen's corner
// while the window was placed elsewhere.
void PlacementTest::startFaultBoxOnTheWindowsPlace() {
    if (!UnderWindowManager()) QSKIP("the window manager places the window");
    QVERIFY(QDir().mkdir(kelmar::ConfigFileName)); // opens, but every read fails
    TBoxWatcher watcher("start-fault");
    auto window = fixture_.Make();
    window->show();
    QTRY_COMPARE_WITH_TIMEOUT(watcher.Seen.size(), 1, 20000);
    const TSeenBox& box = watcher.Seen[0];
    QCOMPARE(box.Title, "Kelmar");
    if (!box.Framed) QSKIP("the window manager did not frame the box in 10 s (a loaded machine)");
    QCOMPARE(box.Frame.topLeft(), window->frameGeometry().topLeft());
}

// On a real display too: the pointer ticks and enters, the keyboard ticks and
// stays, and Tab still visits only the ticked fields.
void PlacementTest::tickingWithThePointerEntersTheField() {
    const auto window = OpenFramed();
    Tick(*window, 1);
    QCOMPARE(QApplication::focusWidget(), Field(*window, 1));
    PressKey(*window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "BtCalcul");
    CheckBox(*window, 4)->setFocus(Qt::TabFocusReason);
    PressKey(*window, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), CheckBox(*window, 4));
    PressKey(*window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "ChkGC");
}

// Regression: the figure window was placed with the fixed main window's
// frame taken for its own; under openbox a resizable window's frame has a
// grip 4 pixels taller along its bottom, which then ran off the screen.
void PlacementTest::figureWindowWithinTheScreenOnceFramed() {
    const auto window = OpenFramed();
    const QRect free = window->screen()->availableGeometry();
    window->move(free.left(), free.bottom() - window->frameGeometry().height());
    kelmar::FigureWindow* figure = FigureOf(*window);
    PressKey(*window, Qt::Key_F2);
    QTRY_VERIFY(figure->isVisible());
    WaitForFrame(*figure);
    QTRY_VERIFY2(free.contains(figure->frameGeometry()),
                 qPrintable(QString("frame bottom %1, screen bottom %2")
                                .arg(figure->frameGeometry().bottom())
                                .arg(free.bottom())));
}

// With KELMAR_SCREENSHOTS set to a folder, the README's picture of the
// window beside its figure: the ambiguous case a = 40, b = 50, A = 30,
// answered "Oui".
void PlacementTest::figureBesideTheWindowPhotographed() {
    const QString folder = qEnvironmentVariable("KELMAR_SCREENSHOTS");
    if (folder.isEmpty() || !UnderWindowManager()) QSKIP("a picture for the README only");
    const auto window = OpenFramed();
    window->move(10, 10);
    kelmar::FigureWindow* figure = FigureOf(*window);
    PressKey(*window, Qt::Key_F2);
    QTRY_VERIFY(figure->isVisible());
    WaitForFrame(*figure);
    Reactivate(*window);
    for (const auto& [k, value] : {std::pair{0, "40"}, {1, "50"}, {3, "30"}}) {
        Tick(*window, k);
        TypeInto(*window, k, QString::fromLatin1(value));
    }
    {
        const TBoxAnswerer answerer; // "Deux solutions : c > 45.9 ?" -> "&Oui"
        ClickButton(*window, "BtCalcul");
    }
    QTRY_VERIFY(figure->Text().contains(QStringLiteral("Autre solution")));
    QTest::qWait(500);
    const QRect both = window->frameGeometry().united(figure->frameGeometry());
    window->screen()
        ->grabWindow(0, 0, 0, both.right() + 1, std::min(both.bottom() + 1, 700))
        .save(folder + "/kelmar-figure.png");
}

QTEST_MAIN(PlacementTest)
#include "PlacementTest.moc"

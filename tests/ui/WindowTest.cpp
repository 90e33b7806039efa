// The main window driven as a user drives it: by the controls' object names,
// mouse clicks on the boxes, typing, Tab and Enter, answering the message
// boxes. Each test runs in a fresh current directory, where it may put a
// Kelmar.cnf of its own.
#include "BoxAnswerer.h"
#include "WindowFixture.h"
#include "problem/Problem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Two types: renamed elements with a complement and signed angles off, and
// a one-letter title that a Qt combo box would match by itself.
const char* const SampleConfiguration = "Points\r\n"
                                        "Distance polaire,q,r,P,Q,R\r\n"
                                        "O.....\r\n"
                                        "NNN\r\n"
                                        "; commentaire\r\n"
                                        "Première ligne\r\n"
                                        "Deuxième ligne\r\n"
                                        "---\r\n"
                                        "T\r\n"
                                        "x,y,z,X,Y,Z\r\n"
                                        "......\r\n"
                                        "RRR\r\n"
                                        "Orienté\r\n"
                                        "---\r\n";

} // namespace

// Each test opens a window through the shared fixture, acts on it with the helpers of
// WindowFixture.h, then compares the controls and the message boxes that a TBoxAnswerer recorded.
// The fixture's directory and fake desktop are renewed around each test, so whatever a test needs
// at start-up, a Kelmar.cnf or the desktop's programs, must be in place before the window is made.
// Window and answerer are locals of the test: they are gone before cleanup() removes the
// directory. Tests with a _data slot run once for each row.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row too, not just around each test
    // function, so no row sees what another left on disk.
    void init();
    void cleanup();

    // Qt Test finds a test's rows by name: the _data slot must keep the exact name of its test
    // plus the suffix.
    void layout_data();
    void layout();
    void windowFrameAndHints();
    void tabVisitsOnlyTickedFields();
    void tickingTogglesTheField();

    void startsWithTheBuiltInType();
    void pickingATypeInstallsIt();
    void unreadableConfigurationStartsOnTheBuiltInType();

    void enterInAFieldComputesWithItsValue();
    void twoSolutionQuestion_data();
    void twoSolutionQuestion();
    void enterOnTheFocusedControl_data();
    void enterOnTheFocusedControl();
    void errorBoxAtTheWindowCorner();
    void faultReachesTheDefaultHandler();
    void razUnticksAndClears();

    void outsideCommands_data();
    void outsideCommands();

private:
    // Shown, active and with its pending events run. A test that must look at the window before
    // the event loop has run calls fixture_.Make() instead.
    std::unique_ptr<kelmar::MainWindow> Open() { return fixture_.Open(); }

    // A single object serves the whole run; Begin() gives it a new directory and an empty desktop
    // state each time.
    TWindowFixture fixture_;
};

void WindowTest::init() {
    // Besides the current directory, this redirects XDG_CONFIG_HOME, so it has to come before any
    // window is made.
    fixture_.Begin();
}

void WindowTest::cleanup() {
    // Goes back to the previous directory first and only then deletes the temporary one, which is
    // thus never removed while current.
    fixture_.End();
}

// One row per control: object name, place in the window and caption. The caption is compared for
// labels and buttons only; for the selector, the text area and the fields the column is left empty
// and not read.
void WindowTest::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Conf") << "Conf" << QRect(8, 8, 169, 21) << QString();
    QTest::newRow("Info") << "Info" << QRect(8, 40, 169, 169) << QString();
    QTest::newRow("Label1") << "Label1" << QRect(184, 4, 57, 20) << "Param.";
    QTest::newRow("Label2") << "Label2" << QRect(264, 4, 53, 20) << "Valeur";
    // Element rows are 32 pixels apart. For k = 2 the check box stands at y = 94, the field at 92
    // and the degree sign at 96, offsets that line the three up on one row.
    for (int k = 0; k < ElementCount; ++k) {
        QTest::newRow(qPrintable(CheckBoxes[k]))
            << CheckBoxes[k] << QRect(192, 30 + 32 * k, 49, 17) << ElementLetters[k];
        QTest::newRow(qPrintable(Fields[k]))
            << Fields[k] << QRect(240, 28 + 32 * k, 105, 21) << QString();
        // Label1 and Label2 are the column headings, so the degree signs run from Label3 (k = 0)
        // to Label8 (k = 5).
        const QString label = "Label" + QString::number(k + 3);
        QTest::newRow(qPrintable(label)) << label << QRect(352, 32 + 32 * k, 4, 13) << "°";
    }
    QTest::newRow("BtCalcul") << "BtCalcul" << QRect(224, 216, 137, 25) << "Calculer";
    QTest::newRow("BtRaz") << "BtRaz" << QRect(152, 216, 57, 25) << "RàZ";
    QTest::newRow("BtConfig") << "BtConfig" << QRect(80, 216, 57, 25) << "Config";
    QTest::newRow("BtLisez") << "BtLisez" << QRect(8, 216, 57, 25) << "Aide";
}

void WindowTest::layout() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    const auto window = Open();
    // Looked up as a plain QWidget so that one test serves every kind of control; the casts below
    // choose the checks that apply. A missing name ends the run in Find.
    const auto* control = Find<QWidget>(*window, name);

    if (auto* label = qobject_cast<const QLabel*>(control)) {
        // A label may grow to the right where the stand-in font is wider.
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->pos(), geometry.topLeft());
        // Position and height are exact; only the width has some play, and it may not shrink.
        QCOMPARE(label->height(), geometry.height());
        QVERIFY(label->width() >= geometry.width());
        QVERIFY2(label->fontMetrics().horizontalAdvance(caption) <= label->contentsRect().width(),
                 "caption clipped");
        // Labels must not reach the exact geometry comparison below, which a wider font would
        // fail.
        return;
    }
    QCOMPARE(control->geometry(), geometry);
    // Check boxes are QAbstractButtons as well, so this covers them and the push buttons. The 16
    // pixels are kept free of text: a check box 49 wide has less than 33 for its caption,
    // BtCalcul, 137 wide, less than 121.
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        QCOMPARE(button->text(), caption);
        QVERIFY2(button->fontMetrics().horizontalAdvance(caption) < button->width() - 16,
                 "caption clipped");
    }
    // Picks out the six entry fields by the prefix of their object names; a new control named Ed…
    // would be held to the same tool-tip.
    if (name.startsWith("Ed")) QCOMPARE(control->toolTip(), "Format : dd°mm°ss");
}

void WindowTest::windowFrameAndHints() {
    const auto window = Open();
    QCOMPARE(window->windowTitle(), "Kelmar R8odo12");
    QCOMPARE(window->size(), QSize(369, 249));
    // Equal minimum and maximum sizes are what makes the window impossible to resize.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->font().pixelSize(), 11);
    const QFont heading = Find<QLabel>(*window, "Label1")->font();
    QCOMPARE(heading.pixelSize(), 16);
    QVERIFY(heading.bold());

    auto* info = Find<QPlainTextEdit>(*window, "Info");
    QVERIFY(info->isReadOnly());
    QCOMPARE(info->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The read-only text takes the window's own background, so that it does not look like a field
    // to fill in.
    QCOMPARE(info->palette().color(QPalette::Base), window->palette().color(QPalette::Window));
}

void WindowTest::tabVisitsOnlyTickedFields() {
    const auto window = Open();
    Tick(*window, 0);
    Tick(*window, 4);
    // Ticking with the pointer moves the focus into the field, so the starting point is set again
    // before the walk.
    Find<QComboBox>(*window, "Conf")->setFocus(Qt::TabFocusReason);

    QStringList visited;
    // Thirteen steps make one full round: 6 check boxes, the 2 ticked fields, 4 buttons and the
    // selector again. Ending on Conf shows that the cycle closes and that no unticked field was a
    // stop.
    for (int step = 0; step < 13; ++step) {
        PressKey(*window, Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"ChkPa", "ChkPb", "ChkPc", "ChkGa", "ChkGb", "ChkGC", "EdPa",
                                   "EdGb", "BtCalcul", "BtRaz", "BtConfig", "BtLisez", "Conf"}));
}

// Follows one field through unticked, ticked and unticked again; read-only state, focus policy and
// background must change together each time.
void WindowTest::tickingTogglesTheField() {
    const auto window = Open();
    auto* field = Find<QLineEdit>(*window, "EdPb");
    const QColor menu = window->palette().color(QPalette::Window);
    QVERIFY(field->isReadOnly());
    QCOMPARE(field->focusPolicy(), Qt::ClickFocus); // never reached by Tab
    QCOMPARE(field->palette().color(QPalette::Base), menu);

    Tick(*window, 1);
    QVERIFY(!field->isReadOnly());
    QCOMPARE(field->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(field->palette().color(QPalette::Base), window->palette().color(QPalette::Base));
    TypeInto(*window, 1, "45°30");
    // Leaves the field the normal way, so that the text below has been through the field's exit
    // before the box is unticked.
    PressKey(*window, Qt::Key_Tab);

    Tick(*window, 1);
    QVERIFY(field->isReadOnly());
    QCOMPARE(field->focusPolicy(), Qt::ClickFocus); // never reached by Tab
    QCOMPARE(field->palette().color(QPalette::Base), menu);
    // Unticking locks the field but keeps its text; emptying it is left to RàZ.
    QCOMPARE(field->text(), "45°30");
}

void WindowTest::startsWithTheBuiltInType() {
    // Declared before the window, here and in the tests below, so that it is already watching when
    // the window starts up and is destroyed after it.
    TBoxAnswerer boxes;
    const auto window = Open();
    auto* conf = Find<QComboBox>(*window, "Conf");
    QCOMPARE(conf->count(), 1);
    QCOMPARE(conf->currentIndex(), 0);
    QCOMPARE(conf->currentText(), "Triangle sphérique");
    QCOMPARE(Captions(*window), ElementLetters);
    QCOMPARE(window->InfoText(), kelmar::BuiltInType().InfoText);
    // InfoText() keeps the CR LF line ends of the type's text, but the control must not show the
    // carriage returns.
    QVERIFY(!Find<QPlainTextEdit>(*window, "Info")->toPlainText().contains(u'\r'));
    for (int k = 0; k < ElementCount; ++k)
        QCOMPARE(Find<QLineEdit>(*window, Fields[k])->accessibleName(), ElementLetters[k]);
    // A start-up fault is shown from the event loop, not from the constructor. Running the loop
    // once more gives such a box its chance to appear before the list is found empty.
    QCoreApplication::processEvents();
    QVERIFY(boxes.Shown.isEmpty());
}

// Goes from the built-in type to one read from Kelmar.cnf and back, checking that captions,
// tool-tips, text and ticks follow.
void WindowTest::pickingATypeInstallsIt() {
    WriteConfiguration(SampleConfiguration);
    TBoxAnswerer boxes;
    const auto window = Open();
    auto* conf = Find<QComboBox>(*window, "Conf");
    // The built-in type stays first and the file's two types follow it in file order: 1 + 2 = 3.
    QCOMPARE(conf->count(), 3);
    QCOMPARE(conf->itemText(1), "Points");
    QCOMPARE(conf->itemText(2), "T");
    QCOMPARE(conf->currentIndex(), 0);

    conf->setFocus(Qt::TabFocusReason);
    PressKey(*window, Qt::Key_Down);
    QCOMPARE(conf->currentIndex(), 1);
    const QStringList names{"Distance polaire", "q", "r", "P", "Q", "R"};
    QCOMPARE(Captions(*window), names);
    // A name cut by the box's width is shown whole in its tool-tip.
    QCOMPARE(Find<QCheckBox>(*window, "ChkPa")->toolTip(), names[0]);
    // A caption that fits has no tool-tip at all, so the tool-tip has to be cleared, not just set,
    // when types change.
    QCOMPARE(Find<QCheckBox>(*window, "ChkPb")->toolTip(), QString());
    // The line starting with a semicolon is left out, and each remaining line keeps its CR LF, the
    // last one included.
    QCOMPARE(window->InfoText(), "Première ligne\r\nDeuxième ligne\r\n");
    // A screen reader names each field after its element.
    for (int k = 0; k < ElementCount; ++k)
        QCOMPARE(Find<QLineEdit>(*window, Fields[k])->accessibleName(), names[k]);

    // p is typed as its complement: 30 is accepted and stays as typed.
    Tick(*window, 0);
    TypeInto(*window, 0, "30");
    PressKey(*window, Qt::Key_Tab);
    QCOMPARE(Find<QLineEdit>(*window, "EdPa")->text(), "30");

    conf->setFocus(Qt::TabFocusReason);
    PressKey(*window, Qt::Key_Up);
    QCOMPARE(Captions(*window), ElementLetters);
    // Changing type unticks the elements: a given entered for one type does not carry over to the
    // next.
    QVERIFY(!Find<QCheckBox>(*window, "ChkPa")->isChecked());
    QVERIFY(boxes.Shown.isEmpty());
}

// Regression: the start-up stopped at the titles, no type installed (the
// question then lacked its element's name), and the box named no file.
void WindowTest::unreadableConfigurationStartsOnTheBuiltInType() {
    QVERIFY(QDir().mkdir(kelmar::ConfigFileName)); // opens, but every read fails
    TBoxAnswerer boxes;
    // Make() and not Open(): the checks up to the empty box list must see the window as its
    // constructor left it, before any event has run.
    const auto window = fixture_.Make();
    auto* conf = Find<QComboBox>(*window, "Conf");

    QCOMPARE(conf->count(), 1);
    QCOMPARE(conf->currentIndex(), 0);
    QCOMPARE(conf->currentText(), "Triangle sphérique");
    QCOMPARE(Captions(*window), ElementLetters);
    QVERIFY(window->InfoText().starts_with("Les minuscules"));
    QVERIFY(boxes.Shown.isEmpty());

    // The fault is shown once the event loop runs over the shown window.
    window->show();
    // Waits, since the box comes at some later turn of the event loop.
    QTRY_COMPARE(boxes.Shown.size(), 1);
    QCOMPARE(boxes.Shown[0].Title, "Kelmar");
    // The message gives the full path, the system's error number (21 is EISDIR on Linux) with its
    // text, and the type that remains in use.
    QCOMPARE(boxes.Shown[0].Text, QDir::current().filePath(kelmar::ConfigFileName) +
                                      " : Erreur E/S 21 : c'est un répertoire.\n"
                                      "Le type « Triangle sphérique » est en vigueur.");
    QCOMPARE(boxes.Shown[0].Icon, QMessageBox::Critical);
    QCOMPARE(boxes.Shown[0].Buttons, QStringList{"OK"});

    // The ambiguous case's question names its element.
    for (int k : {0, 1, 3}) {
        Tick(*window, k);
        Retype(*window, k, k == 0 ? "40" : k == 1 ? "50" : "30");
    }
    PressKey(*window, Qt::Key_Return);
    // No waiting here: the box is modal, so the key press returns only after it has been answered.
    QCOMPARE(boxes.Shown.size(), 2);
    QCOMPARE(boxes.Shown[1].Text, "Deux solutions : c > 45.9 ?");
}

// Types the three givens from the keyboard alone, without leaving the last field before Enter, to
// show that the computation takes in a value still being edited.
void WindowTest::enterInAFieldComputesWithItsValue() {
    TBoxAnswerer boxes;
    const auto window = Open();
    for (int k : {0, 1, 3})
        Tick(*window, k);
    TypeInto(*window, 0, "40");
    // All three boxes are ticked beforehand, so Tab goes from EdPa to EdPb and then past the
    // unticked EdPc to EdGa.
    PressKey(*window, Qt::Key_Tab);
    TypeKeys(*window, "50");
    PressKey(*window, Qt::Key_Tab);
    TypeKeys(*window, "30");
    QCOMPARE(window->focusWidget()->objectName(), "EdGa");

    PressKey(*window, Qt::Key_Return);
    // One computation with A = 30, the field not left: one question, once.
    QCOMPARE(boxes.Shown.size(), 1);
    QCOMPARE(boxes.Shown[0].Title, "Confirmation");
    QCOMPARE(boxes.Shown[0].Text, "Deux solutions : c > 45.9 ?");
    QCOMPARE(boxes.Shown[0].Icon, QMessageBox::Question);
    QCOMPARE(boxes.Shown[0].Buttons, (QStringList{"&Oui", "&Non"}));
    QVERIFY(Find<QLineEdit>(*window, "EdPc")->text().startsWith("79.879167"));
    // Asks the window for its own focus control, which it remembers even while it is not the
    // active window, as may be the case just after a box closes.
    QCOMPARE(window->focusWidget()->objectName(), "EdGa");
}

void WindowTest::twoSolutionQuestion_data() {
    QTest::addColumn<TAnswer>("answer");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("B");

    QTest::newRow("Oui: the larger c") << TAnswer::FirstButton << "79.879167"
                                       << "36.575162";
    QTest::newRow("Enter is Oui, the default button") << TAnswer::Enter << "79.879167"
                                                      << "36.575162";
    // Escape and the close button are told apart on purpose: Escape picks the smaller c, closing
    // the box the larger one.
    QTest::newRow("Escape is Non") << TAnswer::Escape << "11.930207"
                                   << "143.424837";
    QTest::newRow("closing the box is Oui") << TAnswer::Close << "79.879167"
                                            << "36.575162";
}

void WindowTest::twoSolutionQuestion() {
    QFETCH(TAnswer, answer);
    QFETCH(QString, c);
    QFETCH(QString, B);
    // The answer must be lined up before the click below, which does not return while the box is
    // open.
    TBoxAnswerer boxes({answer});
    const auto window = Open();
    for (auto [k, value] : {std::pair{0, "40"}, {1, "50"}, {3, "30"}}) {
        Tick(*window, k);
        TypeInto(*window, k, value);
    }
    QTest::mouseClick(Find<QPushButton>(*window, "BtCalcul"), Qt::LeftButton);

    QCOMPARE(boxes.Texts(), QStringList{"Deux solutions : c > 45.9 ?"});
    // Compares the leading digits only, so the test does not depend on the decimals displayed
    // after them.
    QVERIFY2(Find<QLineEdit>(*window, "EdPc")->text().startsWith(c),
             qPrintable(Find<QLineEdit>(*window, "EdPc")->text()));
    QVERIFY2(Find<QLineEdit>(*window, "EdGb")->text().startsWith(B),
             qPrintable(Find<QLineEdit>(*window, "EdGb")->text()));
}

void WindowTest::enterOnTheFocusedControl_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("stillTicked");

    // With a single element ticked, a computation is refused with this message, which makes the
    // box the sign that Enter computed.
    const QStringList compute{"Il faut 3 paramètres"};
    QTest::newRow("selector computes") << "Conf" << compute << true;
    QTest::newRow("check box computes") << "ChkPc" << compute << true;
    QTest::newRow("Calculer computes") << "BtCalcul" << compute << true;
    // A focused button takes Enter for itself.
    QTest::newRow("RàZ resets") << "BtRaz" << QStringList{} << false;
}

void WindowTest::enterOnTheFocusedControl() {
    QFETCH(QString, focused);
    QFETCH(QStringList, boxes);
    QFETCH(bool, stillTicked);
    TBoxAnswerer answerer;
    const auto window = Open();
    Tick(*window, 0);
    Find<QWidget>(*window, focused)->setFocus(Qt::TabFocusReason);

    // The keypad's Enter; the other tests press Return, so both keys are covered.
    PressKey(*window, Qt::Key_Enter);
    // The whole list is compared: if both the focused button and the window acted on the same key,
    // the message would appear twice and fail here.
    QCOMPARE(answerer.Texts(), boxes);
    QCOMPARE(Find<QCheckBox>(*window, "ChkPa")->isChecked(), stillTicked);
}

// Nothing is ticked, the shortest way to an error box. Its title is "Erreur", where an unexpected
// fault is titled "Kelmar".
void WindowTest::errorBoxAtTheWindowCorner() {
    TBoxAnswerer boxes;
    const auto window = Open();
    QTest::mouseClick(Find<QPushButton>(*window, "BtCalcul"), Qt::LeftButton);
    QCOMPARE(boxes.Shown.size(), 1);
    QCOMPARE(boxes.Shown[0].Title, "Erreur");
    QCOMPARE(boxes.Shown[0].Text, "Il faut 3 paramètres");
    QCOMPARE(boxes.Shown[0].Icon, QMessageBox::Critical);
    QCOMPARE(boxes.Shown[0].Buttons, QStringList{"OK"});
    // The corner meant is that of the frame, title bar included, not of the client area.
    QCOMPARE(boxes.Shown[0].Position, window->frameGeometry().topLeft());
}

void WindowTest::faultReachesTheDefaultHandler() {
    TBoxAnswerer boxes;
    const auto window = Open();
    // A number beyond the double range, read by the computation's own entry
    // step (Enter in the field): the fault leaves Compute for the handler.
    for (auto [k, value] : {std::pair{0, "120"}, {1, "130"}, {2, "1E400"}}) {
        // The overflowing value comes last so that its field still has the focus when Enter is
        // pressed. Leaving the field first would have it read outside the computation.
        Tick(*window, k);
        TypeInto(*window, k, value);
    }
    PressKey(*window, Qt::Key_Return);
    QCOMPARE(boxes.Shown.size(), 1);
    QCOMPARE(boxes.Shown[0].Title, "Kelmar");
    QCOMPARE(boxes.Shown[0].Text, "Débordement en virgule flottante.");
    QCOMPARE(boxes.Shown[0].Icon, QMessageBox::Critical);
    for (const char* sought : {"EdGa", "EdGb", "EdGc"})
        QCOMPARE(Find<QLineEdit>(*window, sought)->text(), QString());

    // The window carries on: the givens are intact and a new side computes.
    auto* c = Find<QLineEdit>(*window, "EdPc");
    QTest::mouseClick(c, Qt::LeftButton);
    c->selectAll();
    // Typing replaces the selected text. Sides 120, 130 and 90 add up to 340, under the 360 that a
    // spherical triangle allows, so this time there is a solution.
    QTest::keyClicks(c, "90");
    PressKey(*window, Qt::Key_Return);
    // Still the one box from the overflow: the second computation raised neither a fault nor an
    // error.
    QCOMPARE(boxes.Shown.size(), 1);
    QVERIFY(!Find<QLineEdit>(*window, "EdGa")->text().isEmpty());
    QCOMPARE(Find<QLineEdit>(*window, "EdPa")->text(), "120");
}

void WindowTest::razUnticksAndClears() {
    const auto window = Open();
    // The first and last elements, a side and an angle, so that a reset stopping short of either
    // end is noticed.
    for (int k : {0, 5}) {
        Tick(*window, k);
        TypeInto(*window, k, "60");
    }
    QTest::mouseClick(Find<QPushButton>(*window, "BtRaz"), Qt::LeftButton);
    for (int k = 0; k < ElementCount; ++k) {
        QVERIFY(!Find<QCheckBox>(*window, CheckBoxes[k])->isChecked());
        QCOMPARE(Find<QLineEdit>(*window, Fields[k])->text(), QString());
        QVERIFY(Find<QLineEdit>(*window, Fields[k])->isReadOnly());
    }
    // A reset touches the entries, not the installed type.
    QCOMPARE(Captions(*window), ElementLetters);
}

// "programs" and "files" are what the fake desktop claims to have; a row with an empty "started"
// expects a message and no program launched.
void WindowTest::outsideCommands_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("Aide opens the help") << "BtLisez" << QStringList{"xdg-open"}
                                         << QStringList{"Lisezmoi.rtf"} << "/usr/bin/xdg-open"
                                         << "Lisezmoi.rtf" << QStringList{};
    QTest::newRow("Aide without the file")
        << "BtLisez" << QStringList{"xdg-open"} << QStringList{} << QString() << QString()
        << QStringList{"Le fichier Lisezmoi.rtf est absent"};
    // Kelmar.cnf is not among the files here, yet the editor is still started on it: unlike the
    // help, the configuration need not exist.
    QTest::newRow("Config starts an editor")
        << "BtConfig" << QStringList{"kate"} << QStringList{} << "/usr/bin/kate"
        << "Kelmar.cnf" << QStringList{};
    QTest::newRow("Config without an editor")
        << "BtConfig" << QStringList{} << QStringList{} << QString() << QString()
        << QStringList{"L'application Bloc-notes est absente"};
}

void WindowTest::outsideCommands() {
    QFETCH(QString, button);
    QFETCH(QStringList, programs);
    QFETCH(QStringList, files);
    QFETCH(QString, started);
    QFETCH(QString, argument);
    QFETCH(QStringList, boxes);
    // Filled in before Open(), because the window receives its desktop when it is constructed.
    fixture_.Desktop.Programs = programs;
    fixture_.Desktop.Files = files;
    fixture_.Desktop.ViewedMimeTypes = {"application/rtf"};
    TBoxAnswerer answerer;
    const auto window = Open();

    QTest::mouseClick(Find<QPushButton>(*window, button), Qt::LeftButton);
    QCOMPARE(answerer.Texts(), boxes);
    if (started.isEmpty()) {
        // Besides showing its message, a refused command must not have launched anything.
        QVERIFY(fixture_.Desktop.Started.isEmpty());
        return;
    }
    QCOMPARE(fixture_.Desktop.Started.size(), 1);
    QCOMPARE(fixture_.Desktop.Started[0].Program, started);
    // The help beside the executable, the configuration in the current directory.
    const QString directory =
        button == "BtLisez" ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // The file is passed as a full path, so it does not depend on the started program's working
    // directory, which is checked separately below.
    QCOMPARE(fixture_.Desktop.Started[0].Arguments, QStringList{directory + "/" + argument});
    QCOMPARE(fixture_.Desktop.Started[0].WorkingDirectory, directory);
}

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"

// What a new user meets in the first minutes, driven with keys and clicks:
// the selector under stray keystrokes and type-ahead, refused entries that
// say why, long results, read-only fields and the pointer, the two-solution
// question's candidates, and "Aide" on a desktop without an RTF viewer.
#include "BoxAnswerer.h"
#include "WindowFixture.h"

#include "ui/ShownText.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>

namespace {

// Two types whose titles begin alike, and one of another letter.
const QByteArray SampleConfiguration = "Points\r\n"
                                       "Distance polaire,q,r,P,Q,R\r\n"
                                       "O.....\r\n"
                                       "NNN\r\n"
                                       "Première ligne\r\n"
                                       "---\r\n"
                                       "Pôles\r\n"
                                       "u,v,w,U,V,W\r\n"
                                       "......\r\n"
                                       "NNN\r\n"
                                       "---\r\n"
                                       "Sphère\r\n"
                                       "x,y,z,X,Y,Z\r\n"
                                       "......\r\n"
                                       "RRR\r\n"
                                       "---\r\n";

QComboBox* Selector(const QWidget& window) {
    return Find<QComboBox>(window, "Conf");
}

// A given element the tests watch: a problem reset would clear it.
void GiveSideA(QWidget& window) {
    Tick(window, 0);
    TypeInto(window, 0, "40");
}

bool SideAStillGiven(const QWidget& window) {
    return CheckBox(window, 0)->isChecked() && Field(window, 0)->text() == "40";
}

// The selector with the focus and its cursor after its text, as at start.
void FocusSelectorAtEnd(QWidget& window) {
    Reactivate(window);
    Selector(window)->setFocus(Qt::OtherFocusReason);
    Selector(window)->lineEdit()->end(false);
}

} // namespace

class FirstStepsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture_.Begin(); }
    void cleanup() { fixture_.End(); }

    void strayKeystrokeInTheSelector_data();
    void strayKeystrokeInTheSelector();
    void firstKeystrokeBeginsATitle();
    void typingCompletesAndInstalls();
    void deletingNeverInstalls();
    void typingTheTitleInEffectKeepsTheProblem();
    void longTitlesAreMatchedWhole();
    void emptySelectorLooksNothingUp();

    void refusedEntrySaysWhy_data();
    void refusedEntrySaysWhy();
    void longResultShowsItsBeginning();
    void readOnlyFieldTakesTheFocusOnAClick();
    void tickingWithThePointerEntersTheField();
    void twoSolutionQuestionShowsBothValues();
    void soughtFieldsClearedAfterNoSolution();
    void helpWithoutAnRtfViewerOpensItsOwnWindow();
    void sampleInformationFitsItsPanel();

private:
    std::unique_ptr<kelmar::MainWindow> Open() { return fixture_.Open(); }

    TWindowFixture fixture_;
};

void FirstStepsTest::strayKeystrokeInTheSelector_data() {
    QTest::addColumn<bool>("configuration");
    QTest::addColumn<Qt::Key>("leave");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    const QString unmatched = "Aucun type de résolution ne commence par « Triangle sphérique4 »."
                              "\nLe type « Triangle sphérique » reste en vigueur.";
    QTest::newRow("no Kelmar.cnf, Tab") << false << Qt::Key_Tab << "Kelmar"
                                        << "Fichier introuvable.";
    QTest::newRow("no Kelmar.cnf, Enter") << false << Qt::Key_Return << "Kelmar"
                                          << "Fichier introuvable.";
    QTest::newRow("with Kelmar.cnf, Tab") << true << Qt::Key_Tab << "Erreur" << unmatched;
    QTest::newRow("with Kelmar.cnf, Enter") << true << Qt::Key_Return << "Erreur" << unmatched;
}

// Regression: the first keystroke ("4") in the focused selector reset the
// problem and said "Relancer Kelmar", once per keystroke, Backspace included.
void FirstStepsTest::strayKeystrokeInTheSelector() {
    QFETCH(bool, configuration);
    QFETCH(Qt::Key, leave);
    QFETCH(QString, title);
    QFETCH(QString, message);
    if (configuration) WriteConfiguration(SampleConfiguration);
    TBoxAnswerer boxes;
    const auto window = Open();
    GiveSideA(*window);
    FocusSelectorAtEnd(*window);

    TypeKeys(*window, "4");
    PressKey(*window, Qt::Key_Backspace);
    TypeKeys(*window, "4");
    QCOMPARE(Selector(*window)->currentText(), "Triangle sphérique4");
    QVERIFY(boxes.Shown.isEmpty());
    QVERIFY(SideAStillGiven(*window));

    PressKey(*window, leave);
    QCOMPARE(boxes.Shown.size(), 1); // once, and Enter computed nothing
    QCOMPARE(boxes.Shown[0].Title, title);
    QCOMPARE(boxes.Shown[0].Text, message);
    // The type in effect stays, with the problem as it was.
    QCOMPARE(Selector(*window)->currentText(), "Triangle sphérique");
    QCOMPARE(Captions(*window), ElementLetters);
    QVERIFY(SideAStillGiven(*window));
}

// Regression: at start the cursor stood after "Triangle sphérique", so the
// first letter typed, "S" for "Sphère", made "Triangle sphériqueS".
void FirstStepsTest::firstKeystrokeBeginsATitle() {
    WriteConfiguration(SampleConfiguration);
    TBoxAnswerer boxes;
    const auto window = Open();
    QCOMPARE(QApplication::focusWidget(), Selector(*window));
    QTest::keyClicks(QApplication::focusWidget(), "S");
    QCOMPARE(Selector(*window)->currentText(), "Sphère");
    QCOMPARE(Captions(*window)[0], "x");
    QVERIFY(boxes.Shown.isEmpty());
}

void FirstStepsTest::typingCompletesAndInstalls() {
    WriteConfiguration(SampleConfiguration);
    TBoxAnswerer boxes;
    const auto window = Open();
    QComboBox* conf = Selector(*window);
    conf->setFocus(Qt::TabFocusReason); // Tab selects the whole text
    GiveSideA(*window);
    conf->setFocus(Qt::TabFocusReason);

    TypeKeys(*window, "p");
    // The first title that begins so, completed in place and installed.
    QCOMPARE(conf->currentText(), "Points");
    QCOMPARE(conf->lineEdit()->selectedText(), "oints");
    QCOMPARE(Captions(*window)[0], "Distance polaire");
    QCOMPARE(window->InfoText(), "Première ligne\r\n");
    QVERIFY(!CheckBox(*window, 0)->isChecked()); // installed as if picked: reset

    TypeKeys(*window, "ô");
    QCOMPARE(conf->currentText(), "Pôles");
    QCOMPARE(Captions(*window)[0], "u");

    // Leaving keeps the completed entry, with nothing more to say.
    PressKey(*window, Qt::Key_Tab);
    QCOMPARE(conf->currentIndex(), 2);
    QCOMPARE(conf->currentText(), "Pôles");
    QVERIFY(boxes.Shown.isEmpty());

    // A beginning typed and then Enter installs it too.
    conf->setFocus(Qt::TabFocusReason);
    TypeKeys(*window, "S");
    PressKey(*window, Qt::Key_Return);
    QCOMPARE(conf->currentText(), "Sphère");
    QCOMPARE(Captions(*window)[0], "x");
    QVERIFY(boxes.Shown.isEmpty()); // Enter settled the selector, it did not compute
}

void FirstStepsTest::deletingNeverInstalls() {
    WriteConfiguration(SampleConfiguration);
    TBoxAnswerer boxes;
    const auto window = Open();
    PickEntry(*window, 3); // Sphère
    GiveSideA(*window);
    FocusSelectorAtEnd(*window);
    for (int i = 0; i < 5; ++i)
        PressKey(*window, Qt::Key_Backspace);
    QCOMPARE(Selector(*window)->currentText(), "S");
    QVERIFY(SideAStillGiven(*window));
    // "S" still begins the title in effect: leaving changes nothing.
    PressKey(*window, Qt::Key_Tab);
    QCOMPARE(Selector(*window)->currentText(), "Sphère");
    QVERIFY(SideAStillGiven(*window));
    QVERIFY(boxes.Shown.isEmpty());
}

// Typed whole, the title of the type in effect completes to its own entry:
// nothing is installed again, and the problem stays.
void FirstStepsTest::typingTheTitleInEffectKeepsTheProblem() {
    WriteConfiguration(SampleConfiguration);
    TBoxAnswerer boxes;
    const auto window = Open();
    PickEntry(*window, 3); // Sphère
    GiveSideA(*window);
    Selector(*window)->setFocus(Qt::TabFocusReason); // the whole text selected
    TypeKeys(*window, "Sphère");
    QCOMPARE(Selector(*window)->currentText(), "Sphère");
    QVERIFY(SideAStillGiven(*window));
    PressKey(*window, Qt::Key_Tab);
    QVERIFY(SideAStillGiven(*window));
    QVERIFY(boxes.Shown.isEmpty());
}

// Two titles alike in the part the selector shows (kelmar::MaxShownLength
// characters) are told apart by what is pasted beyond it.
void FirstStepsTest::longTitlesAreMatchedWhole() {
    const QByteArray common(kelmar::MaxShownLength + 10, 'X');
    WriteConfiguration(common + "A\r\na1,b,c,A,B,C\r\n......\r\nNNN\r\n---\r\n" + common +
                       "B\r\na2,b,c,A,B,C\r\n......\r\nNNN\r\n");
    TBoxAnswerer boxes;
    const auto window = Open();
    QComboBox* conf = Selector(*window);
    QCOMPARE(conf->itemText(1), conf->itemText(2)); // both shown cut alike
    conf->setFocus(Qt::TabFocusReason);
    conf->lineEdit()->insert(QString::fromLatin1(common + "B")); // pasted whole
    QCOMPARE(conf->currentIndex(), 2);
    QCOMPARE(Captions(*window)[0], "a2");
    QVERIFY(boxes.Shown.isEmpty());
}

void FirstStepsTest::emptySelectorLooksNothingUp() {
    TBoxAnswerer boxes;
    const auto window = Open();
    GiveSideA(*window);
    Selector(*window)->setFocus(Qt::TabFocusReason);
    PressKey(*window, Qt::Key_Delete);
    QCOMPARE(Selector(*window)->currentText(), QString());
    PressKey(*window, Qt::Key_Tab);
    QVERIFY(boxes.Shown.isEmpty());
    QCOMPARE(Selector(*window)->currentText(), "Triangle sphérique");
    QVERIFY(SideAStillGiven(*window));
}

void FirstStepsTest::refusedEntrySaysWhy_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");

    const QString unreadable = " refusé, illisible : le séparateur décimal est le point, le "
                               "format dd°mm°ss.";
    const QString range = " refusé, hors limites : après complément et signe, la valeur doit "
                          "être strictement comprise entre 0 et 180.";
    QTest::newRow("decimal comma") << "40,5"
                                   << "« 40,5 »" + unreadable;
    QTest::newRow("letters") << "abc"
                             << "« abc »" + unreadable;
    QTest::newRow("out of range") << "200"
                                  << "« 200 »" + range;
    QTest::newRow("zero") << "0°0"
                          << "« 0°0 »" + range;
}

// Regression: "40,5" vanished from its field without a word.
void FirstStepsTest::refusedEntrySaysWhy() {
    QFETCH(QString, typed);
    QFETCH(QString, note);
    TBoxAnswerer boxes;
    const auto window = Open();
    Tick(*window, 1);
    TypeInto(*window, 1, typed);
    PressKey(*window, Qt::Key_Tab);

    QLineEdit* field = Field(*window, 1);
    QCOMPARE(field->text(), QString());
    QCOMPARE(field->toolTip(), note);
    // Shown at once, under the field, and still there after the key is released.
    auto* shown = Find<QLabel>(*window, "Refus");
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->text(), note);
    QVERIFY(shown->geometry().top() >= field->mapToGlobal(QPoint(0, field->height())).y());
    QVERIFY(boxes.Shown.isEmpty()); // no modal box
    if (const QString shots = qEnvironmentVariable("KELMAR_SCREENSHOTS"); !shots.isEmpty()) {
        QTest::qWait(300);
        window->screen()
            ->grabWindow(0, 0, 0, 900, 500)
            .save(QString("%1/refused-%2.png").arg(shots, QTest::currentDataTag()));
    }

    // Typing again brings the format hint back.
    TypeInto(*window, 1, "4");
    QCOMPARE(field->toolTip(), "Format : dd°mm°ss");
    QVERIFY(!shown->isVisible());
}

// Regression: 1.74527517015399E-6 showed as "74527517015399E-6".
void FirstStepsTest::longResultShowsItsBeginning() {
    const auto window = Open();
    for (auto [k, value] : {std::pair{1, "90"}, {2, "90"}, {3, "1.745275170153991E-6"}}) {
        Tick(*window, k);
        TypeInto(*window, k, value);
    }
    ClickButton(*window, "BtCalcul");
    QLineEdit* a = Field(*window, 0);
    QVERIFY2(a->text().startsWith("1.7452751701"), qPrintable(a->text()));
    QVERIFY(a->text().endsWith("E-6"));
    QCOMPARE(a->cursorPosition(), 0);
    QCOMPARE(a->toolTip(), a->text()); // too long for the field: whole in the tool-tip
    QCOMPARE(Field(*window, 4)->text(), "90");
    QCOMPARE(Field(*window, 4)->toolTip(), "Format : dd°mm°ss"); // fits
}

void FirstStepsTest::readOnlyFieldTakesTheFocusOnAClick() {
    TBoxAnswerer boxes;
    const auto window = Open();
    Tick(*window, 0);
    TypeInto(*window, 0, "200");
    // Clicking a read-only field leaves the edited one: its rule runs.
    QTest::mouseClick(Field(*window, 4), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Field(*window, 4));
    QCOMPARE(Field(*window, 0)->text(), QString());
    QVERIFY(Field(*window, 0)->toolTip().startsWith("« 200 » refusé"));
    QVERIFY(boxes.Shown.isEmpty());
}

void FirstStepsTest::tickingWithThePointerEntersTheField() {
    const auto window = Open();
    Tick(*window, 2);
    QCOMPARE(QApplication::focusWidget(), Field(*window, 2));
    TypeKeys(*window, "30");
    QCOMPARE(Field(*window, 2)->text(), "30");

    // With the keyboard the focus stays on the box, for the Tab order.
    CheckBox(*window, 3)->setFocus(Qt::TabFocusReason);
    PressKey(*window, Qt::Key_Space);
    QVERIFY(CheckBox(*window, 3)->isChecked());
    QCOMPARE(QApplication::focusWidget(), CheckBox(*window, 3));
}

void FirstStepsTest::twoSolutionQuestionShowsBothValues() {
    TBoxAnswerer boxes;
    const auto window = Open();
    for (auto [k, value] : {std::pair{0, "40"}, {1, "50"}, {3, "30"}}) {
        Tick(*window, k);
        TypeInto(*window, k, value);
    }
    ClickButton(*window, "BtCalcul");
    QCOMPARE(boxes.Shown.size(), 1);
    QCOMPARE(boxes.Shown[0].Text, "Deux solutions : c > 45.9 ?");
    QCOMPARE(boxes.Shown[0].Details, "Oui : c = 79.8791673380673\nNon : c = 11.9302072086094");
}

void FirstStepsTest::soughtFieldsClearedAfterNoSolution() {
    TBoxAnswerer boxes;
    const auto window = Open();
    for (int k = 0; k < SideCount; ++k) {
        Tick(*window, k);
        TypeInto(*window, k, "90");
    }
    ClickButton(*window, "BtCalcul");
    QCOMPARE(Field(*window, 3)->text(), "90");
    // New data with no triangle: nothing on screen pretends to answer them.
    Retype(*window, 2, "10");
    Retype(*window, 1, "10");
    Retype(*window, 0, "30");
    ClickButton(*window, "BtCalcul");
    QCOMPARE(boxes.Texts(), QStringList{"Pas de solution"});
    for (int k = SideCount; k < ElementCount; ++k)
        QCOMPARE(Field(*window, k)->text(), QString());
    QCOMPARE(Field(*window, 0)->text(), "30");
}

// Regression: with no RTF viewer, "Aide" did nothing at all.
void FirstStepsTest::helpWithoutAnRtfViewerOpensItsOwnWindow() {
    fixture_.Desktop.Programs = {"xdg-open"};
    fixture_.Desktop.Files = {"Lisezmoi.rtf"};
    fixture_.Desktop.ViewedMimeTypes = {"text/plain"};
    TBoxAnswerer boxes;
    const auto window = Open();
    ClickButton(*window, "BtLisez");
    QVERIFY(fixture_.Desktop.Started.isEmpty());
    QWidget* help = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "Aide" && top->isVisible()) help = top;
    QVERIFY(help != nullptr);
    QCOMPARE(help->windowTitle(), "Kelmar - Aide");
    // Beside the main window (no room on the right of the 800-pixel
    // offscreen screen: on its left, as far as fits), whole on the screen.
    QVERIFY(help->screen()->availableGeometry().contains(help->frameGeometry()));
    QVERIFY(help->frameGeometry().top() == window->frameGeometry().top() ||
            help->frameGeometry().bottom() == help->screen()->availableGeometry().bottom());
    if (const QString shots = qEnvironmentVariable("KELMAR_SCREENSHOTS"); !shots.isEmpty())
        help->grab().save(shots + "/help-window.png");
    QVERIFY(boxes.Shown.isEmpty());

    // Escape closes it, as Ctrl+W does once it is opened again.
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        QPointer<QWidget> shown = help;
        help->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), help);
        QTest::keyClick(help, key.key(), key.keyboardModifiers());
        QTRY_VERIFY(shown.isNull()); // closed, and deleted with it
        ClickButton(*window, "BtLisez");
        help = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "Aide" && top->isVisible()) help = top;
        QVERIFY(help != nullptr);
    }
    help->close();
}

// Regression: each sample type's information took about five screens of
// scrolling; what a user needs while typing fits the panel, the rest is in
// the help.
void FirstStepsTest::sampleInformationFitsItsPanel() {
    QFile sample(KELMAR_EXAMPLE_CONFIG);
    QVERIFY(sample.open(QIODevice::ReadOnly));
    WriteConfiguration(sample.readAll());
    const auto window = Open();
    auto* info = Find<QPlainTextEdit>(*window, "Info");
    QCOMPARE(Selector(*window)->count(), 4);
    for (int i = 1; i < Selector(*window)->count(); ++i) {
        PickEntry(*window, i);
        QVERIFY(!info->toPlainText().isEmpty());
        if (const QString shots = qEnvironmentVariable("KELMAR_SCREENSHOTS"); !shots.isEmpty())
            window->grab().save(QString("%1/information-%2.png").arg(shots).arg(i));
        QVERIFY2(info->verticalScrollBar()->maximum() == 0,
                 qPrintable(Selector(*window)->itemText(i) + " scrolls"));
    }
}

QTEST_MAIN(FirstStepsTest)
#include "FirstStepsTest.moc"

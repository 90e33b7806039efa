// The figure window beside the main window: F2 and the context menu open it,
// it follows each computation, its exports write files.
#include "ui/FigureWindow.h"
#include "BoxAnswerer.h"
#include "WindowFixture.h"
#include "figure/TextWidths.h"
#include "ui/FigureSettings.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// Ticks element k and types its value, as a user does.
void Enter(QWidget& window, int k, const QString& value) {
    Tick(window, k);
    TypeInto(window, k, value);
}

// Computes the ambiguous case a = 40, b = 50, A = 30, answering "&Oui" to
// "Deux solutions : c > 45.9 ?".
void ComputeTheAmbiguousCase(QWidget& window) {
    Enter(window, 0, "40");
    Enter(window, 1, "50");
    Enter(window, 3, "30");
    const TBoxAnswerer answerer;
    ClickButton(window, "BtCalcul");
}

} // namespace

class FigureWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture_.Begin(); }
    void cleanup() { fixture_.End(); }

    void f2OpensItBesideTheMainWindow();
    void staysOnTheScreen();
    void openStateKeptForTheNextStart();
    void followsEachComputation();
    void ambiguousCaseAndNoSolution();
    void emptiedByAChangeOfType();
    void bothTrianglesShownWhileChoosing_data();
    void bothTrianglesShownWhileChoosing();
    void exportsSvgAndPng();
    void sameFigureAsKelmarSolve();
    void optionsKeptForTheNextStart();
    void orientationQuestionEmptiesTheSphere();
    void layoutWidthsAreTheFontsOwn();
    void dragTurnsDoubleClickResets();
    void turnedAmbiguousCaseKeepsItsLegendAndLabels();

private:
    TWindowFixture fixture_;
};

void FigureWindowTest::f2OpensItBesideTheMainWindow() {
    auto window = fixture_.Open();
    window->move(0, 0); // room on the right of the offscreen screen, 800 pixels wide
    kelmar::FigureWindow* figure = FigureOf(*window);
    QVERIFY(figure != nullptr);
    QVERIFY(!figure->isVisible());
    PressKey(*window, Qt::Key_F2);
    QTRY_VERIFY(figure->isVisible());
    QVERIFY(figure->isWindow());
    QVERIFY(figure->windowTitle().startsWith(QStringLiteral("Figure")));
    QVERIFY(figure->frameGeometry().left() > window->frameGeometry().right());
    // The main window keeps the keyboard.
    QCOMPARE(QApplication::activeWindow(), window.get());
    // The same command in the main window's context menu.
    QVERIFY(window->contextMenuPolicy() == Qt::ActionsContextMenu);
    const QList<QAction*> actions = window->actions();
    const auto entry = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
        return a->text().startsWith(QStringLiteral("Figure")) &&
               a->shortcut() == QKeySequence(Qt::Key_F2);
    });
    QVERIFY(entry != actions.end());
    figure->hide();
    (*entry)->trigger();
    QVERIFY(figure->isVisible());
}

// Regression: opened beside a main window low on the screen, the figure
// window ran off the screen's bottom.
void FigureWindowTest::staysOnTheScreen() {
    auto window = fixture_.Open();
    const QRect free = window->screen()->availableGeometry(); // 800 x 600 offscreen
    window->move(0, free.bottom() - window->frameGeometry().height() - 10);
    kelmar::FigureWindow* figure = FigureOf(*window);
    PressKey(*window, Qt::Key_F2);
    QTRY_VERIFY(figure->isVisible());
    QVERIFY(free.contains(figure->frameGeometry()));
    QVERIFY(figure->frameGeometry().left() > window->frameGeometry().right());
}

// Regression: the state was read once the main window had closed, when the
// figure window had closed with it: an open figure was never reopened.
void FigureWindowTest::openStateKeptForTheNextStart() {
    auto window = fixture_.Open();
    PressKey(*window, Qt::Key_F2);
    QTRY_VERIFY(FigureOf(*window)->isVisible());
    window->close();
    QVERIFY(kelmar::FigureWasOpen());
    // Kept beside the user's Kelmar.cnf, in the one folder of Kelmar's own.
    QVERIFY(QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + "/kelmar/" +
                          kelmar::SettingsFileName));

    window = fixture_.Open();
    window->OpenFigure();
    FigureOf(*window)->close();
    window->close();
    QVERIFY(!kelmar::FigureWasOpen());
}

void FigureWindowTest::followsEachComputation() {
    auto window = fixture_.Open();
    kelmar::FigureWindow* figure = FigureOf(*window);
    window->OpenFigure();
    const QImage empty = figure->Rendered();
    QVERIFY(!empty.isNull());
    Enter(*window, 0, "60");
    Enter(*window, 1, "50");
    Enter(*window, 5, "70");
    ClickButton(*window, "BtCalcul");
    const QImage first = figure->Rendered();
    QVERIFY(first != empty);
    QVERIFY(figure->Text().contains(QStringLiteral("Détails")));
    // Each quantity with its unit; 1 NM is a minute of arc, so a = 60° is 3600 NM.
    for (const QString& line : {QStringLiteral("  excès sphérique : 26.0856858793662°"),
                                QStringLiteral("  aire : 0.455281106235933 sr"),
                                QStringLiteral("  côté a : 6671.70481401197 km, 3600 NM\n")})
        QVERIFY2(figure->Text().contains(line), qPrintable(line));
    const QRegularExpression units(QStringLiteral(
        "excès sphérique : [0-9.]+°\n  aire : [0-9.]+ sr\n  aire sur la Terre : [0-9.]+ km²\n"
        "  périmètre : [0-9.]+°\n  rayon circonscrit : [0-9.]+°\n  rayon inscrit : [0-9.]+°\n"));
    QVERIFY2(units.match(figure->Text()).hasMatch(), qPrintable(figure->Text()));
    if (const QString shots = qEnvironmentVariable("KELMAR_SCREENSHOTS"); !shots.isEmpty())
        figure->grab().save(shots + "/figure-window.png");
    QVERIFY(figure->Text().contains(QStringLiteral("Détail du calcul")));
    QVERIFY(figure->Text().contains(QStringLiteral("l'angle compris")));

    Retype(*window, 5, "120");
    ClickButton(*window, "BtCalcul");
    QVERIFY(figure->Rendered() != first);
    QVERIFY(figure->Text().contains(QStringLiteral("C = 120°")));

    // "RàZ" empties it, as a change of type does: nothing on screen answers
    // to the last computation any more. Hidden meanwhile, it opens empty.
    const QString none = QStringLiteral("Cochez trois éléments");
    ClickButton(*window, "BtRaz");
    QCOMPARE(figure->Rendered(), empty);
    QVERIFY(figure->Text().startsWith(none));
    Enter(*window, 0, "60");
    Enter(*window, 1, "50");
    Enter(*window, 5, "70");
    ClickButton(*window, "BtCalcul");
    figure->hide();
    ClickButton(*window, "BtRaz");
    window->OpenFigure();
    QCOMPARE(figure->Rendered(), empty);
    QVERIFY(figure->Text().startsWith(none));
}

void FigureWindowTest::ambiguousCaseAndNoSolution() {
    auto window = fixture_.Open();
    kelmar::FigureWindow* figure = FigureOf(*window);
    window->OpenFigure();
    ComputeTheAmbiguousCase(*window);
    QTRY_VERIFY(figure->Text().contains(QStringLiteral("Autre solution")));
    const QImage two = figure->Rendered();

    Retype(*window, 0, "10");
    Retype(*window, 1, "80");
    {
        const TBoxAnswerer answerer; // "Pas de solution" -> "OK"
        ClickButton(*window, "BtCalcul");
    }
    QTRY_VERIFY(figure->Text().contains(QStringLiteral("Pas de solution")));
    QVERIFY(figure->Rendered() != two);
}

// Regression: after a change of type the figure kept the last computation,
// named with the old type's names.
void FigureWindowTest::emptiedByAChangeOfType() {
    WriteConfiguration("Autre\r\np,q,r,P,Q,R\r\n......\r\nNNN\r\n");
    auto window = fixture_.Open();
    kelmar::FigureWindow* figure = FigureOf(*window);
    window->OpenFigure();
    const QImage empty = figure->Rendered();
    const QString none = figure->Text();
    Enter(*window, 0, "60");
    Enter(*window, 1, "50");
    Enter(*window, 5, "70");
    ClickButton(*window, "BtCalcul");
    QVERIFY(figure->Rendered() != empty);
    PickEntry(*window, 1);
    QCOMPARE(figure->Rendered(), empty);
    QCOMPARE(figure->Text(), none);
    // Hidden while the type changes, it opens empty too.
    PickEntry(*window, 0);
    Enter(*window, 0, "60");
    Enter(*window, 1, "50");
    Enter(*window, 5, "70");
    ClickButton(*window, "BtCalcul");
    figure->hide();
    PickEntry(*window, 1);
    window->OpenFigure();
    QCOMPARE(figure->Rendered(), empty);
}

void FigureWindowTest::bothTrianglesShownWhileChoosing_data() {
    QTest::addColumn<bool>("complement");
    QTest::addColumn<QString>("ifYes");
    QTest::addColumn<QString>("ifNo");
    // Perimeters: 40 + 50 + 79.879… and 40 + 50 + 11.930….
    QTest::newRow("plain") << false << "169.879"
                           << "101.930";
    // c typed and shown as 90 - c: "Oui" (c' > 44.1) is the smaller c.
    QTest::newRow("c as its complement") << true << "101.930"
                                         << "169.879";
}

// Regression: while the two-solution question was asked, the figure still
// showed the previous computation: the user chose without seeing either.
void FigureWindowTest::bothTrianglesShownWhileChoosing() {
    QFETCH(bool, complement);
    QFETCH(QString, ifYes);
    QFETCH(QString, ifNo);
    if (complement) WriteConfiguration("Compl\r\na,b,c,A,B,C\r\n..O...\r\nNNN\r\n");
    auto window = fixture_.Open();
    if (complement) PickEntry(*window, 1);
    kelmar::FigureWindow* figure = FigureOf(*window);
    window->OpenFigure();
    Enter(*window, 0, "40");
    Enter(*window, 1, "50");
    Enter(*window, 3, "30");
    QString whileAsked;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        whileAsked = figure->Text();
        QTest::keyClick(box, Qt::Key_Escape); // "&Non"
    });
    poll.start(1);
    ClickButton(*window, "BtCalcul");
    QTRY_VERIFY(!whileAsked.isEmpty());
    poll.stop();
    const qsizetype yes = whileAsked.indexOf(QStringLiteral("Réponse Oui"));
    const qsizetype no = whileAsked.indexOf(QStringLiteral("Réponse Non"));
    QVERIFY(yes >= 0 && no > yes);
    QVERIFY(whileAsked.indexOf(QStringLiteral("périmètre : ") + ifYes) > yes);
    QVERIFY(whileAsked.indexOf(QStringLiteral("périmètre : ") + ifNo) > no);
    // Answered, the figure shows the choice.
    const QString after = figure->Text();
    const qsizetype chosen = after.indexOf(QStringLiteral("Solution choisie"));
    QVERIFY(chosen >= 0 && chosen < after.indexOf(QStringLiteral("périmètre : ") + ifNo));
    QVERIFY(!after.contains(QStringLiteral("Réponse Oui")));
}

void FigureWindowTest::exportsSvgAndPng() {
    auto window = fixture_.Open();
    kelmar::FigureWindow* figure = FigureOf(*window);
    window->OpenFigure();
    Enter(*window, 3, "80");
    Enter(*window, 4, "70");
    Enter(*window, 5, "90");
    ClickButton(*window, "BtCalcul");
    QVERIFY(figure->ExportSvg(QStringLiteral("figure.svg")));
    QFile svg(QStringLiteral("figure.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray content = svg.readAll();
    QVERIFY(content.contains("<circle class=\"sphere\""));
    QCOMPARE(content.count("<circle class=\"vertex\""), 3);
    // The same picture, sized for a slide: the SVG's pixels twice over in the PNG.
    QVERIFY(content.contains("width=\"960.00\" height=\"720.00\""));
    QVERIFY(figure->ExportPng(QStringLiteral("figure.png")));
    const QImage png(QStringLiteral("figure.png"));
    QCOMPARE(png.size(), QSize(1920, 1440));
    QCOMPARE(png.pixelColor(2, 2), QColor(Qt::white));
    QVERIFY(figure->ExportPdf(QStringLiteral("figure.pdf")));
    QFile pdf(QStringLiteral("figure.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    // Its texts are text, in an embedded font, which a reader can search and
    // copy. (Fault: the texts were outlines.)
    QVERIFY(pdf.readAll().contains("/Type /Font"));
    // A transparent background, chosen in the context menu, for both.
    kelmar::figure::TPictureOptions options = figure->PictureOptions();
    options.Transparent = true;
    figure->SetPictureOptions(options);
    QVERIFY(figure->ExportPng(QStringLiteral("clear.png")));
    QCOMPARE(QImage(QStringLiteral("clear.png")).pixelColor(2, 2).alpha(), 0);
    QVERIFY(figure->ExportSvg(QStringLiteral("clear.svg")));
    QFile clear(QStringLiteral("clear.svg"));
    QVERIFY(clear.open(QIODevice::ReadOnly));
    QVERIFY(!clear.readAll().contains("class=\"background\""));
    QVERIFY(content.contains("class=\"background\""));
    QVERIFY(!figure->ExportSvg(QStringLiteral("no-such-folder/figure.svg")));
    QVERIFY(!figure->ExportPdf(QStringLiteral("no-such-folder/figure.pdf")));
    options.Transparent = false;
    figure->SetPictureOptions(options);
}

void FigureWindowTest::dragTurnsDoubleClickResets() {
    auto window = fixture_.Open();
    kelmar::FigureWindow* figure = FigureOf(*window);
    window->OpenFigure();
    Enter(*window, 0, "60");
    Enter(*window, 1, "50");
    Enter(*window, 5, "70");
    ClickButton(*window, "BtCalcul");
    const QImage home = figure->Rendered();
    auto* sphere = figure->findChild<QWidget*>(QStringLiteral("Sphere"));
    QVERIFY(sphere != nullptr);
    const QPoint centre = sphere->rect().center();
    QTest::mousePress(sphere, Qt::LeftButton, {}, centre);
    QTest::mouseMove(sphere, centre + QPoint(60, 25));
    QTest::mouseRelease(sphere, Qt::LeftButton, {}, centre + QPoint(60, 25));
    QVERIFY(figure->Rendered() != home);
    QTest::mouseDClick(sphere, Qt::LeftButton, {}, centre);
    QCOMPARE(figure->Rendered(), home);
}
// The window and kelmar-solve draw one scene: a westward route, mirrored by
// its signs, exports as the very SVG kelmar-solve writes; its worked steps
// are kelmar-solve's too.
void FigureWindowTest::sameFigureAsKelmarSolve() {
    WriteConfiguration("Nav\r\nDist.,\xCF\x86"
                       "A,\xCF\x86"
                       "D,g,Ri,Rf\r\n.OO..O\r\nRRR\r\n");
    auto window = fixture_.Open();
    PickEntry(*window, 1);
    kelmar::FigureWindow* figure = FigureOf(*window);
    window->OpenFigure();
    Enter(*window, 1, "40.71");
    Enter(*window, 2, "48.85");
    Enter(*window, 3, "-76.36");
    ClickButton(*window, "BtCalcul");
    QVERIFY(figure->ExportSvg(QStringLiteral("window.svg")));
    QProcess solve;
    solve.start(QStringLiteral(KELMAR_SOLVE),
                {QStringLiteral("--type"), QStringLiteral("Nav"), QStringLiteral("b=40.71"),
                 QStringLiteral("c=48.85"), QStringLiteral("A=-76.36"), QStringLiteral("--svg"),
                 QStringLiteral("solve.svg")});
    QVERIFY(solve.waitForFinished(30000));
    QCOMPARE(solve.exitCode(), 0);
    QFile fromWindow(QStringLiteral("window.svg")), fromSolve(QStringLiteral("solve.svg"));
    QVERIFY(fromWindow.open(QIODevice::ReadOnly) && fromSolve.open(QIODevice::ReadOnly));
    const QByteArray svg = fromWindow.readAll();
    QVERIFY(svg.contains("class=\"vertex\""));
    QCOMPARE(svg, fromSolve.readAll());
    // And "Détail du calcul" is --steps, in the type's terms.
    QProcess steps;
    steps.start(QStringLiteral(KELMAR_SOLVE),
                {QStringLiteral("--type"), QStringLiteral("Nav"), QStringLiteral("b=40.71"),
                 QStringLiteral("c=48.85"), QStringLiteral("A=-76.36"), QStringLiteral("--steps")});
    QVERIFY(steps.waitForFinished(30000));
    const QString out = QString::fromUtf8(steps.readAllStandardOutput());
    const QString block = out.mid(out.indexOf(QStringLiteral("Détail du calcul")));
    QVERIFY(block.contains(QStringLiteral("donne Rf = −(180° − ")));
    QVERIFY(figure->Text().endsWith(block));
}

// Regression: once the sphere was turned, the legend gave "c′ = 79.88°"
// twice and the rim ran through "a = 40°".
void FigureWindowTest::turnedAmbiguousCaseKeepsItsLegendAndLabels() {
    auto window = fixture_.Open();
    kelmar::FigureWindow* figure = FigureOf(*window);
    window->OpenFigure();
    ComputeTheAmbiguousCase(*window);
    QTRY_VERIFY(figure->Text().contains(QStringLiteral("Autre solution")));
    auto* sphere = figure->findChild<QWidget*>(QStringLiteral("Sphere"));
    QVERIFY(sphere != nullptr);
    const QPoint centre = sphere->rect().center();
    for (const QPoint& by : {QPoint(70, 10), QPoint(-30, 60), QPoint(90, -40), QPoint(-120, 0)}) {
        QTest::mousePress(sphere, Qt::LeftButton, {}, centre);
        QTest::mouseMove(sphere, centre + by);
        QTest::mouseRelease(sphere, Qt::LeftButton, {}, centre + by);
        const kelmar::figure::TScene scene = figure->ShownScene();
        QStringList legend;
        for (const kelmar::figure::TItem& item : scene.Items)
            if (item.Class == "legend") {
                QString text;
                for (const kelmar::figure::TTextRun& r : item.Text)
                    text += QString::fromStdString(r.Text);
                QVERIFY2(!legend.contains(text), qPrintable(text));
                legend.append(text);
            }
        for (const kelmar::figure::TLabelSpot& l : scene.Labels) {
            if (l.Place == kelmar::figure::TLabelPlace::Legend) continue;
            // The box is all inside the rim or all outside it.
            const kelmar::figure::TBox& b = l.Box;
            const double dx =
                std::max({b.Left - scene.SphereCentre.X, 0.0, scene.SphereCentre.X - b.Right});
            const double dy =
                std::max({b.Top - scene.SphereCentre.Y, 0.0, scene.SphereCentre.Y - b.Bottom});
            const double far = std::hypot(std::max(std::abs(b.Left - scene.SphereCentre.X),
                                                   std::abs(b.Right - scene.SphereCentre.X)),
                                          std::max(std::abs(b.Top - scene.SphereCentre.Y),
                                                   std::abs(b.Bottom - scene.SphereCentre.Y)));
            QVERIFY2(std::hypot(dx, dy) >= scene.SphereRadius || far <= scene.SphereRadius,
                     l.Text.c_str());
        }
    }
}

void FigureWindowTest::optionsKeptForTheNextStart() {
    auto window = fixture_.Open();
    kelmar::FigureWindow* figure = FigureOf(*window);
    window->OpenFigure();
    Enter(*window, 0, "60");
    Enter(*window, 1, "50");
    Enter(*window, 5, "70");
    ClickButton(*window, "BtCalcul");
    const QImage plain = figure->Rendered();
    kelmar::figure::TPictureOptions options = figure->PictureOptions();
    options.Transparent = false;
    options.Values = kelmar::figure::TValueStyle::Dms;
    options.Equator = true;
    options.Centre = true;
    figure->SetPictureOptions(options);
    QVERIFY(figure->Rendered() != plain);
    window->close();

    window = fixture_.Open();
    const kelmar::figure::TPictureOptions kept = FigureOf(*window)->PictureOptions();
    QVERIFY(kept.Values == kelmar::figure::TValueStyle::Dms && kept.Equator && kept.Centre &&
            !kept.Transparent);
}

// Regression: while "AHL positif ?" was asked, the figure still showed an
// earlier computation's "Il faut 3 paramètres".
void FigureWindowTest::orientationQuestionEmptiesTheSphere() {
    WriteConfiguration("Signes\r\na,b,c,A,B,C\r\n......\r\nRRR\r\n");
    auto window = fixture_.Open();
    PickEntry(*window, 1);
    kelmar::FigureWindow* figure = FigureOf(*window);
    window->OpenFigure();
    Enter(*window, 0, "60");
    {
        const TBoxAnswerer answerer; // "Il faut 3 paramètres" -> "OK"
        ClickButton(*window, "BtCalcul");
    }
    QTRY_VERIFY(figure->Text().contains(QStringLiteral("Il faut 3 paramètres")));
    Enter(*window, 1, "50");
    Enter(*window, 2, "70");
    QString whileAsked;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        whileAsked = figure->Text();
        QTest::keyClick(box, Qt::Key_Return); // "&Oui"
    });
    poll.start(1);
    ClickButton(*window, "BtCalcul");
    QTRY_VERIFY(!whileAsked.isEmpty());
    poll.stop();
    // (the text as plain text has its no-break spaces as spaces)
    QVERIFY(whileAsked.contains(QStringLiteral("« A positif ? »")));
    QVERIFY(!whileAsked.contains(QStringLiteral("Il faut 3 paramètres")));
    QVERIFY(figure->Text().contains(QStringLiteral("excès sphérique")));
}

// The layout measures the figure's texts with a table of DejaVu Sans; the
// painter sets them in that font: the two agree.
void FigureWindowTest::layoutWidthsAreTheFontsOwn() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
    for (const bool bold : {false, true}) {
        font.setBold(bold);
        const QFontMetricsF metrics(font);
        for (const char* text :
             {"A = 36.58°", "c′ = 45°30′15″", "φA = −12.5°", "Réponse « Non »"}) {
            const double table = kelmar::figure::TextWidth(text, bold) * 100;
            QVERIFY2(std::fabs(metrics.horizontalAdvance(QString::fromUtf8(text)) - table) < 0.5,
                     text);
        }
        // Every code point of the table that the font maps, one at a time,
        // but the soft hyphen: the toolkit sets it unseen, the table at its
        // glyph's advance (a box a little wider than the text, never narrower).
        for (const auto& range :
             bold ? kelmar::figure::dejavu::BoldRanges : kelmar::figure::dejavu::RegularRanges)
            for (char32_t c = range.First; c < range.First + range.Count; ++c) {
                if (!metrics.inFontUcs4(c) || c == U'\u00AD') continue;
                const QString text = QString::fromUcs4(&c, 1);
                const double table = kelmar::figure::TextWidth(text.toStdString(), bold) * 100;
                QVERIFY2(std::fabs(metrics.horizontalAdvance(text) - table) < 0.5,
                         qPrintable(QStringLiteral("U+%1").arg(static_cast<unsigned>(c), 4, 16)));
            }
    }
}

QTEST_MAIN(FigureWindowTest)
#include "FigureWindowTest.moc"

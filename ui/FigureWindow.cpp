/*
 * Shows one solved triangle as a turnable picture above its worked text, and exports that picture.
 * Calls from outside only record what to show (a case, a preview, a pending question or nothing)
 * and mark the contents stale; the rebuild happens at once if the window is visible, otherwise in
 * the next show event. Rebuilding turns the recorded state into a figure, labels and text, and
 * repainting then renders the figure at the label's size. Turning the sphere or changing an option
 * needs only the repaint. Exports build their scene from the same figure and view, at a fixed
 * size.
 */
#include "ui/FigureWindow.h"

#include "figure/CaseFigure.h"
#include "figure/Svg.h"
#include "ui/BoxPlacement.h"
#include "ui/FigurePainter.h"
#include "ui/FigureSettings.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelmar {

using namespace figure;

namespace {

constexpr int WindowWidth = 400, WindowHeight = 680;
// The PNG export: the picture at twice its size in pixels, for a slide.
constexpr double PngScale = 2;

} // namespace

// Qt::Window makes this a separate top-level window although it has a parent; the parent still
// deletes it. The parent may be null, in which case nothing is followed and PlaceBeside does
// nothing.
FigureWindow::FigureWindow(const TProblem& problem, const TProblemUi& ui, QWidget* beside)
    : QWidget(beside, Qt::Window), Problem(problem), Ui(ui), Beside(beside) {
    setObjectName(QStringLiteral("FigureWindow"));
    setWindowTitle(QStringLiteral("Figure du triangle"));
    // Showing the figure does not activate it, so the keyboard stays with the window the user is
    // typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(WindowWidth, WindowHeight);
    Options = RememberedPictureOptions();
    // The filter delivers the main window's Move events, on which this window is placed again.
    if (Beside != nullptr) Beside->installEventFilter(this);
}

// The window's contents, made when it is first shown: a start that never
// shows the figure makes none of it.
void FigureWindow::Build() {
    // Sphere doubles as the mark that the contents exist: Open and showEvent both call this, and a
    // second run would add a second set of widgets.
    if (Sphere != nullptr) return;
    Sphere = new QLabel(this);
    Sphere->setObjectName(QStringLiteral("Sphere"));
    // An explicit minimum replaces the label's own, which is the size of the pixmap it shows.
    // Without it the picture could grow with the splitter but not shrink again.
    Sphere->setMinimumSize(280, 240);
    Sphere->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Sphere->setContextMenuPolicy(Qt::DefaultContextMenu);
    Sphere->setToolTip(QStringLiteral("Glisser pour tourner, double-clic pour revenir"));
    Sphere->installEventFilter(this);

    Details = new QPlainTextEdit(this);
    Details->setObjectName(QStringLiteral("Details"));
    Details->setReadOnly(true);
    Details->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(Sphere);
    splitter->addWidget(Details);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
}

// Sphere is a child, deleted by the base destructor after this body, so it still exists here. The
// filters come off first so that events during that teardown are not sent to a half-destroyed
// object.
FigureWindow::~FigureWindow() {
    if (Beside != nullptr) Beside->removeEventFilter(this);
    if (Sphere != nullptr) Sphere->removeEventFilter(this);
}

// An already visible window is only raised; it is placed again only when it was hidden.
void FigureWindow::Open() {
    Build();
    if (!isVisible()) {
        // Equal geometries mean that the window manager has not added its frame yet. The flag lets
        // moveEvent correct the placement once, when the real frame is known.
        Unframed = frameGeometry() == geometry();
        PlaceBeside();
    }
    show();
    raise();
}

// Takes the final case and ends any question. Yes outlives this call only if a Preview came just
// before: after Preview(c, 1), the first Follow keeps Yes at 1, and a second one without a new
// Preview sets it to -1.
void FigureWindow::Follow(const TSolvedCase& c) {
    AskedYes = -1;
    Question.clear();
    if (!Previewed) Yes = -1;
    Previewed = false;
    Take(c);
}

void FigureWindow::Forget() {
    AskedYes = -1;
    Yes = -1;
    Question.clear();
    Computed = false;
    Stale = true;
    if (isVisible()) Rebuild();
}

// Yes and Previewed are recorded even while hidden, because the Follow that comes next needs them.
// The case itself is taken only for a visible window, since Follow will bring it anyway.
void FigureWindow::Preview(const TSolvedCase& c, int yesSolution) {
    Yes = yesSolution;
    Previewed = true;
    if (!isVisible()) return;
    AskedYes = yesSolution;
    Take(c);
}

void FigureWindow::Asking(const std::string& question) {
    Question = question;
    Stale = true;
    if (isVisible()) Rebuild();
}

void FigureWindow::Take(const TSolvedCase& c) {
    // What the computation left, kept as it was, with the conventions and
    // names its texts were written in.
    Computed = true;
    Case = c;
    // Rebuild may run much later, when the window is next shown, so it reads these copies and not
    // the live Problem and Ui, which could by then disagree with the case.
    Snapshot = Problem;
    for (int k = 0; k < ElementCount; ++k)
        Captions[static_cast<std::size_t>(k)] = Ui.Caption(k);
    Stale = true;
    if (isVisible()) Rebuild();
}

// Build is repeated here for a show that did not go through Open. The widget already counts as
// visible at this point, so the Repaint at the end of Rebuild is not skipped.
void FigureWindow::showEvent(QShowEvent* event) {
    Build();
    QWidget::showEvent(event);
    if (Stale) Rebuild();
}

// A resizable window's frame may be taller than the fixed main window's (a
// resize grip along its bottom): with the real frame known, the window is
// kept above the screen's bottom.
void FigureWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (Unframed && isVisible() && frameGeometry() != geometry()) {
        // Cleared before placing, because the move made by PlaceBeside can lead back into this
        // handler.
        Unframed = false;
        PlaceBeside();
    }
}

void FigureWindow::PlaceBeside() {
    if (Beside == nullptr) return;
    const QRect main = Beside->frameGeometry();
    const QScreen* screen = Beside->screen();
    if (screen == nullptr) {
        // QRect::right() is the last pixel inside, hence the + 1: a frame from x = 100 that is 600
        // wide has right() 699, so this window starts at 708 and leaves pixels 700 to 707 free.
        move(main.right() + 1 + BesideGap, main.top());
        return;
    }
    const QRect free = screen->availableGeometry();
    // Never below the screen's bottom: as tall as fits. Before its first
    // showing the window manager has not framed this window yet; its frame
    // is taken to be the main window's.
    const int frame = isVisible() && frameGeometry() != geometry()
                          ? frameGeometry().height() - height()
                          : main.height() - Beside->height();
    // With a free height of 700 and a frame of 30, a 680-high window needs 710 and is cut to 670.
    // The minimum hint wins if even that is too tall, and BesidePosition then keeps the top on the
    // screen.
    if (height() + frame > free.height())
        resize(width(), std::max(minimumSizeHint().height(), free.height() - frame));
    move(BesidePosition(main, QSize(frameGeometry().width(), height() + frame), free, BesideGap));
}

// A pending question wins over everything, then comes the absence of a result, then the case.
// Sphere and Details must exist: callers check isVisible() or, in showEvent, call Build first.
void FigureWindow::Rebuild() {
    // Must come before the calls to Repaint, which returns at once while Stale is set.
    Stale = false;
    // Case is emptied here although Computed may stay true. Follow clears Question while bringing
    // a new case, and Forget clears it together with Computed, so neither leads to drawing the
    // emptied one.
    if (!Question.empty()) {
        // Nothing of an earlier computation while this one waits for an answer.
        Case = {};
        Figure = {};
        // No-break spaces inside the quotation marks: a line never ends there.
        Figure.Message = "En attente de la réponse à «\u00A0" + Question + "\u00A0»";
        Labels = {};
        Details->setPlainText(
            QStringLiteral("Répondez à la question «\u00A0%1\u00A0» dans la fenêtre Kelmar.")
                .arg(QString::fromStdString(Question)));
        Repaint();
        return;
    }
    if (!Computed) {
        Case = {};
        Figure = {};
        Figure.Message = "Aucun triangle calculé.";
        Labels = {};
        Details->setPlainText(QStringLiteral("Cochez trois éléments, donnez leurs valeurs et "
                                             "appuyez sur « Calculer » dans la fenêtre Kelmar."));
        Repaint();
        return;
    }
    // A preview counts as a question only if there are two solutions to choose between. The Yes
    // solution then stands in for the choice, which Case.Chosen supplies otherwise.
    const bool asked = AskedYes >= 0 && HasTwoSolutions(Case);
    TCaseView view;
    view.Conventions = &Snapshot;
    view.Captions = Captions;
    view.Chosen = asked ? AskedYes : Case.Chosen;
    view.Yes = asked ? AskedYes : Yes;
    view.Asked = asked;
    const TCaseFigure built = BuildCaseFigure(Case, view);
    Figure = built.Figure;
    Labels = built.Labels;

    QString text;
    if (!built.Solutions.empty()) {
        const bool two = built.Solutions.size() == 2;
        text += QStringLiteral("Détails\n");
        for (std::size_t s = 0; s < built.Solutions.size(); ++s) {
            if (two && asked)
                text +=
                    s == 0 ? QStringLiteral("Réponse Oui\n") : QStringLiteral("\nRéponse Non\n");
            else if (two)
                text += s == 0 ? QStringLiteral("Solution choisie\n")
                               : QStringLiteral("\nAutre solution\n");
            // The position s decides the heading, the value stored there decides the data: with
            // Solutions {1, 0}, the first block shows solution 1 and the second solution 0.
            const std::size_t solution = static_cast<std::size_t>(built.Solutions[s]);
            for (int k = 0; k < ElementCount; ++k)
                text += QStringLiteral("  ") +
                        QString::fromStdString(Snapshot.Labels[static_cast<std::size_t>(k)]) +
                        QStringLiteral(" : ") +
                        QString::fromStdString(
                            built.Labels.Shown[solution][static_cast<std::size_t>(k)]) +
                        QLatin1Char('\n');
            for (const std::string& line : ShownDetailLines(SolutionOf(Case, built.Solutions[s])))
                text += QStringLiteral("  ") + QString::fromStdString(line) + QLatin1Char('\n');
        }
        text += QLatin1Char('\n');
    }
    text += QString::fromStdString(built.Steps);
    Details->setPlainText(text);
    Repaint();
}

// Works on a copy of the options, so that a label's or an export's size never gets into Options.
TScene FigureWindow::CurrentScene(double width, double height, bool exported) const {
    TPictureOptions options = Options;
    options.Width = width;
    options.Height = height;
    // The window shows the picture on white; the background is an export's choice.
    if (!exported) options.Transparent = false;
    return BuildScene(Figure, View, Labels, options);
}

void FigureWindow::Repaint() {
    if (Stale || !isVisible()) return;
    // The scene is measured in logical pixels and rendered in device pixels. At a ratio of 2, a
    // 390 by 300 scene becomes a 780 by 600 image, which the ratio set on it makes the label show
    // at 390 by 300, sharp.
    const qreal ratio = Sphere->devicePixelRatioF();
    const TScene scene = CurrentScene(Sphere->width(), Sphere->height(), false);
    // The mouse handler divides by this radius, so it is kept at 1 or more even for a scene
    // without a sphere.
    DragRadius = std::max(1.0, scene.SphereRadius);
    QImage image = RenderScene(scene, ratio);
    image.setDevicePixelRatio(ratio);
    Sphere->setPixmap(QPixmap::fromImage(image));
}

QImage FigureWindow::Rendered() const {
    return Sphere != nullptr ? Sphere->pixmap().toImage() : QImage();
}

figure::TScene FigureWindow::ShownScene() const {
    return Sphere != nullptr ? CurrentScene(Sphere->width(), Sphere->height(), false) : TScene();
}

QString FigureWindow::Text() const {
    return Details != nullptr ? Details->toPlainText() : QString();
}

// The options act when the scene is built, so the figure and the text stay valid and no Rebuild is
// needed.
void FigureWindow::SetPictureOptions(const TPictureOptions& options) {
    Options = options;
    RememberPictureOptions(Options);
    Repaint();
}

bool FigureWindow::ExportSvg(const QString& file) const {
    QFile out(file);
    const std::string svg = SceneSvg(CurrentScene(ExportWidth, ExportHeight, true));
    // A short write counts as failure, and the flush brings out errors that buffering would
    // otherwise hide until after the result is returned.
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           out.write(svg.data(), static_cast<qint64>(svg.size())) ==
               static_cast<qint64>(svg.size()) &&
           out.flush();
}

bool FigureWindow::ExportPng(const QString& file) const {
    return RenderScene(CurrentScene(ExportWidth, ExportHeight, true), PngScale).save(file, "PNG");
}

// A page of A4 in landscape, the picture as large as its margins allow.
bool FigureWindow::ExportPdf(const QString& file) const {
    // Opened once only to learn whether the path can be written, before any drawing. This already
    // empties an existing file.
    QFile probe(file);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    probe.close();
    QPdfWriter pdf(file);
    pdf.setTitle(QStringLiteral("Figure du triangle sphérique"));
    pdf.setCreator(QStringLiteral("Kelmar"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    pdf.setResolution(300);
    const TScene scene = CurrentScene(ExportWidth, ExportHeight, true);
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    const QRect page = painter.viewport();
    // The smaller ratio fits both ways. For a page of 3150 by 2126 and a scene of 1000 by 500 it
    // is 3.15, and the 551 pixels left in height are split evenly above and below.
    const double scale = std::min(page.width() / scene.Width, page.height() / scene.Height);
    painter.translate((page.width() - scene.Width * scale) / 2,
                      (page.height() - scene.Height * scale) / 2);
    painter.scale(scale, scale);
    // Its texts as text, which a reader searches and copies.
    PaintScene(painter, scene, TTextPainting::Text);
    // Ended explicitly because the result tells whether the PDF was completed.
    return painter.end();
}

// The kind supplies the title, the suffix and the filter; anything other than SVG or PNG is
// written as PDF.
void FigureWindow::Export(const QString& kind) {
    const QString title = QStringLiteral("Exporter la figure en %1").arg(kind);
    const QString suffix = kind.toLower();
    const QString filter = kind == QStringLiteral("PDF")
                               ? QStringLiteral("Documents PDF (*.pdf)")
                               : QStringLiteral("Images %1 (*.%2)").arg(kind, suffix);
    const QString file =
        QFileDialog::getSaveFileName(this, title, QStringLiteral("figure.") + suffix, filter);
    if (file.isEmpty()) return;
    const bool written = kind == QStringLiteral("SVG")   ? ExportSvg(file)
                         : kind == QStringLiteral("PNG") ? ExportPng(file)
                                                         : ExportPdf(file);
    if (!written)
        QMessageBox::critical(this, QStringLiteral("Erreur"),
                              QStringLiteral("Impossible d'écrire le fichier %1").arg(file));
}

void FigureWindow::ContextMenu(const QPoint& at) {
    QMenu menu(this);
    QAction* svg = menu.addAction(QStringLiteral("Exporter en SVG…"));
    QAction* png = menu.addAction(QStringLiteral("Exporter en PNG…"));
    QAction* pdf = menu.addAction(QStringLiteral("Exporter en PDF…"));
    QAction* transparent = menu.addAction(QStringLiteral("Fond transparent à l'export"));
    transparent->setCheckable(true);
    transparent->setChecked(Options.Transparent);
    menu.addSeparator();
    QAction* hundredths = menu.addAction(QStringLiteral("Valeurs au centième de degré"));
    QAction* dms = menu.addAction(QStringLiteral("Valeurs en degrés, minutes, secondes"));
    // The group is exclusive by default, so checking one value style unchecks the other.
    auto* values = new QActionGroup(&menu);
    for (QAction* a : {hundredths, dms}) {
        a->setCheckable(true);
        values->addAction(a);
    }
    (Options.Values == TValueStyle::Dms ? dms : hundredths)->setChecked(true);
    menu.addSeparator();
    QAction* equator = menu.addAction(QStringLiteral("Équateur et méridien"));
    equator->setCheckable(true);
    equator->setChecked(Options.Equator);
    QAction* centre = menu.addAction(QStringLiteral("Centre et rayons"));
    centre->setCheckable(true);
    centre->setChecked(Options.Centre);
    menu.addSeparator();
    QAction* reset = menu.addAction(QStringLiteral("Vue initiale"));
    QAction* chosen = menu.exec(at);
    if (chosen == nullptr) return;
    if (chosen == reset) {
        View = Identity;
        Repaint();
    } else if (chosen == svg || chosen == png || chosen == pdf) {
        Export(chosen == svg   ? QStringLiteral("SVG")
               : chosen == png ? QStringLiteral("PNG")
                               : QStringLiteral("PDF"));
    } else {
        // Qt has already toggled the chosen action when exec returns, so the check marks hold the
        // new state and can all be read without asking which one was clicked.
        TPictureOptions options = Options;
        options.Transparent = transparent->isChecked();
        options.Values = dms->isChecked() ? TValueStyle::Dms : TValueStyle::Hundredths;
        options.Equator = equator->isChecked();
        options.Centre = centre->isChecked();
        SetPictureOptions(options);
    }
}

bool FigureWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Beside) {
        // While hidden there is nothing to follow; Open places the window before showing it.
        if (event->type() == QEvent::Move && isVisible()) PlaceBeside();
        return QWidget::eventFilter(watched, event);
    }
    if (watched != Sphere || Sphere == nullptr) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        Repaint();
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            Dragging = true;
            DragFrom = mouse->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!Dragging) break;
        // A drag across the sphere's radius turns it by a radian, about the
        // axis in the picture's plane perpendicular to the drag.
        const QPoint to = mouse->position().toPoint();
        // With DragRadius 150, a move of 15 pixels to the right gives dx = 0.1 and dy = 0: a turn
        // of 0.1 radian about {0, 1, 0}.
        const double dx = (to.x() - DragFrom.x()) / DragRadius,
                     dy = (to.y() - DragFrom.y()) / DragRadius;
        // Each move is measured from the previous one, because View already contains the turns
        // made so far.
        DragFrom = to;
        const double angle = std::hypot(dx, dy);
        // A zero move would divide 0 by 0, and the resulting NaN would stay in View until it is
        // reset.
        if (angle > 0) {
            View = Product(Rotation({dy / angle, dx / angle, 0}, angle), View);
            Repaint();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        Dragging = false;
        break;
    // Qt sends this in place of the second press, so no new drag starts from the reset view.
    case QEvent::MouseButtonDblClick:
        View = Identity;
        Repaint();
        break;
    case QEvent::ContextMenu:
        ContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        // Handled here, so the event goes no further; the other mouse events still reach the
        // label.
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kelmar

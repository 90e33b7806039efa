#include "ui/FigureWindow.h"

#include "figure/CaseFigure.h"
#include "figure/Svg.h"
#include "ui/BoxPlacement.h"
#include "ui/FigurePainter.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelmar {

using namespace figure;

namespace {

constexpr int SphereSide = 400;
constexpr int ExportSide = 900;

} // namespace

FigureWindow::FigureWindow(const TProblem& problem, const TProblemUi& ui, QWidget* beside)
    : QWidget(beside, Qt::Window), Problem(problem), Ui(ui), Beside(beside) {
    setObjectName(QStringLiteral("FigureWindow"));
    setWindowTitle(QStringLiteral("Figure du triangle"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(SphereSide, SphereSide + 260);
    if (Beside != nullptr) Beside->installEventFilter(this);
}

// The window's contents, made when it is first shown: a start that never
// shows the figure makes none of it.
void FigureWindow::Build() {
    if (Sphere != nullptr) return;
    Sphere = new QLabel(this);
    Sphere->setObjectName(QStringLiteral("Sphere"));
    Sphere->setMinimumSize(240, 240);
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

FigureWindow::~FigureWindow() {
    if (Beside != nullptr) Beside->removeEventFilter(this);
    if (Sphere != nullptr) Sphere->removeEventFilter(this);
}

void FigureWindow::Open() {
    Build();
    if (!isVisible()) PlaceBeside();
    show();
    raise();
}

void FigureWindow::Follow(const TSolvedCase& c) {
    AskedYes = -1;
    Take(c);
}

void FigureWindow::Forget() {
    AskedYes = -1;
    Computed = false;
    Stale = true;
    if (isVisible()) Rebuild();
}

void FigureWindow::Preview(const TSolvedCase& c, int yesSolution) {
    if (!isVisible()) return;
    AskedYes = yesSolution;
    Take(c);
}

void FigureWindow::Take(const TSolvedCase& c) {
    // What the computation left, kept as it was, with the conventions and
    // names its texts were written in.
    Computed = true;
    Case = c;
    Snapshot = Problem;
    for (int k = 0; k < ElementCount; ++k)
        Captions[static_cast<std::size_t>(k)] = Ui.Caption(k);
    Stale = true;
    if (isVisible()) Rebuild();
}

void FigureWindow::showEvent(QShowEvent* event) {
    Build();
    QWidget::showEvent(event);
    if (Stale) Rebuild();
}

void FigureWindow::PlaceBeside() {
    if (Beside == nullptr) return;
    const QRect main = Beside->frameGeometry();
    const QScreen* screen = Beside->screen();
    if (screen == nullptr) {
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
    if (height() + frame > free.height())
        resize(width(), std::max(minimumSizeHint().height(), free.height() - frame));
    move(BesidePosition(main, QSize(frameGeometry().width(), height() + frame), free, BesideGap));
}

void FigureWindow::Rebuild() {
    Stale = false;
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
    const bool asked = AskedYes >= 0 && HasTwoSolutions(Case);
    TCaseView view;
    view.Conventions = &Snapshot;
    view.Captions = Captions;
    view.Chosen = asked ? AskedYes : Case.Chosen;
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
            for (const std::string& line : ShownDetailLines(SolutionOf(Case, built.Solutions[s])))
                text += QStringLiteral("  ") + QString::fromStdString(line) + QLatin1Char('\n');
        }
        text += QLatin1Char('\n');
    }
    text += QString::fromStdString(built.Steps);
    Details->setPlainText(text);
    Repaint();
}

TScene FigureWindow::CurrentScene(double halfWidth) const {
    TScene scene = BuildScene(Figure, View, Labels, halfWidth);
    if (AskedYes >= 0 && HasTwoSolutions(Case))
        scene.Note =
            "Deux solutions : celle de « Oui » en trait plein, celle de « Non » en tirets.";
    return scene;
}

void FigureWindow::Repaint() {
    if (Stale || !isVisible()) return;
    const qreal ratio = Sphere->devicePixelRatioF();
    const QRectF area(Sphere->rect());
    QImage image = RenderScene(CurrentScene(area.width() / 2 / SphereRadius(area)),
                               Sphere->size() * ratio, Sphere->palette());
    image.setDevicePixelRatio(ratio);
    Sphere->setPixmap(QPixmap::fromImage(image));
}

QImage FigureWindow::Rendered() const {
    return Sphere != nullptr ? Sphere->pixmap().toImage() : QImage();
}

QString FigureWindow::Text() const {
    return Details != nullptr ? Details->toPlainText() : QString();
}

bool FigureWindow::ExportSvg(const QString& file) const {
    QFile out(file);
    const std::string svg = SceneSvg(CurrentScene(SvgWidth / 2 / SvgRadius));
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           out.write(svg.data(), static_cast<qint64>(svg.size())) ==
               static_cast<qint64>(svg.size()) &&
           out.flush();
}

bool FigureWindow::ExportPng(const QString& file) const {
    const QRectF area(0, 0, ExportSide, ExportSide);
    return RenderScene(CurrentScene(area.width() / 2 / SphereRadius(area)),
                       QSize(ExportSide, ExportSide), palette())
        .save(file, "PNG");
}

void FigureWindow::ContextMenu(const QPoint& at) {
    QMenu menu(this);
    QAction* svg = menu.addAction(QStringLiteral("Exporter en SVG…"));
    QAction* png = menu.addAction(QStringLiteral("Exporter en PNG…"));
    menu.addSeparator();
    QAction* reset = menu.addAction(QStringLiteral("Vue initiale"));
    QAction* chosen = menu.exec(at);
    if (chosen == reset) {
        View = Identity;
        Repaint();
        return;
    }
    if (chosen != svg && chosen != png) return;
    const bool asSvg = chosen == svg;
    const QString file = QFileDialog::getSaveFileName(
        this,
        asSvg ? QStringLiteral("Exporter la figure en SVG")
              : QStringLiteral("Exporter la figure en PNG"),
        asSvg ? QStringLiteral("figure.svg") : QStringLiteral("figure.png"),
        asSvg ? QStringLiteral("Images SVG (*.svg)") : QStringLiteral("Images PNG (*.png)"));
    if (file.isEmpty()) return;
    if (!(asSvg ? ExportSvg(file) : ExportPng(file)))
        QMessageBox::critical(this, QStringLiteral("Erreur"),
                              QStringLiteral("Impossible d'écrire le fichier %1").arg(file));
}

bool FigureWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Beside) {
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
        const double radius = SphereRadius(QRectF(Sphere->rect()));
        const double dx = (to.x() - DragFrom.x()) / radius, dy = (to.y() - DragFrom.y()) / radius;
        DragFrom = to;
        const double angle = std::hypot(dx, dy);
        if (angle > 0) {
            View = Product(Rotation({dy / angle, dx / angle, 0}, angle), View);
            Repaint();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        Dragging = false;
        break;
    case QEvent::MouseButtonDblClick:
        View = Identity;
        Repaint();
        break;
    case QEvent::ContextMenu:
        ContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kelmar

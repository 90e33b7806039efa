// The figure window "Figure du triangle": the last computation of the main
// window drawn on a sphere (orthographic projection, turned by dragging,
// reset by a double click), with its derived quantities ("Détails") and
// its worked steps ("Détail du calcul"). It stays beside the main window.
//
// Data path: after each computation the main window calls Follow() with the
// compute command's account (problem/SolvedCase.h); the window keeps it,
// with the problem's conventions and the captions read through the const
// TProblem and TProblemUi it was given; when it is shown it builds the
// figure from that account (figure/CaseFigure.h), its scene for the size of
// the sphere's area (figure/Scene.h), and paints it (ui/FigurePainter.h).
// Nothing is built while it is hidden, and its widgets not before it is
// first shown. Its context menu exports the picture (SVG, PNG, PDF, all the
// same scene at ExportWidth × ExportHeight) and sets the picture's options,
// kept for the next start (ui/FigureSettings.h).
#pragma once

#include "figure/Scene.h"
#include "figure/Vertices.h"
#include "problem/Problem.h"

#include <QWidget>

#include <array>
#include <string>

class QLabel;
class QPlainTextEdit;

namespace kelmar {

class FigureWindow : public QWidget {
    Q_OBJECT

public:
    // beside: the main window, which owns this one and which it follows
    // about the screen.
    FigureWindow(const TProblem& problem, const TProblemUi& ui, QWidget* beside);
    ~FigureWindow() override;

    // Shows the window beside the main window without taking the focus.
    void Open();
    // The main window computed: take its account of the computation.
    void Follow(const TSolvedCase& c);
    // A resolution type was installed, or "RàZ" pressed: the last
    // computation is dropped; the sphere is shown empty.
    void Forget();
    // The main window asks which of two solutions is wanted, with the
    // account so far: both are shown until the answer, the one "Oui" takes
    // (yesSolution, 0 Value, 1 Alt) in full.
    void Preview(const TSolvedCase& c, int yesSolution);
    // The main window asks another question before the computation ends
    // (the orientation of signed angles): the sphere says so, empty, rather
    // than show what an earlier computation left.
    void Asking(const std::string& question);

    // What the sphere shows now, and the text under it (for tests).
    QImage Rendered() const;
    QString Text() const;
    // The scene the sphere paints now, at its size and in its view (for tests).
    figure::TScene ShownScene() const;
    // The figure as the view shows it, written to a file; false if it cannot be.
    bool ExportSvg(const QString& file) const;
    bool ExportPng(const QString& file) const;
    bool ExportPdf(const QString& file) const;
    // The picture's options as the context menu set them.
    const figure::TPictureOptions& PictureOptions() const { return Options; }
    void SetPictureOptions(const figure::TPictureOptions& options);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void Build();
    void Take(const TSolvedCase& c);
    void Rebuild();
    void Repaint();
    void PlaceBeside();
    void ContextMenu(const QPoint& at);
    figure::TScene CurrentScene(double width, double height, bool exported) const;
    void Export(const QString& kind);

    const TProblem& Problem;
    const TProblemUi& Ui;
    QWidget* Beside;

    bool Stale = true;
    // Placed before its first showing, with the main window's frame taken
    // for its own: placed again once the window manager has framed it.
    bool Unframed = false;
    bool Computed = false;
    int AskedYes = -1; // while the two-solution question is asked: the solution of "Oui"
    // The solution "Oui" takes in the question of the computation shown, kept
    // once answered; −1 when it put none.
    int Yes = -1;
    bool Previewed = false; // the question was put during the computation now ending
    std::string Question;   // another question, being asked
    TProblem Snapshot;      // the problem as the last computation left it
    std::array<std::string, ElementCount> Captions;
    TSolvedCase Case; // the last computation's account
    figure::TFigure Figure;
    figure::TFigureLabels Labels;
    figure::TMat3 View = figure::Identity;
    figure::TPictureOptions Options;
    double DragRadius = 1; // the sphere's radius as last painted, for the drag
    QPoint DragFrom;
    bool Dragging = false;

    QLabel* Sphere = nullptr;
    QPlainTextEdit* Details = nullptr;
};

} // namespace kelmar

// Paints a figure's scene (figure/Scene.h) with QPainter: the sphere, the
// sides (the chosen triangle in full, the other dashed, runs behind the
// sphere faint), the possible positions of an undetermined vertex dotted,
// the vertices, the labels, the note and the message. Colours come from the
// palette, so the figure reads in light and dark themes alike.
#pragma once

#include "figure/Scene.h"

#include <QImage>
#include <QPalette>
#include <QRectF>

class QPainter;

namespace kelmar {

// Paints into area, the sphere as large as fits above a line for the note.
void PaintScene(QPainter& painter, const figure::TScene& scene, const QRectF& area,
                const QPalette& palette);

// The scene as an image of the given size, on the palette's window colour.
QImage RenderScene(const figure::TScene& scene, const QSize& size, const QPalette& palette);

// The sphere's centre and radius in area (the drag turns the view by the
// pointer's travel over this radius).
QPointF SphereCentre(const QRectF& area);
double SphereRadius(const QRectF& area);

} // namespace kelmar

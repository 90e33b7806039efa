// Paints a figure's scene (figure/Scene.h) with QPainter, item by item in the
// scene's order, with the scene's colours, strokes and font (DejaVu Sans, its
// texts drawn as outlines at the advances the layout measured): the picture
// the SVG writer writes.
#pragma once

#include "figure/Scene.h"

#include <QImage>

class QPainter;

namespace kelmar {

// How the texts are painted: as their outlines (the same pixels on every
// screen and session), or as text in the font (a PDF whose text can be
// searched and copied).
enum class TTextPainting { Outlines, Text };

// The scene's pixel (x, y) at the painter's (x, y): the caller scales the
// painter for a larger picture.
void PaintScene(QPainter& painter, const figure::TScene& scene,
                TTextPainting how = TTextPainting::Outlines);

// The scene as an image of scale image pixels per scene pixel, transparent
// where the scene paints nothing.
QImage RenderScene(const figure::TScene& scene, double scale = 1);

} // namespace kelmar

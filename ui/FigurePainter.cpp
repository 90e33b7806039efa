#include "ui/FigurePainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kelmar {

using namespace figure;

namespace {

// Room under the sphere for the note, in lines of the label font.
constexpr double NoteLines = 2.2;
// The label font against the radius, as in the SVG: 14 px on 230 px.
constexpr double FontPerRadius = 14.0 / 230.0;

QPointF Pixel(const TPoint& p, const QPointF& centre, double radius) {
    return {centre.x() + radius * p.X, centre.y() - radius * p.Y};
}

QColor Faint(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// The label font's size for an area, before the radius is known: the
// radius is about half the area's smaller side.
double FontFor(const QRectF& area) {
    return std::min(area.width(), area.height()) * FontPerRadius / 2;
}

} // namespace

double SphereRadius(const QRectF& area) {
    const double font = FontFor(area);
    return std::max(1.0,
                    std::min(area.width() - 4 * font, area.height() - (NoteLines + 3) * font) / 2);
}

QPointF SphereCentre(const QRectF& area) {
    return {area.center().x(), area.top() + 1.5 * FontFor(area) + SphereRadius(area)};
}

void PaintScene(QPainter& painter, const TScene& scene, const QRectF& area,
                const QPalette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double radius = SphereRadius(area);
    const QPointF centre = SphereCentre(area);
    QFont font = painter.font();
    font.setPixelSize(std::max(8, static_cast<int>(radius * FontPerRadius)));
    painter.setFont(font);

    const QColor text = palette.color(QPalette::WindowText);
    const QColor side = palette.color(QPalette::Highlight);
    const QColor accent = palette.color(QPalette::Link);

    painter.setClipRect(area);
    painter.setPen(QPen(palette.color(QPalette::Mid), 1.5));
    painter.setBrush(palette.color(QPalette::Base));
    const double sphere = radius * scene.Zoom;
    // Zoomed in, the sphere covers the whole area: its rim is not drawn (an
    // ellipse of a million pixels would be flattened into as many segments).
    const double corner = std::hypot(std::max(centre.x() - area.left(), area.right() - centre.x()),
                                     std::max(centre.y() - area.top(), area.bottom() - centre.y()));
    if (sphere > corner)
        painter.fillRect(area, palette.color(QPalette::Base));
    else
        painter.drawEllipse(centre, sphere, sphere);
    painter.setBrush(Qt::NoBrush);

    for (const TStroke& s : scene.Strokes) {
        QPainterPath path;
        for (std::size_t i = 0; i < s.Points.size(); ++i) {
            const QPointF p = Pixel(s.Points[i], centre, radius);
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        QPen pen;
        pen.setCapStyle(Qt::RoundCap);
        if (s.Kind == TStrokeKind::Locus) {
            pen.setColor(s.Front ? accent : Faint(accent, 90));
            pen.setWidthF(1.5);
            pen.setStyle(Qt::DotLine);
        } else {
            pen.setColor(s.Front ? side : Faint(side, 90));
            pen.setWidthF(s.Front ? 2.5 : 1.0);
            if (s.Solution != scene.Chosen) pen.setStyle(Qt::DashLine);
        }
        painter.setPen(pen);
        painter.drawPath(path);
    }

    painter.setPen(Qt::NoPen);
    for (const TMark& m : scene.Marks) {
        painter.setBrush(m.Position[2] >= 0 ? accent : Faint(accent, 90));
        const double r = m.Solution == scene.Chosen ? 4.5 : 3.5;
        painter.drawEllipse(
            Pixel({scene.Zoom * m.Position[0], scene.Zoom * m.Position[1]}, centre, radius), r, r);
    }

    const QFontMetricsF metrics(font);
    for (const TLabel& l : scene.Labels) {
        painter.setPen(l.Front ? text : Faint(text, 120));
        const QString t = QString::fromStdString(l.Text);
        const QPointF at = Pixel(l.At, centre, radius);
        const double width = metrics.horizontalAdvance(t) + 4;
        // A label near the rim stays whole inside the area.
        const double left = std::clamp(at.x() - width / 2, area.left(),
                                       std::max(area.left(), area.right() - width));
        const QRectF box(left, at.y() - metrics.height() / 2, width, metrics.height());
        painter.drawText(box, Qt::AlignCenter, t);
    }

    painter.setPen(text);
    if (!scene.Note.empty()) {
        const QRectF note(area.left(), centre.y() + radius + metrics.height() * 0.6, area.width(),
                          metrics.height() * NoteLines);
        painter.drawText(note, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         QString::fromStdString(scene.Note));
    }
    if (!scene.Message.empty()) {
        QFont big = font;
        big.setPixelSize(font.pixelSize() * 3 / 2);
        painter.setFont(big);
        painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                         Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(scene.Message));
    }
    painter.restore();
}

QImage RenderScene(const TScene& scene, const QSize& size, const QPalette& palette) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    PaintScene(painter, scene, QRectF(QPointF(0, 0), QSizeF(size)), palette);
    return image;
}

} // namespace kelmar

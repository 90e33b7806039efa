#include "ui/FigurePainter.h"

#include "figure/TextWidths.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace kelmar {

using namespace figure;

namespace {

// The texts' outlines are taken at this size and scaled to the scene's.
constexpr double OutlinePixels = 100;

QColor Colour(const TColour& c) {
    QColor q(c.R, c.G, c.B);
    q.setAlphaF(static_cast<float>(c.Alpha));
    return q;
}

// Each run starts with a moveTo, so runs stay separate subpaths, and under the odd-even rule a run
// lying inside another cuts a hole in it.
QPainterPath PathOf(const std::vector<TPolyline>& runs, bool closed) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const TPolyline& run : runs) {
        for (std::size_t i = 0; i < run.size(); ++i) {
            const QPointF p(run[i].X, run[i].Y);
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        if (closed && !run.empty()) path.closeSubpath();
    }
    return path;
}

void SetPaint(QPainter& painter, const TScene& scene, const TPaint& p) {
    // A zero width has to mean no pen here, because Qt draws a pen of width 0 as a one-pixel line.
    // The test also keeps the dash division below from dividing by zero.
    if (p.Stroke.Alpha > 0 && p.Width > 0) {
        QPen pen(Colour(p.Stroke), p.Width);
        pen.setCapStyle(p.RoundCap ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        if (!p.Dash.empty()) {
            // Qt measures dashes in pen widths.
            QList<qreal> dash;
            // A dash of 6 under a pen 2 wide becomes 3. A zero length is raised to 0.01 first, so
            // that it stays a positive entry.
            for (const double d : p.Dash)
                dash.append(std::max(d, 0.01) / p.Width);
            // Qt wants dash and gap in pairs, so an odd pattern is repeated: 4, 2, 1 becomes 4, 2,
            // 1, 4, 2, 1.
            if (dash.size() % 2 == 1) dash.append(dash);
            pen.setDashPattern(dash);
        }
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    // A valid shading index wins over the fill; a negative or too large one falls through to the
    // plain colour.
    if (p.Shading >= 0 && static_cast<std::size_t>(p.Shading) < scene.Shadings.size()) {
        const TShading& s = scene.Shadings[static_cast<std::size_t>(p.Shading)];
        QRadialGradient g(QPointF(s.Centre.X, s.Centre.Y), s.Radius, QPointF(s.Focus.X, s.Focus.Y));
        for (const auto& [offset, colour] : s.Stops)
            g.setColorAt(offset, Colour(colour));
        painter.setBrush(g);
    } else if (p.Fill.Alpha > 0) {
        painter.setBrush(Colour(p.Fill));
    } else {
        painter.setBrush(Qt::NoBrush);
    }
}

// Without kerning and hinting, shapes and advances taken at one size can be scaled to another in
// proportion.
QFont OutlineFont(bool bold) {
    QFont font(QString::fromUtf8(FontFamily.data(), static_cast<qsizetype>(FontFamily.size())));
    font.setPixelSize(static_cast<int>(OutlinePixels));
    font.setBold(bold);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A run's outline at OutlinePixels and its advance, taken once per text: the
// outlines Qt gives for a font vary in their last bits with the fonts used
// before (its font faces are shared between sizes), and the same scene must
// paint the same pixels every time.
struct TOutline {
    QPainterPath Path;
    double Advance = 0;
};

// The fonts of the outlines, made once.
const QFont& OutlineFontOf(bool bold) {
    static const QFont regular = OutlineFont(false), boldFont = OutlineFont(true);
    return bold ? boldFont : regular;
}

const TOutline& OutlineOf(const std::string& text, bool bold) {
    static std::map<std::pair<std::string, bool>, TOutline> outlines;
    constexpr std::size_t MostKept = 4096; // a bound for a long session
    const auto key = std::make_pair(text, bold);
    if (const auto found = outlines.find(key); found != outlines.end()) return found->second;
    if (outlines.size() >= MostKept) outlines.clear();
    const QFont& font = OutlineFontOf(bold);
    const QString q = QString::fromStdString(text);
    TOutline o;
    o.Path.addText(QPointF(0, 0), font, q);
    o.Advance = QFontMetricsF(font).horizontalAdvance(q);
    return outlines.emplace(key, std::move(o)).first->second;
}

void PaintText(QPainter& painter, const TItem& item, TTextPainting how) {
    QPainterPath path;
    double x = 0;
    for (const TTextRun& run : item.Text) {
        const TOutline& o = OutlineOf(run.Text, run.Bold);
        if (how == TTextPainting::Outlines) path.addPath(o.Path.translated(x, 0));
        x += o.Advance;
    }
    if (x <= 0) return;
    const double size = item.FontPx / OutlinePixels;
    // Squeezed when the font in use sets the text wider than the layout's box.
    const double squeeze = std::min(1.0, item.TextWidth / (x * size));
    painter.save();
    painter.translate(item.TextLeft, item.Baseline);
    painter.scale(size * squeeze, size);
    if (how == TTextPainting::Outlines) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colour(item.Paint.Fill));
        painter.drawPath(path);
    } else {
        // As text, each run at the advance its outline has, so that it
        // stands where the outlines would.
        painter.setPen(Colour(item.Paint.Fill));
        double at = 0;
        for (const TTextRun& run : item.Text) {
            painter.setFont(OutlineFontOf(run.Bold));
            painter.drawText(QPointF(at, 0), QString::fromStdString(run.Text));
            at += OutlineOf(run.Text, run.Bold).Advance;
        }
    }
    painter.restore();
}

} // namespace

void PaintScene(QPainter& painter, const TScene& scene, TTextPainting how) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(QRectF(0, 0, scene.Width, scene.Height), Qt::IntersectClip);
    for (const TItem& item : scene.Items) {
        switch (item.Kind) {
        case TItemKind::Path: {
            const bool clipped = !item.Clip.empty();
            if (clipped) {
                painter.save();
                painter.setClipPath(PathOf(item.Clip, true), Qt::IntersectClip);
            }
            SetPaint(painter, scene, item.Paint);
            painter.drawPath(PathOf(item.Runs, item.Closed));
            if (clipped) painter.restore();
            break;
        }
        case TItemKind::Circle:
            // A sphere magnified far past the picture is painted as its face.
            if (item.Paint.Shading < 0 && item.Paint.Fill.Alpha <= 0 && item.Paint.Width <= 0)
                break;
            SetPaint(painter, scene, item.Paint);
            painter.drawEllipse(QPointF(item.Centre.X, item.Centre.Y), item.Radius, item.Radius);
            break;
        case TItemKind::Rect:
            SetPaint(painter, scene, item.Paint);
            painter.drawRect(QRectF(QPointF(item.Box.Left, item.Box.Top),
                                    QPointF(item.Box.Right, item.Box.Bottom)));
            break;
        case TItemKind::Text:
            PaintText(painter, item, how);
            break;
        }
    }
    painter.restore();
}

// Sizes are rounded to whole pixels: a height of 300.4 at scale 1.5 gives 451. A size that rounds
// to zero gives a null image.
QImage RenderScene(const TScene& scene, double scale) {
    const QSize size(static_cast<int>(std::lround(scene.Width * scale)),
                     static_cast<int>(std::lround(scene.Height * scale)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintScene(painter, scene);
    return image;
}

} // namespace kelmar

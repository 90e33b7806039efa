#include "figure/Svg.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>

namespace kelmar::figure {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";
// The width of a character of the labels' 14-pixel sans-serif, at most about.
constexpr double LabelCharPixels = 8.5;

// Locale-free numbers: pixel positions to hundredths, unit vectors in full.
std::string Fixed(double x) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 2);
    return std::string(buffer, r.ptr);
}

std::string Full(double x) {
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 16);
    return std::string(buffer, r.ptr);
}

std::string PixelX(double x) {
    return Fixed(SvgCentreX + SvgRadius * x);
}
std::string PixelY(double y) {
    return Fixed(SvgCentreY - SvgRadius * y);
}

// The length of the UTF-8 sequence starting at text[i], 0 when it is not one.
std::size_t Utf8Length(const std::string& text, std::size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    unsigned minimum = 0, code = 0;
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0)
        n = 2, minimum = 0x80, code = b & 0x1Fu;
    else if ((b & 0xF0) == 0xE0)
        n = 3, minimum = 0x800, code = b & 0x0Fu;
    else if ((b & 0xF8) == 0xF0)
        n = 4, minimum = 0x10000, code = b & 0x07u;
    else
        return 0;
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        code = (code << 6) | (c & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < minimum || code > 0x10FFFF || surrogate || code == 0xFFFE || code == 0xFFFF)
        return 0;
    return n;
}

const char* Dash(const TScene& scene, int solution) {
    return solution == scene.Chosen ? "" : " stroke-dasharray=\"7 5\"";
}

std::string PathData(const TStroke& s) {
    std::string d;
    for (std::size_t i = 0; i < s.Points.size(); ++i)
        d += (i == 0 ? "M" : " L") + PixelX(s.Points[i].X) + " " + PixelY(s.Points[i].Y);
    return d;
}

bool SameSide(const TStroke& s, const TStroke& t) {
    return s.Kind == t.Kind && s.Solution == t.Solution && s.Element == t.Element;
}

bool SameRuns(const TStroke& s, const TStroke& t) {
    return SameSide(s, t) && s.Front == t.Front;
}

// The strokes as paths, in the scene's order. Each side of each solution is
// one <path class="side">: its front runs as subpaths or, when it lies
// wholly behind the sphere, its back runs drawn faint; the back runs of a
// side that shows in front are one <path class="side-hidden">.
void AddStrokes(std::string& svg, const TScene& scene) {
    const std::vector<TStroke>& all = scene.Strokes;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const TStroke& s = all[i];
        if (s.Kind == TStrokeKind::Locus) {
            svg += "<path class=\"locus\" data-name=\"" +
                   std::string(1, ElementLetters[static_cast<std::size_t>(s.Element + SideCount)]) +
                   "\" d=\"" + PathData(s) + "\"" + (s.Front ? "" : " opacity=\"0.4\"") + "/>\n";
            continue;
        }
        const auto before = all.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::any_of(all.begin(), before, [&](const TStroke& t) { return SameRuns(s, t); }))
            continue; // drawn with the first run of its side
        std::string d = PathData(s);
        for (auto t = before + 1; t != all.end(); ++t)
            if (SameRuns(s, *t)) {
                // Appended in two steps: GCC 12 at -O3 sees a false overlap
                // (-Wrestrict) in " " + PathData(...).
                d += ' ';
                d += PathData(*t);
            }
        const bool shows = std::any_of(all.begin(), all.end(),
                                       [&](const TStroke& t) { return SameSide(s, t) && t.Front; });
        const bool side = s.Front || !shows;
        svg += std::string("<path class=\"") + (side ? "side" : "side-hidden") + "\" data-name=\"" +
               ElementLetters[static_cast<std::size_t>(s.Element)] + "\" data-solution=\"" +
               std::to_string(s.Solution + 1) + "\"" + Dash(scene, s.Solution) +
               (side && !s.Front ? " style=\"stroke-width:1;opacity:0.35\"" : "") + " d=\"" + d +
               "\"/>\n";
    }
}

void AddText(std::string& svg, const char* cls, double x, double y, const std::string& text,
             const char* extra = "") {
    svg += std::string("<text class=\"") + cls + "\" x=\"" + Fixed(x) + "\" y=\"" + Fixed(y) +
           "\"" + extra + ">" + XmlText(text) + "</text>\n";
}

} // namespace

std::string XmlText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::size_t n = Utf8Length(text, i);
        if (n == 0) {
            out += Replacement;
            ++i;
            continue;
        }
        if (n == 1) {
            const auto b = static_cast<unsigned char>(c);
            if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else if (c == '"')
                out += "&quot;";
            else if (b < 0x20 && c != '\t' && c != '\n')
                out += Replacement;
            else if (b == 0x7F)
                out += Replacement;
            else
                out += c;
        } else {
            out.append(text, i, n);
        }
        i += n;
    }
    return out;
}

std::string SceneSvg(const TScene& scene) {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Fixed(SvgWidth) + "\" height=\"" + Fixed(SvgHeight) + "\" viewBox=\"0 0 " +
                      Fixed(SvgWidth) + " " + Fixed(SvgHeight) +
                      "\" font-family=\"sans-serif\" font-size=\"14\">\n"
                      "<title>Figure du triangle sphérique</title>\n"
                      "<style>"
                      ".sphere{fill:#f3f6fa;stroke:#555;stroke-width:1.5}"
                      ".side{fill:none;stroke:#1d5ca8;stroke-width:2.5}"
                      ".side-hidden{fill:none;stroke:#1d5ca8;stroke-width:1;opacity:0.35}"
                      ".locus{fill:none;stroke:#b0411e;stroke-width:1.5;stroke-dasharray:2 4}"
                      ".vertex{fill:#b0411e}"
                      ".label{fill:#222;text-anchor:middle;dominant-baseline:middle}"
                      ".note,.message{fill:#222;text-anchor:middle}"
                      "</style>\n";
    svg += "<circle class=\"sphere\" cx=\"" + Fixed(SvgCentreX) + "\" cy=\"" + Fixed(SvgCentreY) +
           "\" r=\"" + Fixed(SvgRadius * scene.Zoom) + "\"/>\n";
    AddStrokes(svg, scene);
    for (const TMark& m : scene.Marks) {
        svg += "<circle class=\"vertex\" data-name=\"" +
               std::string(1, ElementLetters[static_cast<std::size_t>(m.Vertex + SideCount)]) +
               "\" data-solution=\"" + std::to_string(m.Solution + 1) + "\" data-xyz=\"" +
               Full(m.Position[0]) + " " + Full(m.Position[1]) + " " + Full(m.Position[2]) + "\"" +
               (m.Free ? " data-undetermined=\"1\"" : "") + " cx=\"" +
               PixelX(scene.Zoom * m.Position[0]) + "\" cy=\"" +
               PixelY(scene.Zoom * m.Position[1]) + "\" r=\"" +
               (m.Solution == scene.Chosen ? "4.5" : "3.5") + "\"" +
               (m.Position[2] < 0 ? " opacity=\"0.35\"" : "") + "/>\n";
    }
    for (const TLabel& l : scene.Labels) {
        // A label near the rim stays whole inside the picture.
        const double half = static_cast<double>(CodePoints(l.Text)) * LabelCharPixels / 2 + 4;
        const double x =
            std::clamp(SvgCentreX + SvgRadius * l.At.X, half, std::max(half, SvgWidth - half));
        AddText(svg, "label", x, SvgCentreY - SvgRadius * l.At.Y, l.Text,
                l.Front ? "" : " opacity=\"0.5\"");
    }
    if (!scene.Note.empty()) AddText(svg, "note", SvgCentreX, SvgHeight - 40, scene.Note);
    if (!scene.Message.empty())
        AddText(svg, "message", SvgCentreX, SvgCentreY, scene.Message, " font-size=\"20\"");
    svg += "</svg>\n";
    return svg;
}

} // namespace kelmar::figure

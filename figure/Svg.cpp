/*
 * Writes a scene as SVG text in a single pass over its items. AddItem appends each item's element
 * to the body and sends clip paths to a separate string of definitions, to which SceneSvg adds the
 * gradients before it joins the two under the document's head. Items refer to definitions by id,
 * so the numbering of clips and shadings has to agree on both sides. The order of the items is
 * kept, because SVG paints later elements over earlier ones.
 */
#include "figure/Svg.h"

#include "figure/TextWidths.h"

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace kelmar::figure {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// Locale-free numbers: pixel positions to hundredths.
std::string Fixed(double x) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 2);
    std::string text(buffer, r.ptr);
    // A tiny negative such as −0.003 rounds to "-0.00"; dropping the sign keeps equal positions
    // equal as text.
    return text == "-0.00" ? "0.00" : text;
}

// Four significant digits, for widths, opacities and offsets, where 0.123456 becomes "0.1235" and
// 0.55 stays "0.55" without padding.
std::string Short(double x) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 4);
    return std::string(buffer, r.ptr);
}

std::string Hex(const TColour& c) {
    // Eight bytes hold the '#', six hexadecimal digits and the closing null. Alpha has no place in
    // this form, so callers write it as an opacity attribute.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.R, c.G, c.B);
    return buffer;
}

// Puts value between the quotes as it stands; text that may hold markup has to go through XmlText
// first, as Opening does for the data values.
std::string Attribute(std::string_view name, const std::string& value) {
    return " " + std::string(name) + "=\"" + value + "\"";
}

// The length of the UTF-8 sequence starting at text[i], 0 when it is not one.
std::size_t Utf8Length(const std::string& text, std::size_t i) {
    std::size_t next = i;
    const char32_t code = NextCodePoint(text, next);
    // U+FFFD is both the decoder's sign of failure and a character a text may really contain.
    // Comparing the bytes tells them apart, so a genuine one is kept as a valid sequence of three
    // bytes.
    if (code == 0xFFFD && text.compare(i, Replacement.size(), Replacement) != 0) return 0;
    // These two are well-formed UTF-8 but not allowed in XML 1.0. Since 0 makes XmlText move on by
    // one byte, each of the three bytes of such a character ends up as its own U+FFFD.
    if (code == 0xFFFE || code == 0xFFFF) return 0;
    return next - i;
}

// A shading takes precedence over the flat fill. The "none" must be written out, because SVG fills
// a shape in black when the attribute is absent; a missing stroke needs nothing, as its default is
// none.
std::string PaintAttributes(const TPaint& p) {
    std::string a;
    if (p.Shading >= 0)
        a += Attribute("fill", "url(#shade" + std::to_string(p.Shading) + ")");
    else if (p.Fill.Alpha > 0)
        a += Attribute("fill", Hex(p.Fill)) +
             (p.Fill.Alpha < 1 ? Attribute("fill-opacity", Short(p.Fill.Alpha)) : "");
    else
        a += Attribute("fill", "none");
    if (p.Stroke.Alpha > 0 && p.Width > 0) {
        a += Attribute("stroke", Hex(p.Stroke)) + Attribute("stroke-width", Short(p.Width));
        if (p.Stroke.Alpha < 1) a += Attribute("stroke-opacity", Short(p.Stroke.Alpha));
        if (!p.Dash.empty()) {
            std::string dash;
            for (const double d : p.Dash)
                dash += (dash.empty() ? "" : " ") + Short(d);
            a += Attribute("stroke-dasharray", dash);
        }
        a += p.RoundCap ? Attribute("stroke-linecap", "round") : "";
        a += Attribute("stroke-linejoin", "round");
    }
    return a;
}

// Each run starts with its own M, so several runs share one path without lines joining them. A run
// from (0, 0) to (10, 0) gives "M0.00 0.00 L10.00 0.00", with " Z" added when closed.
std::string PathData(const std::vector<TPolyline>& runs, bool closed) {
    std::string d;
    for (const TPolyline& run : runs) {
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (!d.empty()) d += ' ';
            d += (i == 0 ? "M" : "L") + Fixed(run[i].X) + " " + Fixed(run[i].Y);
        }
        if (closed && !run.empty()) d += " Z";
    }
    return d;
}

// Leaves the tag open, so the caller can add the geometry and paint before closing it.
std::string Opening(const char* element, const TItem& item) {
    std::string s = std::string("<") + element + Attribute("class", item.Class);
    for (const auto& [name, value] : item.Data)
        s += Attribute("data-" + name, XmlText(value));
    return s;
}

void AddItem(std::string& svg, const TItem& item, int& clips, std::string& defs) {
    switch (item.Kind) {
    case TItemKind::Path: {
        std::string clip;
        if (!item.Clip.empty()) {
            // The counter belongs to SceneSvg and is passed by reference, which keeps the ids
            // distinct over the whole document.
            const std::string id = "clip" + std::to_string(clips++);
            defs += "<clipPath id=\"" + id + "\"><path d=\"" + PathData(item.Clip, true) +
                    "\"/></clipPath>\n";
            clip = Attribute("clip-path", "url(#" + id + ")");
        }
        svg += Opening("path", item) + Attribute("d", PathData(item.Runs, item.Closed)) +
               PaintAttributes(item.Paint) + clip + "/>\n";
        break;
    }
    case TItemKind::Circle:
        svg += Opening("circle", item) + Attribute("cx", Fixed(item.Centre.X)) +
               Attribute("cy", Fixed(item.Centre.Y)) + Attribute("r", Fixed(item.Radius)) +
               PaintAttributes(item.Paint) + "/>\n";
        break;
    case TItemKind::Rect:
        svg += Opening("rect", item) + Attribute("x", Fixed(item.Box.Left)) +
               Attribute("y", Fixed(item.Box.Top)) +
               Attribute("width", Fixed(item.Box.Right - item.Box.Left)) +
               Attribute("height", Fixed(item.Box.Bottom - item.Box.Top)) +
               PaintAttributes(item.Paint) + "/>\n";
        break;
    case TItemKind::Text: {
        // textLength with spacingAndGlyphs makes the viewer fit the text to the width the layout
        // reckoned with, even in another font. Because spaces are preserved, the runs follow the
        // tag with no line break or indentation, which would show.
        svg += Opening("text", item) + Attribute("x", Fixed(item.TextLeft)) +
               Attribute("y", Fixed(item.Baseline)) + Attribute("font-size", Short(item.FontPx)) +
               Attribute("textLength", Fixed(item.TextWidth)) +
               Attribute("lengthAdjust", "spacingAndGlyphs") +
               Attribute("fill", Hex(item.Paint.Fill)) +
               (item.Paint.Fill.Alpha < 1 ? Attribute("fill-opacity", Short(item.Paint.Fill.Alpha))
                                          : "") +
               Attribute("xml:space", "preserve") + ">";
        for (const TTextRun& run : item.Text)
            svg += run.Bold ? "<tspan font-weight=\"bold\">" + XmlText(run.Text) + "</tspan>"
                            : XmlText(run.Text);
        svg += "</text>\n";
        break;
    }
    }
}

} // namespace

std::string XmlText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        // Decides for each position whether to replace one byte, escape one ASCII character or
        // copy a longer sequence whole. Moving only one byte after a failure lets the reading
        // resume at the next valid start.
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
            else if ((b < 0x20 && c != '\t' && c != '\n') || b == 0x7F)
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
    std::string body, defs;
    int clips = 0;
    // The items come first because they fill defs with their clip paths, although defs is written
    // ahead of the body in the result.
    for (const TItem& item : scene.Items)
        AddItem(body, item, clips, defs);
    for (std::size_t i = 0; i < scene.Shadings.size(); ++i) {
        const TShading& s = scene.Shadings[i];
        // The index in this id is the one PaintAttributes puts in url(#shade…), so shadings must
        // keep their places in the scene's list.
        defs += "<radialGradient id=\"shade" + std::to_string(i) +
                "\" gradientUnits=\"userSpaceOnUse\"" + Attribute("cx", Fixed(s.Centre.X)) +
                Attribute("cy", Fixed(s.Centre.Y)) + Attribute("r", Fixed(s.Radius)) +
                Attribute("fx", Fixed(s.Focus.X)) + Attribute("fy", Fixed(s.Focus.Y)) + ">";
        for (const auto& [offset, colour] : s.Stops)
            defs += "<stop" + Attribute("offset", Short(offset)) +
                    Attribute("stop-color", Hex(colour)) + "/>";
        defs += "</radialGradient>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\"" +
           Attribute("width", Fixed(scene.Width)) + Attribute("height", Fixed(scene.Height)) +
           Attribute("viewBox", "0 0 " + Fixed(scene.Width) + " " + Fixed(scene.Height)) +
           Attribute("font-family", std::string(FontFamily) + ", Verdana, sans-serif") +
           Attribute("style", "font-kerning:none") + ">\n" +
           "<title>Figure du triangle sphérique</title>\n" +
           (defs.empty() ? "" : "<defs>\n" + defs + "</defs>\n") + body + "</svg>\n";
}

} // namespace kelmar::figure

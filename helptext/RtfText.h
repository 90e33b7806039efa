// Reading the help document Lisezmoi.rtf for Kelmar's own help window: the
// RTF that the document uses, turned into the HTML subset a Qt text browser
// shows. Toolkit-free.
//
// Understood: groups; \par, \line, \tab, \pard; bold \b, italic \i, font
// size \fsN (half-points), font \fN (font 1 is the document's fixed-pitch
// one), centring \qc, left indent \liN and space before/after \sbN \saN
// (twips); escapes \'xx (Windows-1252), \uN with its fallback, \\ \{ \} \~;
// \bullet, \emdash, \endash and the typographic quotes. Groups of the
// header (\fonttbl, \colortbl, \stylesheet, \info) and "\*" destinations are
// skipped; any other control word is ignored with its parameter.
#pragma once

#include <string>
#include <string_view>

namespace kelmar {

// The document as an HTML body: one <p> per paragraph, formatting as <span
// style>; text escaped; UTF-8.
std::string RtfToHtml(std::string_view rtf);

// The document's plain text, one line per paragraph, UTF-8.
std::string RtfToPlainText(std::string_view rtf);

} // namespace kelmar

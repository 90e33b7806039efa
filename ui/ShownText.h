// How much of a text a control is given to show. Texts from the configuration
// file (titles, element names, the questions that name an element) may be of
// any length, while Qt measures and lays out a control's text in a time that
// grows with its length: a question naming a 1 MB element took 15 s to open,
// the selector's list holding a 1 MB title 3 s. No control shows more than a
// few hundred characters of one text, so a longer one is shown cut.
#pragma once

#include <QString>

namespace kelmar {

inline constexpr qsizetype MaxShownLength = 1000;

// text itself up to MaxShownLength characters; beyond, its first ones and an
// ellipsis "…" (a character is never split between its two UTF-16 halves).
QString ShownText(const QString& text);

} // namespace kelmar

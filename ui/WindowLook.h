// The main window's title, size and fonts, shared with the start-up bench's bare
// window (bench/startup/BareWindow.cpp), which must look the same to measure
// what the rules and the configuration add.
#pragma once

#include <QFont>
#include <QString>

namespace kelmar {

inline constexpr const char* MainWindowTitle = "Kelmar R8odo12";

// The window's fixed client size, in pixels at 96 dpi.
inline constexpr int ClientWidth = 369;
inline constexpr int ClientHeight = 249;

inline constexpr int FontPixels = 11;        // 8 points
inline constexpr int HeadingFontPixels = 16; // 12 points

// "MS Sans Serif" where it exists, else a sans-serif of the same width class
// (Arial or Helvetica metrics). The common Linux default, DejaVu Sans, is a
// good deal wider and is only the last resort of the style hint.
inline QFont WindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                      QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(FontPixels);
    return font;
}

// The bold headings over the rows ("Param.", "Valeur").
inline QFont HeadingFont(const QFont& windowFont) {
    QFont heading = windowFont;
    heading.setPixelSize(HeadingFontPixels);
    heading.setBold(true);
    return heading;
}

} // namespace kelmar

// Where the window's message boxes open: at the main window's top-left corner;
// where the figure and help windows open: beside the main window.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kelmar {

// The box's top-left screen position. Its left edge goes to the window's left
// screen coordinate and its top edge to the window's top, each only when that
// coordinate is not negative; along an axis where it is negative, the box is
// centred on the screen (so both negative centre it on the screen).
QPoint BoxPosition(QPoint windowTopLeft, QSize boxSize, const QRect& screen);

// The top-left of a window whose frame is frameSize, beside the main window's
// frame main on the screen's free area: gap to its right, else to its left,
// else as far right as fits; level with its top, raised as far as needed to
// stay above the screen's bottom, never above the screen's top.
QPoint BesidePosition(const QRect& main, QSize frameSize, const QRect& free, int gap);

// The gap between the main window and a window opened beside it.
inline constexpr int BesideGap = 8;

} // namespace kelmar

// Where the window's message boxes open: at the main window's top-left corner.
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

} // namespace kelmar

/*
 * Works out window positions by arithmetic on rectangles alone, touching no window, so the caller
 * supplies the screen's measures and does the moving.
 */
#include "ui/BoxPlacement.h"

#include <algorithm>

namespace kelmar {

QPoint BoxPosition(QPoint windowTopLeft, QSize boxSize, const QRect& screen) {
    const int centredX = screen.x() + (screen.width() - boxSize.width()) / 2;
    const int centredY = screen.y() + (screen.height() - boxSize.height()) / 2;
    return {windowTopLeft.x() >= 0 ? windowTopLeft.x() : centredX,
            windowTopLeft.y() >= 0 ? windowTopLeft.y() : centredY};
}

QPoint BesidePosition(const QRect& main, QSize frameSize, const QRect& free, int gap) {
    QPoint at(main.right() + 1 + gap, main.top());
    // QRect::bottom() is y + height - 1, hence the + 1: in an area 600 high from 0, a frame 400
    // high starts at 200 at the lowest. The outer max keeps the top visible when the frame is
    // taller than the area.
    at.setY(std::max(free.top(), std::min(at.y(), free.bottom() + 1 - frameSize.height())));
    if (at.x() + frameSize.width() > free.right() + 1) {
        const int left = main.left() - gap - frameSize.width();
        at.setX(left >= free.left() ? left
                                    : std::max(free.left(), free.right() + 1 - frameSize.width()));
    }
    return at;
}

} // namespace kelmar

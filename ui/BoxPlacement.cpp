#include "ui/BoxPlacement.h"

namespace kelmar {

QPoint BoxPosition(QPoint windowTopLeft, QSize boxSize, const QRect& screen) {
    const int centredX = screen.x() + (screen.width() - boxSize.width()) / 2;
    const int centredY = screen.y() + (screen.height() - boxSize.height()) / 2;
    return {windowTopLeft.x() >= 0 ? windowTopLeft.x() : centredX,
            windowTopLeft.y() >= 0 ? windowTopLeft.y() : centredY};
}

} // namespace kelmar

/*
 * Bounds the length of displayed text.
 */
#include "ui/ShownText.h"

namespace kelmar {

QString ShownText(const QString& text) {
    if (text.size() <= MaxShownLength) return text;
    qsizetype cut = MaxShownLength;
    // A pair at indexes 999 and 1000 is dropped whole, keeping 999 units.
    if (text[cut - 1].isHighSurrogate()) --cut;
    return text.left(cut) + QChar(0x2026);
}

} // namespace kelmar

#include "ui/MessageBoxes.h"

#include "ui/BoxPlacement.h"
#include "ui/ShownText.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace kelmar {

namespace {

QString DisplayText(QString text) {
    return ShownText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The window manager draws the title in the box's frame, beside the frame's
// icon and buttons; a box no wider than its text cut "Confirmation" to
// "Confi… ation". The box is made wide enough for its title in a bold face of
// its font (title bars are bold), with room for an icon and three buttons.
constexpr int TitleBarAllowance = 140;

void KeepTitleWhole(QMessageBox& box) {
    QFont title = box.font();
    title.setBold(true);
    const int needed = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + TitleBarAllowance;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// Plain text: an element name read from the configuration file may hold '<'
// or '&', which must not be taken for markup.
void SetContents(QMessageBox& box, const QString& caption, const QString& text) {
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(text));
    KeepTitleWhole(box);
}

// How long a shown box waits for the window manager to frame it.
constexpr int FrameWaitMs = 10000;
constexpr int FramePollMs = 10;
// How long a framed box's corner must hold before the box stops watching it.
constexpr int FrameSettleMs = 250;

// Before a box is shown nobody knows the frame the window manager will give
// it, so it opens with its client area at the position asked; once framed,
// its frame is moved there. The frame's size is known before its extents
// settle, and until then Qt reckons the frame's corner from a guess: the box
// watches until its frame has stood at the corner for a while. Without a
// window manager the frame is the box itself and nothing moves. The corner is
// the window's as it stands at each look: a box shown at start, before the
// window manager has placed the main window, follows it to its place.
void PlaceAtWindowCorner(QMessageBox& box, const QWidget* window) {
    if (window == nullptr) return;
    const auto cornerNow = [&box, window] {
        const QScreen* screen = window->screen();
        return BoxPosition(window->frameGeometry().topLeft(), box.sizeHint(),
                           screen != nullptr ? screen->geometry() : QRect());
    };
    box.move(cornerNow());
    auto* poll = new QTimer(&box);
    QObject::connect(
        poll, &QTimer::timeout, &box, [&box, poll, cornerNow, waited = 0, settled = 0]() mutable {
            waited += FramePollMs;
            const QPoint corner = cornerNow();
            const bool framed = box.isVisible() && box.frameGeometry() != box.geometry();
            if (framed && box.frameGeometry().topLeft() != corner) {
                box.move(corner);
                settled = 0;
            } else if (framed) {
                settled += FramePollMs;
            }
            if (settled >= FrameSettleMs || waited >= FrameWaitMs) poll->deleteLater();
        });
    poll->start(FramePollMs);
}

} // namespace

void ShowErrorBox(QWidget* window, const QString& text) {
    QMessageBox box(window);
    box.setIcon(QMessageBox::Critical);
    SetContents(box, QStringLiteral("Erreur"), text);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    PlaceAtWindowCorner(box, window);
    box.exec();
}

bool AskYesNoBox(QWidget* window, const QString& text, const QString& details) {
    QMessageBox box(window);
    box.setIcon(QMessageBox::Question);
    SetContents(box, QStringLiteral("Confirmation"), text);
    if (!details.isEmpty()) {
        box.setInformativeText(DisplayText(details));
        // One line per candidate, never wrapped inside a number.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setWordWrap(false);
    }
    QAbstractButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QAbstractButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    box.setDefaultButton(qobject_cast<QPushButton*>(yes));
    box.setEscapeButton(no);
    // Escape clicks "&Non"; a close request only marks it as the box's answer
    // without a click, and counts as yes.
    bool answeredNo = false;
    QObject::connect(no, &QAbstractButton::clicked, &box, [&answeredNo] { answeredNo = true; });
    PlaceAtWindowCorner(box, window);
    box.exec();
    return !answeredNo;
}

void ShowFaultBox(QWidget* window, const QString& text) {
    QMessageBox box(window);
    box.setIcon(QMessageBox::Critical);
    SetContents(box, QString::fromLatin1(ApplicationTitle), text);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    PlaceAtWindowCorner(box, window);
    box.exec();
}

} // namespace kelmar

/*
 * Turns an RTF file into HTML and shows it in a separate browser window, sized and placed from the
 * owner's geometry before it is first shown.
 */
#include "ui/HelpWindow.h"

#include "helptext/RtfText.h"
#include "ui/BoxPlacement.h"

#include <QFile>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>

namespace kelmar {

QWidget* OpenHelpWindow(QWidget* owner, const QString& file) {
    QFile document(file);
    if (!document.open(QIODevice::ReadOnly)) return nullptr;
    // Reading comes before any widget exists, so the early return leaves nothing to delete.
    const QByteArray rtf = document.readAll();

    auto* browser = new QTextBrowser(owner);
    // Without this flag, a browser with a parent would be embedded inside the owner.
    browser->setWindowFlag(Qt::Window);
    browser->setObjectName(QStringLiteral("Aide"));
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setWindowTitle(QStringLiteral("Kelmar - Aide"));
    // A clicked link would otherwise make the browser load its target in place of the help text.
    browser->setOpenLinks(false);
    browser->document()->setDocumentMargin(12);
    browser->setHtml(
        QString::fromStdString(RtfToHtml({rtf.constData(), static_cast<std::size_t>(rtf.size())})));
    browser->resize(620, 640);
    // Closed as a desktop's document windows are: Escape, or Ctrl+W.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        QObject::connect(new QShortcut(key, browser), &QShortcut::activated, browser,
                         &QWidget::close);
    // Beside the owner, on the screen. Not framed yet, it is taken to have
    // the owner's frame.
    if (owner != nullptr && owner->screen() != nullptr) {
        const QRect main = owner->frameGeometry();
        const QRect free = owner->screen()->availableGeometry();
        // Frame thickness, both sides summed: a 377x280 frame around a 369x249 client area gives
        // 8x31.
        const QSize frame = main.size() - owner->size();
        // With that frame and 600 pixels of free height, 640 becomes 569.
        const QSize inside(std::min(browser->width(), free.width() - frame.width()),
                           std::min(browser->height(), free.height() - frame.height()));
        // The minimum hint wins on a tiny screen, where the subtraction could even go negative.
        browser->resize(inside.expandedTo(browser->minimumSizeHint()));
        browser->move(BesidePosition(main, browser->size() + frame, free, BesideGap));
    }
    browser->show();
    return browser;
}

} // namespace kelmar

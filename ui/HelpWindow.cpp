#include "ui/HelpWindow.h"

#include "helptext/RtfText.h"

#include <QFile>
#include <QTextBrowser>
#include <QTextDocument>

namespace kelmar {

QWidget* OpenHelpWindow(QWidget* owner, const QString& file) {
    QFile document(file);
    if (!document.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray rtf = document.readAll();

    auto* browser = new QTextBrowser(owner);
    browser->setWindowFlag(Qt::Window);
    browser->setObjectName(QStringLiteral("Aide"));
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setWindowTitle(QStringLiteral("Kelmar - Aide"));
    browser->setOpenLinks(false);
    browser->document()->setDocumentMargin(12);
    browser->setHtml(
        QString::fromStdString(RtfToHtml({rtf.constData(), static_cast<std::size_t>(rtf.size())})));
    browser->resize(620, 640);
    browser->show();
    return browser;
}

} // namespace kelmar

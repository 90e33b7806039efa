#include "ui/MessageBoxes.h"

#include "ui/BoxPlacement.h"
#include "ui/ShownText.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace kelmar {

namespace {

QString DisplayText(QString text) {
    return ShownText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Plain text: an element name read from the configuration file may hold '<'
// or '&', which must not be taken for markup.
void SetContents(QMessageBox& box, const QString& caption, const QString& text) {
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(text));
}

void PlaceAtWindowCorner(QMessageBox& box, const QWidget* window) {
    if (window == nullptr) return;
    const QScreen* screen = window->screen();
    box.move(BoxPosition(window->frameGeometry().topLeft(), box.sizeHint(),
                         screen != nullptr ? screen->geometry() : QRect()));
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
    if (!details.isEmpty()) box.setInformativeText(DisplayText(details));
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
    box.exec();
}

} // namespace kelmar

// The baseline for kelmar's start-up: a bare Qt window holding the same
// widgets at the same places, with the same title, size and fonts
// (ui/WindowLook.h) and texts, and no rules, no configuration file, no event
// handlers.
#include "app/FirstPaint.h"
#include "ui/WindowLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Returns the widget under its own type, so a call can go on with setters that QWidget lacks, such
// as setEditable. The position is relative to the parent that the widget was constructed with.
template <typename Widget>
Widget* Place(Widget* widget, int left, int top, int width, int height) {
    widget->setGeometry(left, top, width, height);
    return widget;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);

    // Declared after the application, so it is destroyed before it. The widgets below have the
    // window as parent, which deletes them.
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(kelmar::MainWindowTitle));
    window.setFixedSize(kelmar::ClientWidth, kelmar::ClientHeight);
    const QFont font = kelmar::WindowFont();
    window.setFont(font);

    auto* conf = Place(new QComboBox(&window), 8, 8, 169, 21);
    conf->setEditable(true);
    conf->setInsertPolicy(QComboBox::NoInsert);
    // Removes the completer that an editable combo box gets by default. This has to follow
    // setEditable(true), since only an editable box accepts the call.
    conf->setCompleter(nullptr);
    conf->addItem(QStringLiteral("Triangle sphérique"));
    auto* info = Place(new QPlainTextEdit(&window), 8, 40, 169, 169);
    info->setReadOnly(true);
    info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    info->setPlainText(QStringLiteral("Les minuscules sont les côtés du triangle sphérique\n\n"
                                      "Les majuscules correspondantes sont les angles opposés\n"));
    const QFont heading = kelmar::HeadingFont(font);
    Place(new QLabel(QStringLiteral("Param."), &window), 184, 4, 57, 20)->setFont(heading);
    Place(new QLabel(QStringLiteral("Valeur"), &window), 264, 4, 53, 20)->setFont(heading);
    const char* captions[] = {"a", "b", "c", "A", "B", "C"};
    // The rows are 32 pixels apart: the last field (k = 5) starts at 28 + 160 = 188 and ends at
    // 209, level with the bottom of the text box (40 + 169) and above the buttons at 216.
    for (int k = 0; k < 6; ++k) {
        Place(new QCheckBox(QString::fromLatin1(captions[k]), &window), 192, 30 + 32 * k, 49, 17);
        auto* field = Place(new QLineEdit(&window), 240, 28 + 32 * k, 105, 21);
        field->setReadOnly(true);
        field->setToolTip(QStringLiteral("Format : dd°mm°ss"));
        Place(new QLabel(QStringLiteral("°"), &window), 352, 32 + 32 * k, 5, 13);
    }
    Place(new QPushButton(QStringLiteral("Calculer"), &window), 224, 216, 137, 25);
    Place(new QPushButton(QStringLiteral("RàZ"), &window), 152, 216, 57, 25);
    Place(new QPushButton(QStringLiteral("Config"), &window), 80, 216, 57, 25);
    Place(new QPushButton(QStringLiteral("Aide"), &window), 8, 216, 57, 25);

    window.show();
    // The poll's timer fires only once exec() runs the event loop, so the call can stand before
    // it.
    kelmar::QuitAfterFirstPaintIfAsked(window);
    return QApplication::exec();
}

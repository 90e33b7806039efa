// The entry point: the application title, one window, the event loop.
#include "app/FirstPaint.h"
#include "ui/MessageBoxes.h"
#include "ui/Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The name only: a display name would be appended to every window title.
    QApplication::setApplicationName(QString::fromLatin1(kelmar::ApplicationTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("kelmar"));

    kelmar::TForm1 form1;
    form1.show();
    kelmar::QuitAfterFirstPaintIfAsked(form1);
    return QApplication::exec();
}

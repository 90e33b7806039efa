// The entry point: the application title, one window, the event loop.
#include "app/FirstPaint.h"
#include "ui/FigureSettings.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The name only: a display name would be appended to every window title.
    QApplication::setApplicationName(QString::fromLatin1(kelmar::ApplicationTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("kelmar"));

    kelmar::MainWindow window;
    window.show();
    // The figure window opens again if it was open at the last end.
    if (kelmar::FigureWasOpen()) window.OpenFigure();
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &window,
                     [&window] { kelmar::RememberFigureOpen(window.FigureOpen()); });
    kelmar::QuitAfterFirstPaintIfAsked(window);
    return QApplication::exec();
}

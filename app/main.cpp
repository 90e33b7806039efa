// The entry point: the application title, one window, the event loop. The
// options --help and --version answer without a display; without one, the
// program says so in one line and ends with status 1.
#include "app/FirstPaint.h"
#include "ui/FigureSettings.h"
#include "ui/FrenchQtTexts.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* Usage =
    "Usage : kelmar [--help | --version]\n"
    "Résolution de triangles sphériques : la fenêtre de Kelmar.\n"
    "Les types de résolution sont lus dans Kelmar.cnf, cherché dans le répertoire courant,\n"
    "puis dans $XDG_CONFIG_HOME/kelmar/ (par défaut ~/.config/kelmar/), puis dans l'exemple\n"
    "installé (share/kelmar/). Sans fenêtre, pour les scripts : kelmar-solve --help.\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche la version\n";

constexpr const char* NoDisplay =
    "kelmar : aucun affichage graphique disponible (DISPLAY ou WAYLAND_DISPLAY), la fenêtre ne "
    "peut pas s'ouvrir.\n";

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt ends the program with a fatal message when no platform can start (a
// display that does not answer): the user gets the one French line instead
// of Qt's warnings and an abort. Messages of a start that succeeds are
// written once it has.
QStringList StartMessages;

void WhileStarting(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        StartMessages << message;
        return;
    }
    std::fputs(NoDisplay, stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return EXIT_SUCCESS;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kelmar %s\n", KELMAR_VERSION);
            return EXIT_SUCCESS;
        }
    }
    // Qt's default platform on Linux is X11 or Wayland; a platform chosen in
    // the environment (offscreen, vnc) needs neither.
    if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        std::fputs(NoDisplay, stderr);
        return EXIT_FAILURE;
    }
    const QtMessageHandler previous = qInstallMessageHandler(WhileStarting);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : StartMessages)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    // The name only: a display name would be appended to every window title.
    QApplication::setApplicationName(QString::fromLatin1(kelmar::ApplicationTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("kelmar"));
    kelmar::InstallFrenchQtTexts(application);

    kelmar::MainWindow window;
    window.show();
    // The figure window opens again if it was open when the window last
    // closed (MainWindow::closeEvent).
    if (kelmar::FigureWasOpen()) window.OpenFigure();
    kelmar::QuitAfterFirstPaintIfAsked(window);
    return QApplication::exec();
}

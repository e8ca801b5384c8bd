// Kordevan: program start. Creates the nine screens with their real
// back-ends and runs until the exit screen ends the program.

#include "app/program.h"
#include "toolkit/startup_warm_up.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    kordevan::StartupWarmUp warmUp;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kordevan"));
    // Each window's title is its screen's caption alone (a display name would
    // be appended to it); the desktop knows the game by its menu entry, which
    // gives Wayland's app id and the task bar's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kordevan"));

    warmUp.wait();
    kordevan::Program program;
    if (!program.started())
        return 1;
    program.showTitle();
    return QApplication::exec();
}

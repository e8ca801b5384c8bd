// Kordevan: program start. Creates the nine screens with their real
// back-ends and runs until the exit screen ends the program.

#include "app/program.h"
#include "toolkit/startup_warm_up.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    kordevan::StartupWarmUp warmUp;
    QApplication app(argc, argv);
    warmUp.qtStarted();
    QApplication::setApplicationName(QStringLiteral("kordevan"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kordevan"));

    warmUp.wait();
    kordevan::Program program;
    if (!program.started())
        return 1;
    program.showTitle();
    return QApplication::exec();
}

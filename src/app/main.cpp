// Kordevan: program start. Creates the nine screens with their real
// back-ends and runs until the exit screen ends the program.

#include "app/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    kordevan::Program program(argc, argv);
    if (!program.started())
        return 1;
    program.showTitle();
    return QApplication::exec();
}

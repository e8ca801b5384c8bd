// Kordevan: program start. Creates the nine screens with their real
// back-ends and runs until the exit screen ends the program.

#include "app/malloc_arena.h"
#include "app/program.h"
#include "base/worker_thread.h"
#include "screens/screen_picture.h"
#include "screens/title_screen.h"
#include "toolkit/startup_warm_up.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    kordevan::shareMallocArena();
    kordevan::StartupWarmUp warmUp;
    std::unique_ptr<QApplication> app;
    {
        // Qt starts threads of its own here (the X event reader, the session
        // bus's): made with the exit signals blocked, they leave them to the
        // game's thread.
        const kordevan::ExitSignalsBlocked blocked;
        app = std::make_unique<QApplication>(argc, argv);
    }
    warmUp.qtStarted();
    const kordevan::StartupWarmUpJoin joinWarmUp(warmUp);
    // The title's pictures are decoded while the fonts are read.
    const kordevan::ScreenPicturesAhead titlePictures{kordevan::kTitlePicture, kordevan::kStartPicture};
    QApplication::setApplicationName(QStringLiteral("kordevan"));
    // Each window's title is its screen's caption alone (a display name would
    // be appended to it); the desktop knows the game by its menu entry, which
    // gives Wayland's app id and the task bar's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kordevan"));

    warmUp.fontsReady();
    kordevan::Program program;
    if (!program.started())
        return 1;
    program.showTitle();
    return QApplication::exec();
}

// Starts up like the game does (application, display back-end, restore at
// exit), switches the screen to 800x600 and waits inside a nested event
// loop, as the game waits inside its modal screens. It starts no
// kordevan-display-guard, so only the game's own restore is at work.
//   probe wait   wait until a signal ends it
//   probe busy   like "wait", but first keeps the GUI thread away from its
//                event loop for a second, as a synchronous sound cue does
//   probe exit   end normally right away

#include "toolkit/display_settings.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void sleepWithoutEventLoop(long milliseconds)
{
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {}
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "wait";

    // No watchdog: what is measured here is the game's own restore.
    auto display = kordevan::makeDisplaySettings(std::string());
    kordevan::RestoreSizeAtExit restoreAtExit(*display);

    const int result = display->change(800, 600);
    if (result != kordevan::DISP_CHANGE_SUCCESSFUL) {
        std::printf("change answered %d\n", result);
        return 2;
    }

    QTimer::singleShot(0, [mode] {
        if (std::strcmp(mode, "exit") == 0) {
            QCoreApplication::exit(0);
            return;
        }
        say("ready");
        if (std::strcmp(mode, "busy") == 0)
            sleepWithoutEventLoop(1000);
        QEventLoop modal;
        modal.exec();
        say("modal loop returned");
    });
    return app.exec();
}

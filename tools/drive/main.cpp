// kordevan-drive: runs the game headless and deterministic from a script.
// See the README for the commands and the output.

#include "app/game.h"
#include "screens/title_screen.h"
#include "driver.h"
#include "platform_notices.h"
#include "base/entry_point.h"
#include "base/platform_error.h"
#include "toolkit/display_settings.h"
#include "toolkit/text_label.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <unistd.h>

#ifndef KORDEVAN_DEFAULT_RUN_DIR
#define KORDEVAN_DEFAULT_RUN_DIR "."
#endif

using namespace kordevan;

int main(int argc, char* argv[])
{
    std::string dir = KORDEVAN_DEFAULT_RUN_DIR;
    std::string scriptPath;
    int screenWidth = drive::kDriverScreen.width, screenHeight = drive::kDriverScreen.height;
    bool native = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (arg == "--screen" && i + 1 < argc
                   && std::sscanf(argv[i + 1], "%dx%d", &screenWidth, &screenHeight) == 2 && screenWidth > 0
                   && screenHeight > 0) {
            ++i;
        } else if (arg == "--native") {
            native = true;
        } else if (arg.rfind("--", 0) == 0 || !scriptPath.empty()) {
            std::fprintf(stderr, "usage: kordevan-drive [--dir DIR] [--screen WxH | --native] [SCRIPT]\n");
            return 2;
        } else {
            scriptPath = arg;
        }
    }

    // Standard error carries the game's messages and Qt's real ones only.
    drive::dropPlatformNotices();

    // Qt's offscreen screen is 800x600 unless told otherwise: the battle
    // screen fills the screen, so its 1024x768 layout would be cut off and
    // presses on the right of the board would fall outside the window. The
    // screen is as large as the size the display back-end reports at first,
    // or as --screen says (in device pixels): the screens are drawn to fit
    // it, while everything the driver prints stays in design pixels.
    char configPath[] = "/tmp/kordevan-drive-XXXXXX";
    const int configFd = mkstemp(configPath);
    if (configFd < 0) {
        std::fprintf(stderr, "kordevan-drive: cannot write the screen's settings\n");
        return 2;
    }
    const std::string config = R"({"screens":[{"name":"drive","x":0,"y":0,"width":)" + std::to_string(screenWidth)
                               + R"(,"height":)" + std::to_string(screenHeight) + R"(,"logicalDpi":)"
                               + std::to_string(kDesignDpi) + R"(,"logicalBaseDpi":)" + std::to_string(kDesignDpi)
                               + "}]}";
    const bool written = write(configFd, config.data(), config.size()) == static_cast<ssize_t>(config.size());
    close(configFd);
    // --native: on the display Qt finds (X11 or Wayland), with its real
    // display back-end, so that the game can be watched and photographed.
    if (!native)
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + configPath);
    QApplication app(argc, argv);
    unlink(configPath);
    if (!written) {
        std::fprintf(stderr, "kordevan-drive: cannot write the screen's settings\n");
        return 2;
    }

    std::ifstream file;
    if (!scriptPath.empty()) {
        file.open(scriptPath);
        if (!file) {
            std::fprintf(stderr, "kordevan-drive: cannot read %s\n", scriptPath.c_str());
            return 2;
        }
    }
    // DIR is both the program folder and the working folder.
    const QString absolute = QDir(QString::fromStdString(dir)).absolutePath();
    if (!QDir::setCurrent(absolute)) {
        std::fprintf(stderr, "kordevan-drive: cannot enter %s\n", dir.c_str());
        return 2;
    }

    drive::Driver driver(scriptPath.empty() ? std::cin : file);
    setErrorBox(&driver.messages);
    std::unique_ptr<RestorableDisplay> realDisplay;
    std::unique_ptr<RestoreSizeAtExit> restoreOnExit;
    if (native) {
        realDisplay = makeDisplaySettings();
        restoreOnExit = std::make_unique<RestoreSizeAtExit>(*realDisplay);
        driver.display.forwardTo(realDisplay.get());
    }

    std::string programFolder = absolute.toStdString();
    if (programFolder.empty() || programFolder.back() != '/')
        programFolder += '/';
    std::unique_ptr<Game> game;
    try {
        game = std::make_unique<Game>(GamePorts{driver.sounds, driver.battleMusic, driver.aboutMusic, driver.display,
                                                driver.shell, driver.messages, driver.files, driver, driver.application,
                                                driver.pictures, driver.clock, programFolder});
    } catch (const PlatformError& e) {
        // The program cannot start, as when a tune is missing for the game itself.
        driver.messages.error(e.what());
        return 0;
    }
    driver.setGame(game.get());
    driver.showMain(game->title());
    driver.run();
}

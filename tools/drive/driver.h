#pragma once

#include "recording.h"
#include "base/virtual_clock.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <istream>
#include <string>
#include <vector>

namespace kordevan {
class Game;
class Screen;
}

namespace kordevan::drive {

// Runs a script against the game: reads one command a line, and nests a
// modal screen's commands inside the handler that opened it.
class Driver : public ModalScreens {
public:
    explicit Driver(std::istream& script);

    void setGame(Game* game) { game_ = game; }
    void showModal(ScreenId id) override;

    // Reads and runs commands until the script or the program ends, then
    // ends the process with status 0 (2 for a bad command).
    [[noreturn]] void run();

    RecordingSounds sounds;
    RecordingMusic battleMusic{"TForm2"};
    RecordingMusic aboutMusic{"TForm3"};
    RecordingDisplay display;
    RecordingShell shell;
    RecordingMessages messages;
    RecordingFileDialogs files;
    RecordingApplication application;
    RecordingPictures pictures;
    VirtualClock clock;

    // The title screen is shown as the program's main screen.
    void showMain(Screen& screen);

private:
    bool step(); // false at the end of the script
    void execute(const std::string& line);
    [[noreturn]] void finish(int status);
    [[noreturn]] void fail(const std::string& why);

    Screen& active();
    Screen& screenNamed(const std::string& name);
    struct Target {
        QWidget* window;
        QPoint pos;
    };
    Target target(const std::string& name);
    void pressAt(Target t, Qt::MouseButton button);
    void release(bool inside);
    Qt::MouseButton parseButton(const std::string& word);

    std::string dumpBattle();
    std::string dumpScreen(Screen& screen);

    std::istream& script_;
    Game* game_ = nullptr;
    std::vector<Screen*> shown_;
    int lineNumber_ = 0;

    struct Pressed {
        QPointer<QWidget> window;
        QPoint pos;
        Qt::MouseButton button = Qt::NoButton;
    } pressed_;
};

} // namespace kordevan::drive

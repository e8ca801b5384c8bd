#pragma once

#include "recording.h"
#include "base/virtual_clock.h"
#include "screens/object_names.h"

#include <QPoint>
#include <QString>
#include <QPointer>
#include <QWidget>

#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kordevan {
class Game;
class Screen;
} // namespace kordevan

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
    RecordingMusic battleMusic{object_names::screen(ScreenId::Battle)};
    RecordingMusic aboutMusic{object_names::screen(ScreenId::About)};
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
    using Args = std::vector<std::string>;
    // One command of the script: its word, the arguments it takes (the last
    // one may be text that runs to the end of the line) and its handler.
    struct Command {
        std::string_view word;
        std::string_view usage; // the arguments as an error message shows them
        int minArgs;
        int maxArgs;
        bool lastIsText;
        void (Driver::*run)(const Args&);
    };
    static const Command kCommands[];

    bool step(); // false at the end of the script
    void execute(const std::string& line);
    [[noreturn]] static void finish(int status);
    [[noreturn]] void fail(const std::string& why) const;

    void press(const Args& args);
    void pressAt(const Args& args);
    void release(const Args& args);
    void click(const Args& args);
    void mark(const Args& args);
    void move(const Args& args);
    void menu(const Args& args);
    void select(const Args& args);
    void type(const Args& args);
    void close(const Args& args);
    void wait(const Args& args);
    void advance(const Args& args);
    void answerDisplay(const Args& args);
    void screenSize(const Args& args);
    void answerFile(const Args& args);
    void dump(const Args& args);
    void hover(const Args& args);
    void key(const Args& args);

    Screen& active();
    // A screen by its object name, shown or not; nullptr for a name that is no screen's.
    Screen* screenByName(const std::string& name);
    // A screen by its object name, refused unless it is the active screen.
    Screen& activeScreenNamed(const std::string& name);
    // NAME in the active screen, or SCREEN.NAME: the screen and the name in it.
    std::pair<Screen*, QString> element(const std::string& fullName);
    struct Target {
        QWidget* window;
        QPoint pos;
    };
    // Where a pointer on the element's centre is, in its window.
    Target target(const std::string& fullName);
    // The point of the widget in its window, refused when it lies outside
    // the visible part of the window.
    Target inView(QWidget* widget, QPoint point, const std::string& what);
    void buttonDown(Target t, Qt::MouseButton button);
    void buttonUp(bool inside);
    Qt::MouseButton parseButton(const Args& args, std::size_t index);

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

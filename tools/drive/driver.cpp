/*
 * Plays a script against the game's screens: each line becomes mouse, key or menu input, a setting
 * for the clock, display or file objects, or printed output. run() repeats step(), which reads a
 * line and has execute() look the command up in kCommands and call its handler. showModal() runs
 * step() in a loop of its own, so nested loops share one stream, line counter and list of shown
 * screens, whose last entry is the active one. The process ends through finish(), with status 0 at
 * the script's end or on a quit, and 2 after fail().
 */
#include "driver.h"

#include "app/game.h"
#include "base/entry_point.h"
#include "screens/battle_screen.h"
#include "screens/board_view.h"
#include "screens/hover_card.h"
#include "screens/object_names.h"
#include "screens/screen.h"
#include "state_dump.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace kordevan::drive {

namespace {

// Carriage returns count as blanks, so a script with CRLF line ends reads the same. Text of blanks
// only gives an empty string.
std::string trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Splits off the first word; the rest of the line stays as it is.
std::pair<std::string, std::string> splitWord(const std::string& line)
{
    const auto space = line.find(' ');
    if (space == std::string::npos)
        return {line, {}};
    // Trimming the rest lets several spaces part two words without an empty argument between them.
    // Only a space separates: a tab between words stays inside the word.
    return {line.substr(0, space), trim(line.substr(space + 1))};
}

// The whole text must be a decimal number: "12x" fails because strtoll stops at the x. Empty text
// is refused first, since there strtoll would stop at the terminator and pass it as 0. A failed
// call may still have written to out.
bool parseInt(const std::string& text, long long& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0';
}

// "800x600" gives 800 and 600. Both halves must be numbers, so "800x" and "1x2x3" fail, and then w
// and h keep their values.
bool parseSize(const std::string& text, int& w, int& h)
{
    const auto x = text.find('x');
    long long a = 0, b = 0;
    if (x == std::string::npos || !parseInt(text.substr(0, x), a) || !parseInt(text.substr(x + 1), b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

} // namespace

Driver::Driver(std::istream& script) : script_(script) {}

void Driver::finish(int status)
{
    // _Exit flushes no stdio buffers and runs no destructors or exit handlers, so pending output
    // would be lost without these two calls.
    std::fflush(stdout);
    std::fflush(stderr);
    // Ends from inside any depth of nested screens, like the program does.
    std::_Exit(status);
}

// Does not return, because finish() ends the process. Callers depend on that: they use a pointer
// right after the check that calls fail(). The line reported is the last one read from the script.
void Driver::fail(const std::string& why) const
{
    std::fprintf(stderr, "kordevan-drive: line %d: %s\n", lineNumber_, why.c_str());
    finish(2);
}

void Driver::showMain(Screen& screen)
{
    screen.placeOnScreen();
    screen.show();
    shown_.push_back(&screen);
    QCoreApplication::processEvents();
}

// Returns only once the screen is hidden. Until then the commands that follow in the script are
// read here, while the handler that led here is still waiting.
void Driver::showModal(ScreenId id)
{
    Screen& screen = game_->screen(id);
    const std::string name = screenName(id).toStdString();
    // Set before the screen is shown, so that a close from within activate() also takes it off
    // shown_. The name is captured by value.
    screen.onClosed = [this, &screen, name] {
        std::erase(shown_, &screen);
        printLine("modal " + name + " closed");
    };
    screen.placeOnScreen();
    screen.show();
    shown_.push_back(&screen);
    printLine("modal " + name + " shown");
    QCoreApplication::processEvents();
    runGuarded([&screen] { screen.activate(); });
    while (screen.isVisible()) {
        // The quit test comes first: after a quit requested during activate(), no further line may
        // be read.
        if (application.quitRequested() || !step())
            finish(0);
    }
    // The hook belongs to this one showing; left in place, a later close would print the line
    // again.
    screen.onClosed = nullptr;
}

void Driver::run()
{
    while (step()) {}
    finish(0);
}

// False means the end of the script. Blank lines and lines starting with # are passed over within
// the same call.
bool Driver::step()
{
    std::string line;
    for (;;) {
        if (!std::getline(script_, line))
            return false;
        ++lineNumber_;
        line = trim(line);
        if (!line.empty() && line[0] != '#')
            break;
    }
    execute(line);
    QCoreApplication::processEvents();
    // The end of the program takes effect once the command's handler is done.
    if (application.quitRequested())
        finish(0);
    return true;
}

Screen& Driver::active()
{
    if (shown_.empty())
        fail("no screen is shown");
    return *shown_.back();
}

// Walks the enum by number, so it relies on Title being the first value, Victory the last, and no
// gaps between them. Gives null for an unknown name.
Screen* Driver::screenByName(const std::string& name)
{
    for (int n = static_cast<int>(ScreenId::Title); n <= static_cast<int>(ScreenId::Victory); ++n) {
        const auto id = static_cast<ScreenId>(n);
        if (screenName(id).toStdString() == name)
            return &game_->screen(id);
    }
    return nullptr;
}

Screen& Driver::activeScreenNamed(const std::string& name)
{
    Screen* screen = screenByName(name);
    if (!screen)
        fail("unknown screen " + name);
    // Being shown is not enough: a screen beneath a modal one is refused, as a player could not
    // reach it either.
    if (screen != &active())
        fail("screen " + name + " is not the active screen");
    return *screen;
}

// Only the first dot splits: "a.b.c" means element "b.c" on screen "a". Without a dot the element
// is sought on the active screen.
std::pair<Screen*, QString> Driver::element(const std::string& fullName)
{
    if (const auto dot = fullName.find('.'); dot != std::string::npos)
        return {&activeScreenNamed(fullName.substr(0, dot)), QString::fromStdString(fullName.substr(dot + 1))};
    return {&active(), QString::fromStdString(fullName)};
}

Driver::Target Driver::target(const std::string& fullName)
{
    const auto [screen, name] = element(fullName);
    QWidget* widget = nullptr;
    QPoint point;
    if (!screen->locate(name, widget, point))
        fail("unknown element " + fullName);
    QCoreApplication::processEvents();
    // Whatever lies topmost at the centre takes the pointer, as for a
    // player: the element itself may be hidden or covered.
    return inView(widget, point, fullName);
}

Driver::Target Driver::inView(QWidget* widget, QPoint point, const std::string& what)
{
    // Each enclosing widget shows only what lies inside it (a scrolled
    // board window, for one). A press that the window cannot receive would
    // vanish without a trace.
    QWidget* w = widget;
    for (;;) {
        if (!w->rect().contains(point))
            fail(what + " is not in view");
        // Tested after the bounds, so the window's own edge counts too. The point returned is in
        // window coordinates, which the mouse events sent to the window handle need.
        if (w->isWindow())
            return {w, point};
        // A point (10, 5) in a child placed at (100, 50) becomes (110, 55) in its parent.
        point = w->mapToParent(point);
        w = w->parentWidget();
    }
}

Qt::MouseButton Driver::parseButton(const Args& args, std::size_t index)
{
    if (args.size() <= index || args[index] == "left")
        return Qt::LeftButton;
    if (args[index] == "right")
        return Qt::RightButton;
    fail("unknown button " + args[index]);
}

void Driver::buttonDown(Target t, Qt::MouseButton button)
{
    // Recorded before the press is sent: if its handler opens a modal screen, a release read by
    // that nested loop must find the button down.
    pressed_ = {t.window, t.pos, button};
    QTest::mousePress(t.window->windowHandle(), button, {}, t.pos);
}

void Driver::buttonUp(bool inside)
{
    if (!pressed_.window || pressed_.button == Qt::NoButton)
        fail("release without a pressed button");
    // Far outside any element: the widget that took the press still gets the release.
    const QPoint pos = inside ? pressed_.pos : pressed_.pos + QPoint(4000, 4000);
    const Qt::MouseButton button = pressed_.button;
    QWidget* window = pressed_.window;
    // Cleared before the release is sent. A handler that opens a modal screen may see new presses
    // in the nested loop, and clearing afterwards would wipe them.
    pressed_ = {};
    QTest::mouseRelease(window->windowHandle(), button, {}, pos);
}

// The two numbers bound the argument count. execute() enforces them, so a handler may use args[0]
// unchecked where the minimum is 1. The flag lets the last allowed argument take the rest of the
// line, spaces included.
const Driver::Command Driver::kCommands[] = {
    {"press", "NAME [left|right]", 1, 2, false, &Driver::press},
    {"pressat", "X Y [left|right]", 2, 3, false, &Driver::pressAt},
    {"release", "[inside|outside]", 0, 1, false, &Driver::release},
    {"click", "NAME", 1, 1, false, &Driver::click},
    {"mark", "TEXT", 0, 1, true, &Driver::mark},
    {"move", "NAME", 1, 1, false, &Driver::move},
    {"menu", "CAPTION", 1, 1, true, &Driver::menu},
    {"select", "NAME", 1, 1, false, &Driver::select},
    {"type", "NAME TEXT", 1, 2, true, &Driver::type},
    {"close", "", 0, 0, false, &Driver::close},
    {"wait", "MS", 1, 1, false, &Driver::wait},
    {"advance", "MS", 1, 1, false, &Driver::advance},
    {"answer-display", "CODE", 1, 1, false, &Driver::answerDisplay},
    {"screen-size", "WxH", 1, 1, false, &Driver::screenSize},
    {"answer-file", "PATH|cancel", 1, 1, true, &Driver::answerFile},
    {"dump", "[SCREEN|feedback]", 0, 1, false, &Driver::dump},
    {"hover", "NAME", 1, 1, false, &Driver::hover},
    {"key", "KEY", 1, 1, false, &Driver::key},
};

void Driver::execute(const std::string& line)
{
    auto [word, rest] = splitWord(line);
    const auto* const command = std::ranges::find(kCommands, std::string_view(word), &Command::word);
    if (command == std::end(kCommands))
        fail("unknown command " + word);

    Args args;
    while (!rest.empty()) {
        // For "type NAME two words" the limit is 2, so after NAME the rest goes in whole as "two
        // words". Without the flag every word is split off and counted, and "click A B" ends in
        // the usage message.
        if (command->lastIsText && static_cast<int>(args.size()) == command->maxArgs - 1) {
            args.push_back(rest);
            break;
        }
        auto [arg, tail] = splitWord(rest);
        args.push_back(arg);
        rest = tail;
    }
    const int count = static_cast<int>(args.size());
    if (count < command->minArgs || count > command->maxArgs)
        fail("usage: " + word + (command->usage.empty() ? "" : " ") + std::string(command->usage));
    (this->*command->run)(args);
}

void Driver::press(const Args& args)
{
    const Qt::MouseButton button = parseButton(args, 1);
    buttonDown(target(args[0]), button);
}

void Driver::pressAt(const Args& args)
{
    long long x = 0, y = 0;
    if (!parseInt(args[0], x) || !parseInt(args[1], y))
        fail("pressat needs X and Y");
    const Qt::MouseButton button = parseButton(args, 2);
    // The cast holds because activeScreenNamed() ends the program unless the battle screen is the
    // active one.
    auto& battle = static_cast<BattleScreen&>(activeScreenNamed(object_names::screen(ScreenId::Battle)));
    const QPoint point(static_cast<int>(x), static_cast<int>(y));
    // Revealing may scroll the board, so it and its events come before widgetPoint() maps the
    // position.
    battle.revealBoardPoint(point);
    QCoreApplication::processEvents();
    BoardView& board = battle.boardView();
    buttonDown(inView(&board, board.widgetPoint(point), "board position " + args[0] + " " + args[1]), button);
}

void Driver::release(const Args& args)
{
    if (!args.empty() && args[0] != "inside" && args[0] != "outside")
        fail("release takes inside or outside");
    buttonUp(args.empty() || args[0] == "inside");
}

void Driver::click(const Args& args)
{
    move(args);
    // The target is worked out again, since the move just made may have changed what is shown.
    buttonDown(target(args[0]), Qt::LeftButton);
    buttonUp(true);
}

// A command like the others, reached through kCommands' member pointers, so not static.
void Driver::mark(const Args& args) // NOLINT(readability-convert-member-functions-to-static)
{
    printLine(args.empty() ? "mark" : "mark " + args[0]);
}

void Driver::move(const Args& args)
{
    const Target t = target(args[0]);
    QTest::mouseMove(t.window->windowHandle(), t.pos);
}

// Looks only at the direct entries of the bar's menus, not at submenus, and takes the first match.
// The caption must equal the action's raw text, including any & that marks a mnemonic.
void Driver::menu(const Args& args)
{
    auto* bar = active().findChild<QMenuBar*>();
    QAction* found = nullptr;
    if (bar)
        for (QAction* top : bar->actions())
            if (QMenu* menu = top->menu())
                for (QAction* item : menu->actions())
                    if (!found && item->text().toStdString() == args[0])
                        found = item;
    if (!found)
        fail("unknown menu item " + args[0]);
    found->trigger();
}

void Driver::select(const Args& args)
{
    const auto [screen, name] = element(args[0]);
    // Only checks that the name belongs to a radio button; the choice itself goes through an
    // ordinary click, so a button out of view fails.
    if (!screen->findChild<QRadioButton*>(name))
        fail("unknown radio button " + args[0]);
    click(args);
}

void Driver::type(const Args& args)
{
    const auto [screen, name] = element(args[0]);
    auto* edit = screen->findChild<QLineEdit*>(name);
    if (!edit)
        fail("unknown edit box " + args[0]);
    // Replaces the whole content without key events; with no text given, the box is emptied.
    edit->setText(QString::fromStdString(args.size() > 1 ? args[1] : std::string()));
}

void Driver::close(const Args&)
{
    Screen& screen = active();
    if (screen.id() == ScreenId::Title) {
        // Closing the main screen ends the program.
        application.requestQuit();
        finish(0);
    }
    // For a modal screen this runs the hook from showModal(), whose loop ends once the screen is
    // hidden.
    screen.close();
}

void Driver::wait(const Args& args)
{
    // Real time for the platform: on a real display, frames reach the screen.
    long long ms = 0;
    if (!parseInt(args[0], ms) || ms < 0)
        fail("wait needs a number of milliseconds");
    // qWait keeps handling events meanwhile, where a plain sleep would freeze the screens.
    QTest::qWait(static_cast<int>(ms));
}

void Driver::advance(const Args& args)
{
    long long ms = 0;
    if (!parseInt(args[0], ms) || ms < 0)
        fail("advance needs a number of milliseconds");
    // Moves the program's clock without real waiting; negative values were refused above, so it
    // cannot run backwards.
    clock.advance(ms);
}

void Driver::answerDisplay(const Args& args)
{
    long long code = 0;
    if (!parseInt(args[0], code))
        fail("answer-display needs a code");
    display.answerNext(static_cast<int>(code));
}

void Driver::screenSize(const Args& args)
{
    int w = 0, h = 0;
    if (!parseSize(args[0], w, h))
        fail("screen-size needs WxH");
    display.setSize({w, h});
}

void Driver::answerFile(const Args& args)
{
    // The exact word cancel stands for no file; a file of that name has to be given with a path,
    // as "./cancel".
    files.answerNext(args[0] == "cancel" ? std::nullopt : std::optional<std::string>(args[0]));
}

void Driver::hover(const Args& args)
{
    // `move NAME`, arriving from the next pixel: Qt drops a movement to the
    // point the pointer is already on (after a click there, say), and a
    // player's hand that comes to rest always moves.
    const Target t = target(args[0]);
    QTest::mouseMove(t.window->windowHandle(), t.pos + QPoint(1, 0));
    QTest::mouseMove(t.window->windowHandle(), t.pos);
    // The card's delay passes on the program's clock, so the script need not wait for it.
    clock.advance(HoverCard::kDelayMs);
}

void Driver::key(const Args& args)
{
    struct KeyName {
        std::string_view name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Names are matched with their case. Backtab carries Shift because a keyboard produces it as
    // Shift+Tab.
    static constexpr KeyName kKeys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier}, {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Escape", Qt::Key_Escape, Qt::NoModifier}, {"F1", Qt::Key_F1, Qt::NoModifier},
        {"Tab", Qt::Key_Tab, Qt::NoModifier},       {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier},
    };
    const auto* const found = std::ranges::find(kKeys, std::string_view(args[0]), &KeyName::name);
    if (found == std::end(kKeys))
        fail("unknown key " + args[0]);
    // To the active screen's window, which hands it to its focus widget as for a player.
    QWindow* window = active().windowHandle();
    if (!window)
        fail("the active screen has no window");
    QTest::keyClick(window, found->key, found->modifiers);
}

void Driver::dump(const Args& args)
{
    // Tested before the screen lookup, which would reject the word as an unknown screen.
    if (!args.empty() && args[0] == "feedback") {
        printLine("feedback " + feedbackJson(game_->battle().feedback()));
        return;
    }
    // A named screen need not be the active one here. Without a name the battle is dumped,
    // together with the list of shown screens.
    Screen* screen = args.empty() ? nullptr : screenByName(args[0]);
    if (!args.empty() && !screen)
        fail("unknown screen " + args[0]);
    try {
        printLine("state " + (screen ? screenJson(*screen) : battleJson(*game_, shown_)));
    } catch (const DumpError& e) {
        fail(e.what());
    }
}

} // namespace kordevan::drive

#include "driver.h"

#include "app/game.h"
#include "screens/battle_screen.h"
#include "battle/geometry.h"
#include "json_writer.h"
#include "screens/gauge.h"
#include "screens/screen.h"
#include "screens/board_view.h"
#include "base/entry_point.h"
#include "toolkit/picture_box.h"
#include "toolkit/text_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace kordevan::drive {

namespace {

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
    return {line.substr(0, space), trim(line.substr(space + 1))};
}

bool parseInt(const std::string& text, long long& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0';
}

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
    std::fflush(stdout);
    std::fflush(stderr);
    // Ends from inside any depth of nested screens, like the program does.
    std::_Exit(status);
}

void Driver::fail(const std::string& why)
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

void Driver::showModal(ScreenId id)
{
    Screen& screen = game_->screen(id);
    const std::string name = screenName(id).toStdString();
    screen.onClosed = [this, &screen, name] {
        std::erase(shown_, &screen);
        printLine("modal " + name + " closed");
    };
    screen.placeOnScreen();
    screen.show();
    shown_.push_back(&screen);
    printLine("modal " + name + " shown");
    QCoreApplication::processEvents();
    runGuarded([&screen] { screen.FormActivate(); });
    while (screen.isVisible()) {
        if (application.quitRequested() || !step())
            finish(0);
    }
    screen.onClosed = nullptr;
}

void Driver::run()
{
    while (step()) {
    }
    finish(0);
}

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

Screen& Driver::screenNamed(const std::string& name)
{
    Screen& top = active();
    if (screenName(top.id()).toStdString() != name)
        fail("screen " + name + " is not the active screen");
    return top;
}

Driver::Target Driver::target(const std::string& fullName)
{
    std::string name = fullName;
    Screen* screen = &active();
    if (const auto dot = fullName.find('.'); dot != std::string::npos) {
        screen = &screenNamed(fullName.substr(0, dot));
        name = fullName.substr(dot + 1);
    }
    QWidget* widget = nullptr;
    QPoint point;
    if (!screen->locate(QString::fromStdString(name), widget, point))
        fail("unknown element " + fullName);
    QCoreApplication::processEvents();
    QWidget* window = widget->window();
    const QPoint pos = widget->mapTo(window, point);
    // A press that the window cannot receive would vanish without a trace.
    if (!window->rect().contains(pos) || !widget->visibleRegion().contains(point))
        fail(fullName + " is not in view");
    return {window, pos};
}

Qt::MouseButton Driver::parseButton(const std::string& word)
{
    if (word.empty() || word == "left")
        return Qt::LeftButton;
    if (word == "right")
        return Qt::RightButton;
    fail("unknown button " + word);
}

void Driver::pressAt(Target t, Qt::MouseButton button)
{
    pressed_ = {t.window, t.pos, button};
    QTest::mousePress(t.window->windowHandle(), button, {}, t.pos);
}

void Driver::release(bool inside)
{
    if (!pressed_.window || pressed_.button == Qt::NoButton)
        fail("release without a pressed button");
    // Far outside any element: the widget that took the press still gets the release.
    const QPoint pos = inside ? pressed_.pos : pressed_.pos + QPoint(4000, 4000);
    const Qt::MouseButton button = pressed_.button;
    QWidget* window = pressed_.window;
    pressed_ = {};
    QTest::mouseRelease(window->windowHandle(), button, {}, pos);
}

void Driver::execute(const std::string& line)
{
    const auto [command, rest] = splitWord(line);
    if (command == "press") {
        const auto [name, button] = splitWord(rest);
        if (name.empty())
            fail("press needs an element");
        const Qt::MouseButton b = parseButton(button);
        pressAt(target(name), b);
    } else if (command == "pressat") {
        std::istringstream in(rest);
        long long x = 0, y = 0;
        std::string button;
        if (!(in >> x >> y))
            fail("pressat needs X and Y");
        in >> button;
        const Qt::MouseButton b = parseButton(button);
        auto& battle = static_cast<BattleScreen&>(screenNamed("TForm2"));
        const QPoint point(static_cast<int>(x), static_cast<int>(y));
        battle.revealBoardPoint(point);
        QCoreApplication::processEvents();
        BoardView* board = &battle.boardView();
        QWidget* window = board->window();
        pressAt({window, board->mapTo(window, board->widgetPoint(point))}, b);
    } else if (command == "release") {
        if (rest != "" && rest != "inside" && rest != "outside")
            fail("release takes inside or outside");
        release(rest != "outside");
    } else if (command == "click") {
        if (rest.empty())
            fail("click needs an element");
        pressAt(target(rest), Qt::LeftButton);
        release(true);
    } else if (command == "move") {
        const Target t = target(rest);
        QTest::mouseMove(t.window->windowHandle(), t.pos);
    } else if (command == "menu") {
        auto* bar = active().findChild<QMenuBar*>();
        QAction* found = nullptr;
        if (bar)
            for (QAction* top : bar->actions())
                if (QMenu* menu = top->menu())
                    for (QAction* item : menu->actions())
                        if (!found && item->text().toStdString() == rest)
                            found = item;
        if (!found)
            fail("unknown menu item " + rest);
        found->trigger();
    } else if (command == "select") {
        const Target t = target(rest);
        QTest::mouseClick(t.window->windowHandle(), Qt::LeftButton, {}, t.pos);
    } else if (command == "type") {
        const auto [name, text] = splitWord(rest);
        auto* edit = active().findChild<QLineEdit*>(QString::fromStdString(name));
        if (!edit)
            fail("unknown edit box " + name);
        edit->setText(QString::fromStdString(text));
    } else if (command == "close") {
        Screen& screen = active();
        if (screen.id() == ScreenId::TForm1) {
            // Closing the main screen ends the program.
            application.requestQuit();
            finish(0);
        }
        screen.close();
    } else if (command == "wait") {
        // Real time for the platform: on a real display, frames reach the screen.
        long long ms = 0;
        if (!parseInt(rest, ms) || ms < 0)
            fail("wait needs a number of milliseconds");
        QTest::qWait(static_cast<int>(ms));
    } else if (command == "advance") {
        long long ms = 0;
        if (!parseInt(rest, ms) || ms < 0)
            fail("advance needs a number of milliseconds");
        clock.advance(ms);
    } else if (command == "answer-display") {
        long long code = 0;
        if (!parseInt(rest, code))
            fail("answer-display needs a code");
        display.answerNext(static_cast<int>(code));
    } else if (command == "screen-size") {
        int w = 0, h = 0;
        if (!parseSize(rest, w, h))
            fail("screen-size needs WxH");
        display.setSize({w, h});
    } else if (command == "answer-file") {
        if (rest.empty())
            fail("answer-file needs a path or cancel");
        files.answerNext(rest == "cancel" ? std::nullopt : std::optional<std::string>(rest));
    } else if (command == "dump") {
        if (rest.empty()) {
            printLine("state " + dumpBattle());
        } else {
            printLine("state " + dumpScreen(screenNamed(rest)));
        }
    } else {
        fail("unknown command " + command);
    }
}

std::string Driver::dumpBattle()
{
    auto& battleScreen = game_->battle();
    Battle& battle = battleScreen.battle();
    const BattleState& s = battle.state();
    const Settings& settings = game_->settings();
    JsonWriter j;
    auto flags = [&j](const auto& array) {
        j.beginArray();
        for (auto f : array)
            j.value(static_cast<long long>(f));
        j.endArray();
    };
    auto field = [&j](const char* name, long long v) { j.key(name).value(v); };

    j.beginObject().key("screens").beginArray();
    for (Screen* screen : shown_)
        j.value(screenName(screen->id()).toStdString());
    j.endArray();

    auto sides = [&](const char* name, const auto& unionFlags, const auto& orderFlags) {
        j.key(name).beginObject().key("Union");
        flags(unionFlags);
        j.key("Order");
        flags(orderFlags);
        j.endObject();
    };

    j.key("battle").beginObject();
    sides("mayMove", s.mayMoveUnion, s.mayMoveOrder);
    field("unionTurn", s.unionTurn);
    sides("mayAttack", s.mayAttackUnion, s.mayAttackOrder);
    field("longMove", s.longMove);
    field("orderDefeated", s.orderDefeated);
    field("unionDefeated", s.unionDefeated);
    field("winner", s.winner);
    j.key("strength");
    flags(s.strength);
    field("unionTargetLeft", s.unionTargetLeft);
    field("unionTargetTop", s.unionTargetTop);
    field("selectedOrderLeft", s.selectedOrderLeft);
    field("selectedOrderTop", s.selectedOrderTop);
    field("orderTargetLeft", s.orderTargetLeft);
    field("orderTargetTop", s.orderTargetTop);
    field("selectedUnionLeft", s.selectedUnionLeft);
    field("selectedUnionTop", s.selectedUnionTop);
    field("clockMinutes", s.clockMinutes);
    field("clockSeconds", s.clockSeconds);
    field("selectedUnionAttack", s.selectedUnionAttack);
    field("selectedOrderAttack", s.selectedOrderAttack);
    field("selectedUnionStrength", s.selectedUnionStrength);
    field("selectedOrderStrength", s.selectedOrderStrength);
    field("pitHitTop", s.pitHitTop);
    field("pitHitLeft", s.pitHitLeft);
    field("pitRoll", s.pitRoll);
    j.endObject();

    j.key("settings").beginObject();
    field("turnMode", settings.turnMode);
    field("turnLength", settings.turnLength);
    field("displayMode", settings.displayMode);
    field("savedScreenWidth", settings.savedScreenWidth);
    field("savedScreenHeight", settings.savedScreenHeight);
    j.key("savedMusicFile").value(settings.savedMusicFile);
    j.key("appDir").value(settings.appDir);
    j.endObject();

    j.key("sprites").beginObject();
    for (int image = kFirstBoardSprite; image <= kLastBoardSprite; ++image) {
        const Sprite& sprite = battle.board().sprite(image);
        j.key("Image" + std::to_string(image)).beginArray().value(sprite.left).value(sprite.top).value(sprite.visible ? 1 : 0).endArray();
    }
    j.endObject();

    j.key("timers").beginObject();
    for (const auto& [name, timer] : battleScreen.timers())
        field(name.c_str(), timer->enabled() ? 1 : 0);
    j.endObject();
    j.endObject();
    return j.str();
}

std::string Driver::dumpScreen(Screen& screen)
{
    static const QRegularExpression named(QStringLiteral("^(Image|Label|RadioButton|Edit|BitBtn|Button|Gauge|CheckBox|ListBox|Memo)\\d+$"));
    JsonWriter j;
    j.beginObject().key("screen").value(screenName(screen.id()).toStdString()).key("elements").beginObject();
    auto label = [&j](const std::string& name, const std::string& caption, int left, int top, int points, const QString& color,
                      const QString& background, bool visible) {
        j.key(name).beginObject().key("caption").value(caption).key("left").value(left).key("top").value(top);
        j.key("fontSize").value(points).key("color").value(color.toStdString());
        j.key("background").value(background.toStdString()).key("visible").value(visible ? 1 : 0).endObject();
    };
    auto picture = [&j](const std::string& name, int left, int top, bool visible, const std::string& path) {
        j.key(name).beginObject().key("left").value(left).key("top").value(top).key("visible").value(visible ? 1 : 0);
        j.key("picture").value(path).endObject();
    };

    for (QWidget* w : screen.findChildren<QWidget*>()) {
        if (!named.match(w->objectName()).hasMatch())
            continue;
        const std::string name = w->objectName().toStdString();
        const bool visible = !w->isHidden();
        if (auto* l = dynamic_cast<ScreenLabel*>(w)) {
            label(name, l->caption(), l->left(), l->top(), l->fontPointSize(), l->colorName(), l->backgroundName(), visible);
        } else if (auto* p = dynamic_cast<PictureBox*>(w)) {
            picture(name, p->left(), p->top(), visible, p->picturePath());
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            j.key(name).beginObject().key("caption").value(r->text().toStdString()).key("checked").value(r->isChecked() ? 1 : 0).endObject();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            j.key(name).beginObject().key("text").value(e->text().toStdString()).endObject();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            j.key(name).beginObject().key("caption").value(b->text().toStdString()).key("visible").value(visible ? 1 : 0);
            j.key("enabled").value(b->isEnabled() ? 1 : 0).endObject();
        } else if (auto* g = dynamic_cast<Gauge*>(w)) {
            j.key(name).beginObject().key("progress").value(g->progress()).endObject();
        }
    }

    if (screen.id() == ScreenId::TForm2) {
        auto& battleScreen = static_cast<BattleScreen&>(screen);
        const Board& board = battleScreen.battle().board();
        picture("Image1", kBoardPictureLeft, kBoardPictureTop, true, "");
        for (int image = kFirstBoardSprite; image <= kLastBoardSprite; ++image) {
            const Sprite& s = board.sprite(image);
            picture("Image" + std::to_string(image), s.left, s.top, s.visible, s.picture);
        }
        for (int number : kLabelRefreshOrder) {
            const TextLabel& l = board.label(number);
            label("Label" + std::to_string(number), l.caption, l.left, l.top, BoardView::labelFont().pointSize(),
                  BoardView::labelColor().name(), QStringLiteral("transparent"), l.visible);
        }
    }

    for (const auto& [name, timer] : screen.timers())
        j.key(name).beginObject().key("interval").value(timer->interval()).key("enabled").value(timer->enabled() ? 1 : 0).endObject();
    for (const auto& [name, player] : screen.musicPlayers())
        j.key(name).beginObject().key("fileName").value(player->fileName()).endObject();
    j.endObject().endObject();
    return j.str();
}

} // namespace kordevan::drive

/*
 * Builds three JSON texts: the battle's state with its settings, the feedback on show, and the
 * elements of one screen. State and settings are written from constant tables of member pointers,
 * which putRecord() walks, picking a putField() overload by the type of each entry. Screens are
 * written by walking their widgets, with the board's sprites and labels added from the board, as
 * they are no widgets. JsonWriter keeps keys in the order written, so the order of table entries
 * and calls is the order of the output. A pointer shape without a name ends a dump with DumpError,
 * and the partly built text is dropped.
 */
#include "state_dump.h"

#include "app/game.h"
#include "base/timer.h"
#include "battle/battle.h"
#include "battle/geometry.h"
#include "json_writer.h"
#include "screens/battle_screen.h"
#include "screens/board_view.h"
#include "screens/feedback_snapshot.h"
#include "screens/gauge.h"
#include "screens/object_names.h"
#include "screens/screen.h"
#include "toolkit/picture_box.h"
#include "toolkit/text_label.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include <iterator>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace kordevan::drive {

namespace {

// One field of a record as one JSON value: a number (flags, counts, modes),
// a string, or an array of either.
template <class T>
void putValue(JsonWriter& j, const T& v)
{
    // A bool or an enum goes out as its number, so true becomes 1.
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        j.value(static_cast<long long>(v));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        // A string could also be walked by the loop below, which would write it as an array of
        // character codes, so text has to be caught first.
        j.value(std::string_view(v));
    } else {
        j.beginArray();
        for (const auto& item : v)
            putValue(j, item);
        j.endArray();
    }
}

// "key": the member's value.
template <class Owner, class T>
struct Field {
    const char* key;
    T Owner::*member;
};
// The guides clang before 17 needs, as it deduces no aggregate's arguments without them.
template <class Owner, class T>
Field(const char*, T Owner::*) -> Field<Owner, T>;

// A member of one side's state. Flags come out as many as the side has units.
template <class T>
void putSideValue(JsonWriter& j, const SideState& side, T SideState::*member, Side which)
{
    // A bool or an integer is written as it is. Any other member is taken as one entry per unit
    // and indexed by slot, so it must hold at least rulesOf(which).units entries: for 3 units,
    // slots 0 to 2 go out and entries after them are left out.
    const T& v = side.*member;
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T>) {
        putValue(j, v);
    } else {
        j.beginArray();
        for (int slot = 0; slot < rulesOf(which).units; ++slot)
            putValue(j, v[static_cast<std::size_t>(slot)]);
        j.endArray();
    }
}

// "key": {"Union": the member of the Union's state, "Order": the Order's}.
template <class T>
struct BothSides {
    const char* key;
    T SideState::*member;
};
template <class T>
BothSides(const char*, T SideState::*) -> BothSides<T>;

// "key": the member of one side's state.
template <class T>
struct OneSide {
    const char* key;
    // The key is free text and does not choose the side, so the two have to be kept in step by
    // hand: "orderDefeated" goes with Side::Order.
    Side side;
    T SideState::*member;
};
template <class T>
OneSide(const char*, Side, T SideState::*) -> OneSide<T>;

// This overload serves a record of any type, here both BattleState and Settings. The two overloads
// below accept only BattleState, so their entries cannot be put in the settings table.
template <class Owner, class T>
void putField(JsonWriter& j, const Owner& owner, const Field<Owner, T>& field)
{
    j.key(field.key);
    // An array member is written in full here; only putSideValue() cuts one to the number of
    // units.
    putValue(j, owner.*field.member);
}

template <class T>
void putField(JsonWriter& j, const BattleState& state, const BothSides<T>& field)
{
    j.key(field.key).beginObject();
    // The side picks both the state to read and the number of units to write, so the two arrays
    // under one key may differ in length.
    for (Side side : {Side::Union, Side::Order}) {
        j.key(side == Side::Union ? "Union" : "Order");
        putSideValue(j, state.side(side), field.member, side);
    }
    j.endObject();
}

template <class T>
void putField(JsonWriter& j, const BattleState& state, const OneSide<T>& field)
{
    j.key(field.key);
    // The side is passed on as well because SideState alone does not tell putSideValue() how many
    // units to write.
    putSideValue(j, state.side(field.side), field.member, field.side);
}

// One JSON object with a record's fields, in the order of its table.
template <class Owner, class... Fields>
void putRecord(JsonWriter& j, const Owner& owner, const std::tuple<Fields...>& fields)
{
    j.beginObject();
    // The fold uses the comma operator, which runs its operands from left to right, and so the
    // fields come out in table order.
    std::apply([&](const auto&... field) { (putField(j, owner, field), ...); }, fields);
    j.endObject();
}

// Every field of the battle, in the order the output has always had.
constexpr std::tuple kBattleFields{
    BothSides{"mayMove", &SideState::mayMove},
    Field{"unionTurn", &BattleState::unionTurn},
    BothSides{"mayAttack", &SideState::mayAttack},
    Field{"longMove", &BattleState::longMove},
    OneSide{"orderDefeated", Side::Order, &SideState::defeated},
    OneSide{"unionDefeated", Side::Union, &SideState::defeated},
    Field{"winner", &BattleState::unionWon},
    Field{"strength", &BattleState::strength},
    OneSide{"unionTargetLeft", Side::Union, &SideState::targetLeft},
    OneSide{"unionTargetTop", Side::Union, &SideState::targetTop},
    OneSide{"selectedOrderLeft", Side::Order, &SideState::selectedLeft},
    OneSide{"selectedOrderTop", Side::Order, &SideState::selectedTop},
    OneSide{"orderTargetLeft", Side::Order, &SideState::targetLeft},
    OneSide{"orderTargetTop", Side::Order, &SideState::targetTop},
    OneSide{"selectedUnionLeft", Side::Union, &SideState::selectedLeft},
    OneSide{"selectedUnionTop", Side::Union, &SideState::selectedTop},
    Field{"clockMinutes", &BattleState::clockMinutes},
    Field{"clockSeconds", &BattleState::clockSeconds},
    OneSide{"selectedUnionAttack", Side::Union, &SideState::selectedAttack},
    OneSide{"selectedOrderAttack", Side::Order, &SideState::selectedAttack},
    OneSide{"selectedUnionStrength", Side::Union, &SideState::selectedStrength},
    OneSide{"selectedOrderStrength", Side::Order, &SideState::selectedStrength},
    Field{"pitHitTop", &BattleState::pitHitTop},
    Field{"pitHitLeft", &BattleState::pitHitLeft},
    Field{"pitRoll", &BattleState::pitRoll},
};

// Every setting, in declaration order.
constexpr std::tuple kSettingsFields{
    Field{"turnMode", &Settings::turnMode},
    Field{"turnLength", &Settings::turnLength},
    Field{"displayMode", &Settings::displayMode},
    Field{"savedScreenWidth", &Settings::savedScreenWidth},
    Field{"savedScreenHeight", &Settings::savedScreenHeight},
    Field{"savedMusicFile", &Settings::savedMusicFile},
    Field{"appDir", &Settings::appDir},
};

// The pointer shapes the game uses, by the names the output gives them.
struct CursorName {
    Qt::CursorShape shape;
    const char* name;
};
// Both waiting shapes share the name "hourglass", so the output cannot tell them apart. A shape
// newly used on a label or a picture needs an entry here before its screen can be dumped.
constexpr CursorName kCursorNames[] = {
    {Qt::ArrowCursor, "default"},  {Qt::CrossCursor, "cross"},    {Qt::PointingHandCursor, "hand"},
    {Qt::WaitCursor, "hourglass"}, {Qt::BusyCursor, "hourglass"},
};

const char* cursorName(Qt::CursorShape shape)
{
    for (const CursorName& c : kCursorNames)
        if (c.shape == shape)
            return c.name;
    // Qt::IBeamCursor, whose value is 4, would give "pointer shape 4 has no name". The exception
    // passes through the function that is building the text, so the caller gets no partial JSON.
    throw DumpError("pointer shape " + std::to_string(static_cast<int>(shape)) + " has no name");
}

// What a label shows, widget or board label alike.
struct LabelView {
    // Both callers fill this by position. Swapping neighbours of the same type, such as bold and
    // italic or the two colours, would still compile and would put values under the wrong keys.
    std::string caption;
    QRect rect;
    int fontSize;
    bool bold;
    bool italic;
    QString color;
    QString background;
    bool visible;
    Qt::CursorShape cursor;
};

// Shared by the board's labels and the label widgets, so both have the same keys in the same
// order. Flags are written as 1 or 0, the way putValue() writes a bool.
void putLabel(JsonWriter& j, const std::string& name, const LabelView& l)
{
    j.key(name).beginObject();
    j.key("caption").value(l.caption).key("left").value(l.rect.left()).key("top").value(l.rect.top());
    j.key("width").value(l.rect.width()).key("height").value(l.rect.height());
    j.key("fontSize").value(l.fontSize).key("bold").value(l.bold ? 1 : 0).key("italic").value(l.italic ? 1 : 0);
    j.key("color").value(l.color.toStdString()).key("background").value(l.background.toStdString());
    j.key("visible").value(l.visible ? 1 : 0).key("cursor").value(cursorName(l.cursor));
    j.endObject();
}

// An empty path is written as an empty string and its key is kept. The entry has no size, unlike a
// label's.
void putPicture(JsonWriter& j, const std::string& name, QPoint at, bool visible, const std::string& path,
                Qt::CursorShape cursor)
{
    j.key(name).beginObject().key("left").value(at.x()).key("top").value(at.y()).key("visible").value(visible ? 1 : 0);
    j.key("picture").value(path).key("cursor").value(cursorName(cursor)).endObject();
}

// The board window's sprites and strength labels are drawn by its view, not
// widgets of their own.
void putBoard(JsonWriter& j, BattleScreen& screen)
{
    const Board& board = screen.battle().board();
    const BoardView& view = screen.boardView();
    // Image 1 is written apart from the sprites: its position is a pair of constants, and it is
    // reported as visible with no path.
    putPicture(j, object_names::image(1), {kBoardPictureLeft, kBoardPictureTop}, true, "",
               BoardView::cursorShape(img(1)));
    // Both bounds are included, and the image number is the key to the sprite, its picture path
    // and its pointer shape alike.
    for (int image = kFirstBoardSprite; image <= kLastBoardSprite; ++image) {
        const Sprite& s = board.sprite(image);
        putPicture(j, object_names::image(image), {s.left, s.top}, s.visible, screen.picturePath(image),
                   BoardView::cursorShape(img(image)));
    }
    // One font serves all the board's labels. QFont::pointSize() returns -1 for a font sized in
    // pixels, so labelFont() has to set a point size for fontSize to mean anything.
    const QFont font = BoardView::labelFont();
    // The labels are printed in the order of this table, so reordering it changes the dump as
    // well.
    for (int number : kLabelRefreshOrder) {
        const TextLabel& l = board.label(number);
        putLabel(j, object_names::label(number),
                 {l.caption, view.elementRect(lbl(number)), font.pointSize(), font.bold(), font.italic(),
                  BoardView::labelColor().name(), QStringLiteral("transparent"), l.visible,
                  BoardView::cursorShape(lbl(number))});
    }
}

} // namespace

// The battle is read from the game whether or not its screen is in shown, which only supplies the
// "screens" list. That list keeps the caller's order, is [] when empty, and must hold no null
// pointer.
std::string battleJson(Game& game, const std::vector<Screen*>& shown)
{
    BattleScreen& battleScreen = game.battle();
    const Battle& battle = battleScreen.battle();
    JsonWriter j;
    j.beginObject().key("screens").beginArray();
    for (Screen* screen : shown)
        j.value(screenName(screen->id()).toStdString());
    j.endArray();

    j.key("battle");
    putRecord(j, battle.state(), kBattleFields);
    j.key("settings");
    putRecord(j, game.settings(), kSettingsFields);

    j.key("sprites").beginObject();
    // Each sprite is a compact triple of left, top and visible: one shown at 40, 96 gives
    // [40,96,1]. Its picture and pointer shape appear only in screenJson().
    for (int image = kFirstBoardSprite; image <= kLastBoardSprite; ++image) {
        const Sprite& sprite = battle.board().sprite(image);
        j.key(object_names::image(image))
            .beginArray()
            .value(sprite.left)
            .value(sprite.top)
            .value(sprite.visible ? 1 : 0)
            .endArray();
    }
    j.endObject();

    j.key("timers").beginObject();
    // Only the on or off state is given here; screenJson() adds the interval.
    for (const auto& [name, timer] : battleScreen.timers())
        j.key(name).value(timer->enabled() ? 1 : 0);
    j.endObject();
    j.endObject();
    return j.str();
}

// Works from the snapshot alone and touches no widget. Every top-level key is written even when
// there is nothing to show: empty lists come out as [], and a card or badge that is not shown
// keeps its other fields beside "shown":0.
std::string feedbackJson(const FeedbackSnapshot& shot)
{
    JsonWriter j;
    j.beginObject();
    j.key("card").beginObject().key("shown").value(shot.card.shown ? 1 : 0).key("for").value(shot.card.forElement);
    j.key("lines").beginArray();
    for (const std::string& line : shot.card.lines)
        j.value(line);
    // Closes the lines first and then the card they belong to.
    j.endArray().endObject();

    j.key("floats").beginArray();
    for (const FeedbackSnapshot::Float& f : shot.floats)
        j.beginObject().key("text").value(f.text).key("over").value(f.over).key("ms").value(f.msLeft).endObject();
    j.endArray();

    j.key("fallen").beginArray();
    for (const FeedbackSnapshot::Fallen& f : shot.fallen) {
        // The position is a pair of left and top, so a mark at 40, 96 gives "at":[40,96].
        j.beginObject().key("at").beginArray().value(f.left).value(f.top).endArray();
        j.key("ms").value(f.msLeft).endObject();
    }
    j.endArray();

    j.key("log").beginArray();
    for (const std::string& line : shot.log)
        j.value(line);
    j.endArray();

    const FeedbackSnapshot::Badge& badge = shot.badge;
    j.key("badge").beginObject().key("shown").value(badge.shown ? 1 : 0).key("side").value(badge.side);
    j.key("turn").value(badge.turn).key("clock").value(badge.clock).key("warning").value(badge.warning ? 1 : 0);
    j.endObject();

    j.key("hint").value(shot.hint);
    j.key("dimmed").beginArray();
    for (const std::string& sprite : shot.dimmed)
        j.value(sprite);
    j.endArray();
    j.endObject();
    return j.str();
}

std::string screenJson(Screen& screen)
{
    // Only widgets named with one of these words and a number are listed: "Label12" passes, while
    // "Label" and the names of a widget's inner parts do not. Being static, the pattern is built
    // once.
    static const QRegularExpression named(
        QStringLiteral("^(Image|Label|RadioButton|Edit|BitBtn|Button|Gauge|CheckBox|ListBox|Memo)\\d+$"));
    JsonWriter j;
    j.beginObject().key("screen").value(screenName(screen.id()).toStdString());
    j.key("caption").value(screen.windowTitle().toStdString()).key("shown").value(screen.isVisible() ? 1 : 0);
    j.key("elements").beginObject();

    // The search goes through nested children too. The entries follow Qt's child order, which
    // raising or lowering a widget changes.
    for (QWidget* w : screen.findChildren<QWidget*>()) {
        if (!named.match(w->objectName()).hasMatch())
            continue;
        const std::string name = w->objectName().toStdString();
        // The element's own Visible setting, whether its screen is shown or not.
        const bool visible = !w->isHidden();
        if (auto* l = dynamic_cast<ScreenLabel*>(w)) {
            // The size is taken from designSize() and not from the widget's own width and height.
            const LabelFont& font = l->labelFont();
            putLabel(j, name,
                     {l->caption(), QRect(QPoint(l->left(), l->top()), l->designSize()), l->fontPointSize(), font.bold,
                      font.italic, l->colorName(), l->backgroundName(), visible, l->cursor().shape()});
        } else if (auto* p = dynamic_cast<PictureBox*>(w)) {
            putPicture(j, name, QPoint(p->left(), p->top()), visible, p->picturePath(), p->cursor().shape());
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            // A QRadioButton is also a QAbstractButton, so this case has to come before the
            // general button case, which would leave out "checked".
            j.key(name)
                .beginObject()
                .key("caption")
                .value(r->text().toStdString())
                .key("checked")
                .value(r->isChecked() ? 1 : 0)
                .endObject();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Only the text is written. The pointer shape is not asked for, so the text-entry
            // shape Qt gives a line edit, which kCursorNames lacks, cannot stop the dump here.
            j.key(name).beginObject().key("text").value(e->text().toStdString()).endObject();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            j.key(name)
                .beginObject()
                .key("caption")
                .value(b->text().toStdString())
                .key("visible")
                .value(visible ? 1 : 0);
            // isEnabled() gives the effective state, so a button inside a disabled parent reports
            // 0, whereas "visible" above is the button's own setting.
            j.key("enabled").value(b->isEnabled() ? 1 : 0).endObject();
        } else if (auto* g = dynamic_cast<Gauge*>(w)) {
            // A widget whose name matches but whose type fits none of these cases gets no entry at
            // all.
            j.key(name).beginObject().key("progress").value(g->progress()).endObject();
        }
    }

    // The cast is unchecked: it relies on ScreenId::Battle being the id of a BattleScreen and of
    // no other class.
    if (screen.id() == ScreenId::Battle)
        putBoard(j, static_cast<BattleScreen&>(screen));

    // Timers and music players go into the same "elements" object as the widgets, so their names
    // must differ from the widgets' names and from each other, or a key would appear twice.
    for (const auto& [name, timer] : screen.timers())
        j.key(name)
            .beginObject()
            .key("interval")
            .value(timer->interval())
            .key("enabled")
            .value(timer->enabled() ? 1 : 0)
            .endObject();
    // For a RecordingMusic this is the name last set, whether or not that tune was opened.
    for (const auto& [name, player] : screen.musicPlayers())
        j.key(name).beginObject().key("fileName").value(player->fileName()).endObject();
    j.endObject().endObject();
    return j.str();
}

} // namespace kordevan::drive

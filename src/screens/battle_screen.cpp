/*
 * Builds the battle window around one Battle and keeps its widgets in line with it. Menu items,
 * keys, the end-turn button, board presses and clicks and both timers reach the battle through
 * act, which runs a rule under the guard and then calls repaintChanges. That carries the new state
 * to the captions, the board view and the feedback layer. Positions are kept in design units and
 * turned into screen pixels by the screen scale, with a second set of positions for the small
 * layout. The order in the constructor matters: the battle comes first, then the board view that
 * reads its board, then the feedback layer that uses both.
 */
#include "screens/battle_screen.h"

#include "base/layout_screens.h"
#include "battle/geometry.h"
#include "screens/screen_picture.h"
#include "screens/board_view.h"
#include "screens/feedback_layer.h"
#include "screens/frame_tiles.h"
#include "screens/object_names.h"
#include "toolkit/key_transparency.h"
#include "toolkit/picture_box.h"
#include "toolkit/screen_scale.h"
#include "toolkit/text_label.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>
#include <string_view>

namespace kordevan {

namespace names = object_names::battle;

namespace {

const QColor kBackground(249, 189, 108);

// One label with its place in each layout. Most panel rows move up by 136, such as 592 to 456; the
// defence value moves by 139 and ends level with its title at 485.
struct LabelRow {
    const char* name;
    int left;
    int top;
    const char* caption;
    int left800; // where the small layout moves it
    int top800;
};

// The captions and values around the board, and the turn clock.
constexpr std::array<LabelRow, 11> kLabels{{
    {names::kKindCaption, 259, 592, "", 259, 456},
    {names::kSecondLine, 256, 616, "", 256, 480},
    {names::kThirdLine, 256, 632, "", 256, 496},
    {names::kAttackTitle, 32, 600, "Atak:", 32, 464},
    {names::kAttackValue, 72, 600, "Atak:", 72, 464},
    {names::kDefenceTitle, 25, 621, "Obrona", 25, 485},
    {names::kDefenceValue, 73, 624, "Obrona:", 73, 485},
    {names::kStrengthTitle, 19, 648, "Liczba jednostek:", 19, 512},
    {names::kStrengthValue, 121, 648, "", 121, 512},
    {names::kClockMinutes, 984, 0, "", 688, 0},
    {names::kClockSeconds, 1000, 0, "", 696, 0},
}};

// The image number is also the tile's key in tiles_.
struct TileRow {
    int image;
    int left;
    int top;
    int width;
    int height;
};

constexpr std::array<TileRow, kFrameTileCount> kTiles{{
    {67, 0, 0, 134, 100},     {70, 128, 0, 134, 100},   {74, 256, -8, 134, 100},  {75, 392, 0, 134, 100},
    {76, 520, -8, 134, 100},  {77, 648, -8, 134, 100},  {78, 776, -8, 134, 100},  {79, 904, -8, 134, 100},
    {64, 8, 576, 134, 100},   {65, 128, 576, 134, 100}, {66, 256, 576, 134, 100}, {68, 384, 576, 134, 100},
    {69, 512, 576, 134, 100}, {71, 640, 576, 134, 100}, {72, 768, 576, 134, 100}, {73, 896, 576, 134, 100},
    {2, 0, 96, 19, 100},      {80, 0, 184, 25, 105},    {81, 0, 288, 19, 100},    {82, 0, 384, 19, 100},
    {83, 0, 480, 19, 100},    {89, 0, 576, 17, 100},    {84, 1003, 88, 19, 100},  {85, 1003, 184, 19, 100},
    {86, 1003, 280, 19, 100}, {87, 1003, 376, 19, 100}, {88, 1003, 472, 19, 100},
}};
// setPicture and picturePath look tiles up with at(), which throws for a number that has no row in
// the table.
static_assert(namesEveryFrameTileOnce(kTiles));

constexpr int kMovingTile = 2; // the left column's top tile: the small layout moves it down
constexpr int kMovingTileTop800 = 408;
// The board window (ScrollBox1): under the menu bar and the top row of frame
// tiles, between the side tiles. The small layout keeps its corner and
// shrinks it to fit an 800x600 screen above the panel, with scroll bars.
constexpr QRect kBoardWindow{8, 41, 996, 552};
constexpr QSize kSmallLayoutBoardWindow{785, 424};
constexpr QSize kGlyphSize{24, 24}; // the hourglass on the end-turn button

// Reads the number after a prefix: with the prefix "Image", "Image47" gives 47, while "Image"
// alone and "Image4x" are refused. The number counts only when the result is true.
bool parseNumbered(const QString& name, std::string_view prefix, int& number)
{
    const QLatin1StringView kind(prefix.data(), static_cast<qsizetype>(prefix.size()));
    if (!name.startsWith(kind))
        return false;
    bool ok = false;
    number = name.mid(kind.size()).toInt(&ok);
    return ok;
}

} // namespace

BattleScreen::BattleScreen(Settings& settings, GamePorts& ports, PictureSlot& banner)
    : Screen(ScreenId::Battle),
      settings_(settings),
      ports_(ports)
{
    setWindowTitle(QStringLiteral("KORDEVAN"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    fillBackground(kBackground);

    // The music player opens its design-time tune while the screen is built;
    // a failure there ends the start of the program.
    battle_ = std::make_unique<Battle>(
        settings_, BattlePorts{ports_.sounds, ports_.battleMusic, ports_.modal, ports_.shell, banner}, ports_.clock);
    registerTimer(battle_->turnClockTimer());
    registerTimer(battle_->labelTimer());
    registerMusicPlayer(names::kMusic, ports_.battleMusic);
    // Ticks go through act like any other event, so what they change is drawn at once and a
    // failure meets the same guard.
    battle_->turnClockTimer().setHandler([this] { act(&Battle::tickTurnClock); });
    battle_->labelTimer().setHandler([this] { act(&Battle::followUnitsWithLabels); });

    menu_ = new QMenuBar(this);
    menu_->setNativeMenuBar(false);
    // Tiles, labels and the board window are children of this widget, not of the screen, so their
    // design positions count from below the menu bar whatever its height.
    client_ = new QWidget(this);
    client_->setObjectName("client");
    buildMenu();

    for (const TileRow& row : kTiles) {
        auto* tile = new PictureBox(QString::fromStdString(object_names::image(row.image)), client_);
        setDesignGeometry(tile, {row.left, row.top, row.width, row.height});
        tile->setAutoSize(true);
        tiles_[row.image] = tile;
    }

    const LabelFont panel;
    for (const LabelRow& row : kLabels)
        labels_[row.name] = addLabel(client_, row.name, QString::fromUtf8(row.caption), {row.left, row.top}, panel);

    endTurnButton_ = new QPushButton(client_);
    endTurnButton_->setObjectName(names::kEndTurnButton);
    setDesignGeometry(endTurnButton_, {0, 0, 33, 33});
    endTurnButton_->setIconSize(screenScale().toScreen(kGlyphSize));
    // Hidden until repaintChanges finds that the battle wants it shown.
    endTurnButton_->hide();
    // The screen itself takes the keys: no widget of it holds the focus.
    endTurnButton_->setFocusPolicy(Qt::NoFocus);
    endTurnButton_->setAutoDefault(false);
    connect(endTurnButton_, &QPushButton::clicked, this, [this] { act(&Battle::endTurn); });
    // What a click on the end-turn button does, while there is one to click.
    bindKeys({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}, [this] {
        if (battle_->endTurnButtonVisible()) {
            feedback_->dismissCard();
            act(&Battle::endTurn);
        }
    });
    bindKeys({Qt::Key_F1}, [this] { act(&Battle::openManual); }); // the menu's "&Instrukcja"

    boardWindow_ = new QScrollArea(client_);
    boardWindow_->setObjectName(names::kBoardWindow);
    setDesignGeometry(boardWindow_, kBoardWindow);
    boardWindow_->setFrameShape(QFrame::NoFrame);
    // The full layout never scrolls; applySmallLayout lets the bars appear.
    boardWindow_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    boardWindow_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    boardWindow_->setFocusPolicy(Qt::NoFocus);
    // Made without a parent: setWidget below hands it to the scroll area, which owns it from then
    // on. It reads the battle's own board, so the battle has to exist by now.
    board_ = new BoardView(battle_->board());
    board_->setObjectName("board");
    feedback_ = std::make_unique<FeedbackLayer>(*battle_, *board_, client_, ports_.clock);
    board_->onPointerOver = [this](std::optional<ElementRef> e) { feedback_->pointerOver(e); };
    board_->onPress = [this](ElementRef e, MouseButton b) {
        feedback_->dismissCard();
        feedback_->notePress(e);
        act([e, b](Battle& battle) { battle.press(e, b); });
    };
    board_->onClick = [this](ElementRef e) {
        // What the click resolves shows against the men before it.
        const auto before = feedback_->menNow();
        act([e](Battle& battle) { battle.click(e); });
        // By now act has run the rule and repainted, so the men in the battle are those left after
        // the click.
        feedback_->noteClick(e, before);
    };
    boardWindow_->setWidget(board_);
    // The board window lies above every picture and label of the screen.
    boardWindow_->raise();
    endTurnButton_->raise();

    // Runs once all the widgets exist. It is called directly and not through act, so the repaint
    // has to follow by hand.
    battle_->setUp();
    repaintChanges();
}

BattleScreen::~BattleScreen()
{
    // Qt deletes the board view after the battle and the layer, and a pointer
    // leaving it on the way out would still reach them.
    board_->onPointerOver = nullptr;
    board_->onPress = nullptr;
    board_->onClick = nullptr;
}

void BattleScreen::prepareToShow()
{
    board_->setBoardPicture(screenPicture(":/pictures/board.jpg"));
    QIcon hourglass;
    // The glyphs are drawn on the key colour, like the sprites.
    hourglass.addPixmap(QPixmap::fromImage(withKeyTransparency(screenPicture(":/pictures/hourglass.bmp"))),
                        QIcon::Normal);
    // Without a picture for this mode, QIcon would derive a disabled look from the normal one.
    hourglass.addPixmap(QPixmap::fromImage(withKeyTransparency(screenPicture(":/pictures/hourglass_disabled.bmp"))),
                        QIcon::Disabled);
    endTurnButton_->setIcon(hourglass);
}

// Makes a menu item that runs one rule of the battle. The member pointer is copied into the
// connection, so it outlives this call.
QAction* BattleScreen::addItem(QMenu* menu, const QString& caption, void (Battle::*rule)())
{
    QAction* action = menu->addAction(caption);
    connect(action, &QAction::triggered, this, [this, rule] { act(rule); });
    return action;
}

// Takes lambdas as well as plain member pointers such as &Battle::endTurn, which std::function
// calls on the battle it is given.
void BattleScreen::act(const std::function<void(Battle&)>& rule)
{
    guarded([&] { rule(*battle_); });
    repaintChanges();
}

void BattleScreen::buildMenu()
{
    QMenu* game = menu_->addMenu(QStringLiteral("&Gra"));
    QAction* newGame = game->addAction(QStringLiteral("&Nowa"));
    // Not made with addItem, because a second step has to follow the rule inside the same guarded
    // call.
    connect(newGame, &QAction::triggered, this, [this] {
        act([this](Battle& battle) {
            battle.newGame();
            // Reached only when the new game went through.
            feedback_->newGameStarted();
        });
    });
    addItem(game, QStringLiteral("&Nastepna tura"), &Battle::endTurn);
    QAction* exit = addItem(game, QStringLiteral("&Wyjscie"), &Battle::openExitScreen);
    QFont bold = exit->font();
    bold.setBold(true); // the menu's default item
    exit->setFont(bold);
    QMenu* options = menu_->addMenu(QStringLiteral("&Opcje"));
    addItem(options, QStringLiteral("Gra"), &Battle::openOptions);
    QMenu* help = menu_->addMenu(QStringLiteral("Pomoc"));
    addItem(help, QStringLiteral("&Instrukcja"), &Battle::openManual);
    addItem(help, QStringLiteral("&O Autorze"), &Battle::openAbout);
}

void BattleScreen::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    // Only the children are placed here, so this does not set off another resize of the screen
    // itself.
    layOut();
}

void BattleScreen::layOut()
{
    // The menu bar and the client area under it make one picture of the
    // layout's screen size, centred where the screen is larger.
    const QSize picture = screenScale().toScreen(designScreen());
    // A picture 1024 wide in a window 1280 wide starts at 128. In a window 800 wide the difference
    // is negative, so it starts at 0 and the width below is cut to 800.
    const int left = std::max(0, (width() - picture.width()) / 2);
    const int top = std::max(0, (height() - picture.height()) / 2);
    const int pictureWidth = std::min(picture.width(), width());
    const int pictureHeight = std::min(picture.height(), height());
    // The bar's height comes from its own size hint, not from the design, and the client area gets
    // the rest: of 768 with a bar of 22, it gets 746.
    const int menuHeight = menu_->sizeHint().height();
    menu_->setGeometry(left, top, pictureWidth, menuHeight);
    client_->setGeometry(left, top + menuHeight, pictureWidth, pictureHeight - menuHeight);
}

// The icon size is no part of a widget's geometry, so it is scaled here by hand. The layout is
// done again because the picture's size depends on the scale, and a new scale need not bring a
// resize event.
void BattleScreen::applyScale(const ScreenScale& scale)
{
    endTurnButton_->setIconSize(scale.toScreen(kGlyphSize));
    Screen::applyScale(scale);
    layOut();
}

void BattleScreen::placeOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // This is the whole screen, including any strip a task bar holds, which availableGeometry()
    // would leave out. With no screen at all, the window keeps its geometry.
    setGeometry(screen->geometry());
}

void BattleScreen::activate()
{
    if (settings_.smallLayout())
        applySmallLayout();
    ports_.modal.showModal(ScreenId::Loading);
}

// Sets fixed positions instead of shifting the current ones, so the labels, the tile and the board
// window end up in the same places if the screen is activated again.
void BattleScreen::applySmallLayout()
{
    for (const LabelRow& row : kLabels)
        labels_[row.name]->setPosition(row.left800, row.top800);
    // Only the height changes: the tile keeps its left edge and goes from 96 down to 408.
    setDesignPosition(tiles_[kMovingTile], {designGeometry(tiles_[kMovingTile]).left(), kMovingTileTop800});
    setDesignSize(boardWindow_, kSmallLayoutBoardWindow);
    feedback_->applySmallLayout();
    // The window is now smaller than the 1000x550 board picture, so the rest has to be reached by
    // scrolling.
    boardWindow_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    boardWindow_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Where the screen is larger than 800x600, this layout fills it.
    setDesignScreen({kSmallLayoutScreen.width, kSmallLayoutScreen.height});
}

// Board sprites are painted by the board view and have no widget, so their paths are kept here; a
// frame tile keeps its own. A number that is neither, such as 1, makes at() throw. The path is
// stored after the picture, so it never names one that failed to be set.
void BattleScreen::setPicture(int image, const QImage& picture, const std::string& path)
{
    if (image >= kFirstBoardSprite && image <= kLastBoardSprite) {
        board_->setSpritePicture(image, picture);
        spritePictures_.at(image) = path;
    } else {
        tiles_.at(image)->setPicture(picture, path);
    }
}

std::string BattleScreen::picturePath(int image) const
{
    // The split must match the one in setPicture, or a path would be looked for where it was not
    // stored.
    if (image >= kFirstBoardSprite && image <= kLastBoardSprite)
        return spritePictures_.at(image);
    return tiles_.at(image)->picturePath();
}

bool BattleScreen::locate(const QString& name, QWidget*& widget, QPoint& point)
{
    int number = 0;
    // Board elements are not widgets, so the base class cannot find them by name; frame tiles fall
    // outside this range and are left to it. The point is the middle of the cell: with cells of
    // 60, a sprite at (120, 60) gives (150, 90). Visibility is not checked, so a hidden sprite is
    // found at the place it holds.
    if (parseNumbered(name, object_names::kImagePrefix, number) && number >= kFirstBoardSprite
        && number <= kLastBoardSprite) {
        const Sprite& s = battle_->board().sprite(number);
        point = QPoint(s.left + kCellSize / 2, s.top + kCellSize / 2);
    } else if (parseNumbered(name, object_names::kLabelPrefix, number) && unitByLabel(number)) {
        point = board_->elementRect(lbl(number)).center();
    } else {
        return Screen::locate(name, widget, point);
    }
    revealBoardPoint(point);
    widget = board_;
    // Up to here the point is in board units; the caller gets it in the board widget's pixels.
    // Scrolling does not change it, since it counts from the widget's own corner.
    point = board_->widgetPoint(point);
    return true;
}

void BattleScreen::revealBoardPoint(QPoint boardPos)
{
    const QPoint at = board_->widgetPoint(boardPos);
    // Half a cell on each side, so that a point in the middle of a cell brings the whole cell into
    // view.
    const int margin = screenScale().toScreen(kCellSize / 2);
    boardWindow_->ensureVisible(at.x(), at.y(), margin, margin);
}

void BattleScreen::repaintChanges()
{
    endTurnButton_->setVisible(battle_->endTurnButtonVisible());
    const PanelCaptions& panel = battle_->panel();
    // Pairs each label with the caption it shows. Only texts that differ from the last shown ones
    // are set, so a clock tick leaves the unit's captions alone. A new caption in the panel needs
    // a row here to appear.
    const std::pair<const char*, std::string PanelCaptions::*> fields[] = {
        {names::kKindCaption, &PanelCaptions::kind},          {names::kSecondLine, &PanelCaptions::secondLine},
        {names::kThirdLine, &PanelCaptions::thirdLine},       {names::kAttackValue, &PanelCaptions::attack},
        {names::kDefenceValue, &PanelCaptions::defence},      {names::kStrengthValue, &PanelCaptions::men},
        {names::kClockMinutes, &PanelCaptions::clockMinutes}, {names::kClockSeconds, &PanelCaptions::clockSeconds},
    };
    for (const auto& [name, field] : fields) {
        if (shownPanel_.*field != panel.*field)
            labels_[name]->setCaption(panel.*field);
    }
    shownPanel_ = panel;
    // Changes on the board are told by this counter alone: one that does not move it is not
    // repainted from here.
    if (battle_->board().revision() != shownRevision_) {
        shownRevision_ = battle_->board().revision();
        board_->update();
    }
    // The layer is made late in the constructor, so there may be none yet. It follows on each
    // call, even when the board's revision stood still.
    if (feedback_)
        feedback_->follow();
}

FeedbackSnapshot BattleScreen::feedback() const { return feedback_->snapshot(); }

// Tab is used up even when there is no unit to step to: returning true tells Qt the key was
// handled, so the focus never leaves the screen that takes the keys. The board is scrolled first,
// so the unit is in view when its card appears.
bool BattleScreen::focusNextPrevChild(bool next)
{
    if (const std::optional<int> unit = feedback_->nextCardUnit(next)) {
        const Sprite& sprite = battle_->board().sprite(*unit);
        revealBoardPoint({sprite.left + kCellSize / 2, sprite.top + kCellSize / 2});
        feedback_->showCard(*unit);
    }
    return true;
}

} // namespace kordevan

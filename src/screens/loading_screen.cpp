#include "screens/loading_screen.h"

#include "battle/roster.h"
#include "screens/battle_screen.h"
#include "screens/frame_tiles.h"
#include "screens/gauge.h"
#include "screens/object_names.h"
#include "toolkit/screen_scale.h"
#include "toolkit/text_label.h"

#include <array>
#include <string>
#include <string_view>

namespace kordevan {

namespace loading_names = object_names::loading;

namespace {

struct LoadRow {
    int image;
    std::string_view file; // stored name, relative to appDir
    int step;              // added to the gauge after the load
};

constexpr const char* kTop = "system\\tlo.jpg";
constexpr const char* kLeft = "system\\tlo1.jpg";
constexpr const char* kRight = "system\\tlo2.jpg";

// Frame tiles, loaded only for the 1024x768 layout: 35 steps in all.
constexpr std::array<LoadRow, kFrameTileCount> kFrameTiles{{
    {64, kTop, 2},   {65, kTop, 2},   {66, kTop, 2},   {68, kTop, 2},   {69, kTop, 2},   {71, kTop, 2},  {72, kTop, 2},
    {73, kTop, 2},   {67, kTop, 1},   {70, kTop, 1},   {74, kTop, 1},   {75, kTop, 1},   {76, kTop, 1},  {77, kTop, 1},
    {78, kTop, 1},   {79, kTop, 1},   {2, kLeft, 1},   {80, kLeft, 1},  {81, kLeft, 1},  {82, kLeft, 1}, {83, kLeft, 1},
    {84, kRight, 1}, {85, kRight, 1}, {86, kRight, 1}, {87, kRight, 1}, {88, kRight, 1}, {89, kLeft, 1},
}};
static_assert(namesEveryFrameTileOnce(kFrameTiles));

// Units, markers and pits, loaded in every layout: 65 steps in all. Each
// takes the picture of its roster row or of its family.
constexpr LoadRow sprite(int image, int step = 1) { return {image, pictureOf(image), step}; }

constexpr std::array<LoadRow, 61> kSprites{{
    sprite(3),  sprite(4),  sprite(5),  sprite(8),     sprite(9),     sprite(10),    sprite(7),     sprite(6),
    sprite(11), sprite(12), sprite(13), sprite(14),    sprite(19),    sprite(20),    sprite(21),    sprite(15),
    sprite(16), sprite(17), sprite(18), sprite(35, 2), sprite(36, 2), sprite(37, 2), sprite(38, 2), sprite(39),
    sprite(40), sprite(41), sprite(42), sprite(43),    sprite(44),    sprite(45),    sprite(46),    sprite(58),
    sprite(60), sprite(61), sprite(62), sprite(59),    sprite(63),    sprite(23),    sprite(24),    sprite(25),
    sprite(26), sprite(27), sprite(28), sprite(29),    sprite(30),    sprite(31),    sprite(32),    sprite(33),
    sprite(34), sprite(47), sprite(48), sprite(49),    sprite(50),    sprite(22),    sprite(51),    sprite(52),
    sprite(53), sprite(54), sprite(55), sprite(56),    sprite(57),
}};

constexpr bool loadsEveryBoardSpriteOnce()
{
    for (int image = kFirstBoardSprite; image <= kLastBoardSprite; ++image) {
        int loads = 0;
        for (const LoadRow& row : kSprites)
            loads += row.image == image;
        if (loads != 1 || pictureOf(image).empty())
            return false;
    }
    return kSprites.size() == kLastBoardSprite - kFirstBoardSprite + 1;
}
static_assert(loadsEveryBoardSpriteOnce());

// Without the frame tiles the gauge jumps to 54: the sprites' steps then fill
// it by Image27's picture, and it stays full while the rest load.
constexpr int kProgressWithoutTiles = 54;

} // namespace

LoadingScreen::LoadingScreen(Settings& settings, GamePorts& ports, BattleScreen& battle)
    : Screen(ScreenId::Loading),
      settings_(settings),
      ports_(ports),
      battle_(battle)
{
    setWindowTitle(QStringLiteral("Prosze czekac"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedDesignSize({302, 48});
    fillBackground(QColor(192, 192, 192)); // silver

    LabelFont title;
    title.pixelSize = 16;
    title.underline = true;
    addLabel(this, loading_names::kTitle, QStringLiteral("Prosze czekac laduje tekstury:"), {0, 0}, title, Qt::blue);

    gauge_ = new Gauge(this);
    gauge_->setObjectName(loading_names::kGauge);
    setDesignGeometry(gauge_, {8, 24, 289, 17});

    closeTimer_ = std::make_unique<Timer>(ports_.clock, loading_names::kCloseTimer, 1000, true);
    closeTimer_->setHandler([this] { closeWhenFull(); });
    registerTimer(*closeTimer_);
}

LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::activate()
{
    auto load = [this](const LoadRow& row) {
        const std::string path = settings_.appDir + std::string(row.file);
        battle_.setPicture(row.image, ports_.pictures.load(path), path);
        gauge_->addProgress(row.step);
    };
    // A picture that cannot be read ends the loading at its row; the error
    // reaches the error box and the remaining sprites stay blank.
    if (settings_.framedLayout()) {
        for (const LoadRow& row : kFrameTiles)
            load(row);
    } else {
        gauge_->setProgress(kProgressWithoutTiles);
    }
    for (const LoadRow& row : kSprites)
        load(row);
}

void LoadingScreen::closeWhenFull()
{
    // The timer runs from program start; closing a screen that is not shown does nothing.
    if (gauge_->progress() >= 100 && isVisible())
        close();
}

} // namespace kordevan

#include "screens/loading_screen.h"

#include "screens/battle_screen.h"
#include "screens/gauge.h"
#include "toolkit/screen_scale.h"
#include "toolkit/text_label.h"

#include <array>

namespace kordevan {

namespace {

struct LoadRow {
    int image;
    const char* file; // stored name, relative to appDir
    int step;         // added to the gauge after the load
};

constexpr const char* kTop = "system\\tlo.jpg";
constexpr const char* kLeft = "system\\tlo1.jpg";
constexpr const char* kRight = "system\\tlo2.jpg";

// Frame tiles, loaded only for the 1024x768 layout: 35 steps in all.
constexpr std::array<LoadRow, 27> kFrameTiles{{
    {64, kTop, 2}, {65, kTop, 2}, {66, kTop, 2}, {68, kTop, 2}, {69, kTop, 2}, {71, kTop, 2}, {72, kTop, 2}, {73, kTop, 2},
    {67, kTop, 1}, {70, kTop, 1}, {74, kTop, 1}, {75, kTop, 1}, {76, kTop, 1}, {77, kTop, 1}, {78, kTop, 1}, {79, kTop, 1},
    {2, kLeft, 1}, {80, kLeft, 1}, {81, kLeft, 1}, {82, kLeft, 1}, {83, kLeft, 1},
    {84, kRight, 1}, {85, kRight, 1}, {86, kRight, 1}, {87, kRight, 1}, {88, kRight, 1},
    {89, kLeft, 1},
}};

constexpr const char* kHexfill = "system\\Hexfill.bmp";
constexpr const char* kPitMarker = "system\\Atak2.bmp";
constexpr const char* kPitMarkerLower = "system\\atak2.bmp";
constexpr const char* kPit = "system\\dol.bmp";
constexpr const char* kAttack = "system\\atak.bmp";

// Units, markers and pits, loaded in every layout: 65 steps in all.
constexpr std::array<LoadRow, 61> kSprites{{
    {3, "system\\jazda10.bmp", 1}, {4, "system\\jazda10.bmp", 1}, {5, "system\\jazda10.bmp", 1},
    {8, "system\\kon.bmp", 1}, {9, "system\\kon.bmp", 1}, {10, "system\\kon.bmp", 1},
    {7, "system\\Jazda11.bmp", 1}, {6, "system\\Jazda11.bmp", 1},
    {11, "system\\macko10.bmp", 1}, {12, "system\\macko10.bmp", 1}, {13, "system\\macko10.bmp", 1},
    {14, "system\\tatar1.bmp", 1},
    {19, "system\\Krzyzak1.bmp", 1}, {20, "system\\Krzyzak1.bmp", 1}, {21, "system\\Krzyzak1.bmp", 1},
    {15, "system\\Pik2.bmp", 1}, {16, "system\\Pik2.bmp", 1}, {17, "system\\Pik2.bmp", 1}, {18, "system\\Pik2.bmp", 1},
    {35, kHexfill, 2}, {36, kHexfill, 2}, {37, kHexfill, 2}, {38, kHexfill, 2},
    {39, kHexfill, 1}, {40, kHexfill, 1}, {41, kHexfill, 1}, {42, kHexfill, 1},
    {43, kHexfill, 1}, {44, kHexfill, 1}, {45, kHexfill, 1}, {46, kHexfill, 1},
    {58, kPitMarker, 1}, {60, kPitMarker, 1}, {61, kPitMarkerLower, 1}, {62, kPitMarkerLower, 1},
    {59, kPitMarker, 1}, {63, kPitMarkerLower, 1},
    {23, kPit, 1}, {24, kPit, 1}, {25, kPit, 1}, {26, kPit, 1}, {27, kPit, 1}, {28, kPit, 1},
    {29, kPit, 1}, {30, kPit, 1}, {31, kPit, 1}, {32, kPit, 1}, {33, kPit, 1}, {34, kPit, 1},
    {47, kAttack, 1}, {48, kAttack, 1}, {49, kAttack, 1}, {50, kAttack, 1}, {22, kAttack, 1}, {51, kAttack, 1},
    {52, kAttack, 1}, {53, kAttack, 1}, {54, kAttack, 1}, {55, kAttack, 1}, {56, kAttack, 1}, {57, kAttack, 1},
}};

constexpr int kProgressWithoutTiles = 54;

} // namespace

LoadingScreen::LoadingScreen(Settings& settings, GamePorts& ports, BattleScreen& battle)
    : Screen(ScreenId::TForm6), settings_(settings), ports_(ports), battle_(battle)
{
    setWindowTitle(QStringLiteral("Prosze czekac"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedDesignSize({302, 48});
    fillBackground(QColor(192, 192, 192)); // silver

    LabelFont title;
    title.pixelSize = 16;
    title.underline = true;
    addLabel(this, "Label1", QStringLiteral("Prosze czekac laduje tekstury:"), {0, 0}, title, Qt::blue);

    gauge1_ = new Gauge(this);
    gauge1_->setObjectName("Gauge1");
    setDesignGeometry(gauge1_, {8, 24, 289, 17});

    timer1_ = std::make_unique<Timer>(ports_.clock, "Timer1", 1000, true);
    timer1_->setHandler([this] { Timer1Timer(); });
    registerTimer(*timer1_);
}

LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::FormActivate()
{
    auto load = [this](const LoadRow& row) {
        const std::string path = settings_.appDir + row.file;
        battle_.setPicture(row.image, ports_.pictures.load(path), path);
        gauge1_->addProgress(row.step);
    };
    // A picture that cannot be read ends the loading at its row; the error
    // reaches the error box and the remaining sprites stay blank.
    if (settings_.displayMode == 1) {
        for (const LoadRow& row : kFrameTiles)
            load(row);
    } else {
        gauge1_->setProgress(kProgressWithoutTiles);
    }
    for (const LoadRow& row : kSprites)
        load(row);
}

void LoadingScreen::Timer1Timer()
{
    // The timer runs from program start; closing a screen that is not shown does nothing.
    if (gauge1_->progress() >= 100 && isVisible())
        close();
}

} // namespace kordevan

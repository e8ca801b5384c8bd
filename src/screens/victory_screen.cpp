#include "screens/victory_screen.h"

#include "battle/battle.h"
#include "screens/options_dialog.h"
#include "screens/screen_picture.h"
#include "toolkit/picture_box.h"
#include "toolkit/screen_scale.h"
#include "toolkit/text_label.h"

namespace kordevan {

VictoryScreen::VictoryScreen(Battle& battle, const OptionsDialog& options, MusicPlayer& music, Settings& settings)
    : Screen(ScreenId::TForm9), battle_(battle), options_(options), music_(music), settings_(settings)
{
    setWindowTitle(QStringLiteral("Wiktoria !!!"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedDesignSize({375, 250});

    image1_ = new PictureBox("Image1", this);
    setDesignGeometry(image1_, {0, 0, 375, 250});

    // Made after the picture, so they stand over it.
    LabelFont font;
    font.family = QStringLiteral("Liberation Sans"); // the narrow face the lines were laid out for
    font.pixelSize = 16;
    addLabel(this, "Label2", QStringLiteral("Wojska "), {16, 16}, font, Qt::blue);
    label5_ = addLabel(this, "Label5", QString(), {88, 16}, font, Qt::blue);
    addLabel(this, "Label3", QStringLiteral("pod dowodzeniem: "), {16, 40}, font, Qt::blue);
    label1_ = addLabel(this, "Label1", QString(), {168, 40}, font, Qt::blue);
    addLabel(this, "Label4", QStringLiteral("zwyciezyly straszliwego wroga"), {16, 72}, font, Qt::blue);
}

void VictoryScreen::prepareToShow() { image1_->setPicture(screenPicture(":/pictures/victory.bmp"), {}); }

void VictoryScreen::FormActivate()
{
    battle_.turnClockTimer().setEnabled(false);
    if (!battle_.state().unionWon) {
        label1_->setCaption(options_.orderCommander());
        label5_->setCaption("Zakonu");
        return;
    }
    const std::string commander = options_.unionCommander();
    label1_->setCaption(commander == kDedicationName ? "mojej sympatii" : commander);
    label5_->setCaption("Unii");
    settings_.savedMusicFile = music_.fileName();
    // A victory tune that cannot be opened ends the activation here, with the
    // player's file name already naming it; closing puts the old one back.
    music_.setFileName(settings_.appDir + kVictoryTune);
    music_.open();
    music_.play();
}

void VictoryScreen::FormClose()
{
    // Only the name goes back: the polonaise plays on until it ends or another
    // tune is opened; the next new game opens the saved one.
    if (battle_.state().unionWon)
        music_.setFileName(settings_.savedMusicFile);
}

void VictoryScreen::done(int result)
{
    if (isVisible())
        guarded([this] { FormClose(); });
    Screen::done(result);
}

} // namespace kordevan

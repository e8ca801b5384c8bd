#include "screens/victory_screen.h"

#include "battle/battle.h"
#include "screens/object_names.h"
#include "screens/options_dialog.h"
#include "screens/screen_picture.h"
#include "toolkit/picture_box.h"
#include "toolkit/screen_scale.h"
#include "toolkit/text_label.h"

namespace kordevan {

namespace victory_names = object_names::victory;

VictoryScreen::VictoryScreen(Battle& battle, const OptionsDialog& options, MusicPlayer& music, Settings& settings)
    : Screen(ScreenId::Victory),
      battle_(battle),
      options_(options),
      music_(music),
      settings_(settings)
{
    setWindowTitle(QStringLiteral("Wiktoria !!!"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedDesignSize({375, 250});
    bindKeys({Qt::Key_Escape}, [this] { close(); }); // the same as the close box

    picture_ = new PictureBox(victory_names::kPicture, this);
    setDesignGeometry(picture_, {0, 0, 375, 250});

    // Made after the picture, so they stand over it.
    LabelFont font;
    font.family = kLayoutSansFamily;
    font.pixelSize = 16;
    addLabel(this, victory_names::kArmyTitle, QStringLiteral("Wojska "), {16, 16}, font, Qt::blue);
    army_ = addLabel(this, victory_names::kArmy, QString(), {88, 16}, font, Qt::blue);
    addLabel(this, victory_names::kCommanderTitle, QStringLiteral("pod dowodzeniem: "), {16, 40}, font, Qt::blue);
    commander_ = addLabel(this, victory_names::kCommander, QString(), {168, 40}, font, Qt::blue);
    addLabel(this, victory_names::kVerdict, QStringLiteral("zwyciezyly straszliwego wroga"), {16, 72}, font, Qt::blue);
}

void VictoryScreen::prepareToShow() { picture_->setPicture(screenPicture(":/pictures/victory.bmp"), {}); }

void VictoryScreen::activate()
{
    battle_.turnClockTimer().setEnabled(false);
    if (!battle_.state().unionWon) {
        commander_->setCaption(options_.orderCommander());
        army_->setCaption("Zakonu");
        return;
    }
    const std::string commander = options_.unionCommander();
    commander_->setCaption(commander == kDedicationName ? "mojej sympatii" : commander);
    army_->setCaption("Unii");
    settings_.savedMusicFile = music_.fileName();
    // A victory tune that cannot be opened ends the activation here, with the
    // player's file name already naming it; closing puts the old one back.
    music_.setFileName(settings_.appDir + kVictoryTune);
    music_.open();
    music_.play();
}

void VictoryScreen::putBackMusicFileName()
{
    // Only the name goes back: the polonaise plays on until it ends or another
    // tune is opened; the next new game opens the saved one.
    if (battle_.state().unionWon)
        music_.setFileName(settings_.savedMusicFile);
}

void VictoryScreen::done(int result)
{
    if (isVisible())
        guarded([this] { putBackMusicFileName(); });
    Screen::done(result);
}

} // namespace kordevan

/*
 * Builds the exit question from three pictures, two of them clickable, and puts the player's
 * screen size back. Yes requests the quit and then restores the size saved in the shared settings;
 * no just closes the screen. The pictures are loaded when the screen is about to be shown, not
 * when it is built.
 */
#include "screens/exit_screen.h"

#include "screens/display_dialog.h"
#include "screens/object_names.h"
#include "screens/screen_picture.h"
#include "toolkit/picture_box.h"
#include "toolkit/screen_scale.h"

#include <QPushButton>

#include <array>
#include <iterator>

namespace kordevan {

namespace exit_names = object_names::exit;

namespace {

struct PictureRow {
    const char* name;
    const char* picture;
    QRect rect;
};

// The question, then its yes and its no.
const PictureRow kPictures[] = {
    {exit_names::kQuestion, ":/pictures/exit_question.bmp", {0, 0, 456, 337}},
    {exit_names::kYes, ":/pictures/exit_yes.bmp", {107, 182, 99, 54}},
    {exit_names::kNo, ":/pictures/exit_no.bmp", {266, 190, 84, 54}},
};

} // namespace

ExitScreen::ExitScreen(Settings& settings, GamePorts& ports)
    : Screen(ScreenId::Exit),
      settings_(settings),
      ports_(ports)
{
    setFixedDesignSize({455, 335});

    // Later children lie above earlier ones, so the question must stay first or it would cover the
    // answers. The click handlers below rely on the same order: 1 is yes, 2 is no.
    for (std::size_t i = 0; i < std::size(kPictures); ++i) {
        pictures_[i] = new PictureBox(kPictures[i].name, this);
        setDesignGeometry(pictures_[i], kPictures[i].rect);
        pictures_[i]->setKeyTransparent(true);
    }
    pictures_[1]->onClick = [this] { quitGame(); };
    pictures_[2]->onClick = [this] { close(); };

    auto* restore = new QPushButton(this);
    restore->setObjectName(exit_names::kRestoreDisplay);
    restore->hide();
    connect(restore, &QPushButton::clicked, this, [this] { guarded([this] { restoreDisplay(); }); });

    makeBorderlessWithoutBackground();
}

void ExitScreen::prepareToShow()
{
    for (std::size_t i = 0; i < std::size(kPictures); ++i)
        pictures_[i]->setPicture(screenPicture(kPictures[i].picture), {});
    shapeToPictures();
}

void ExitScreen::quitGame()
{
    ports_.application.requestQuit();
    restoreDisplay();
}

void ExitScreen::restoreDisplay()
{
    const int code = ports_.display.restore(settings_.savedScreenWidth, settings_.savedScreenHeight);
    // With the flag cleared, the display dialog measures the screen afresh the next time OK is
    // pressed.
    if (code == DISP_CHANGE_SUCCESSFUL)
        settings_.displayChanged = false;
    // Every code has a text for Restore, success included, so a restore always ends in a message.
    const std::string text = displayMessage(DisplayRequest::Restore, code);
    if (!text.empty())
        ports_.messages.message(text);
}

} // namespace kordevan

#include "screens/exit_screen.h"

#include "screens/display_dialog.h"
#include "screens/screen_picture.h"
#include "toolkit/picture_box.h"
#include "toolkit/screen_scale.h"

#include <QPushButton>

#include <array>
#include <iterator>

namespace kordevan {

namespace {

struct PictureRow {
    const char* name;
    const char* picture;
    QRect rect;
};

const PictureRow kPictures[] = {
    {"Image1", ":/pictures/exit_question.bmp", {0, 0, 456, 337}},
    {"Image2", ":/pictures/exit_yes.bmp", {107, 182, 99, 54}},
    {"Image3", ":/pictures/exit_no.bmp", {266, 190, 84, 54}},
};

} // namespace

ExitScreen::ExitScreen(Settings& settings, GamePorts& ports)
    : Screen(ScreenId::TForm8), settings_(settings), ports_(ports)
{
    setFixedDesignSize({455, 335});

    for (std::size_t i = 0; i < std::size(kPictures); ++i) {
        boxes_[i] = new PictureBox(kPictures[i].name, this);
        setDesignGeometry(boxes_[i], kPictures[i].rect);
        boxes_[i]->setKeyTransparent(true);
    }
    boxes_[1]->onClick = [this] { Image2Click(); };
    boxes_[2]->onClick = [this] { Image3Click(); };

    auto* button1 = new QPushButton(this);
    button1->setObjectName("Button1");
    button1->hide();
    connect(button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });

    FormCreate();
}

void ExitScreen::FormCreate()
{
    makeBorderlessWithoutBackground();
}

void ExitScreen::prepareToShow()
{
    for (std::size_t i = 0; i < std::size(kPictures); ++i)
        boxes_[i]->setPicture(screenPicture(kPictures[i].picture), {});
    shapeToPictures();
}

void ExitScreen::Image2Click()
{
    ports_.application.requestQuit();
    Button1Click();
}

void ExitScreen::Image3Click() { close(); }

void ExitScreen::Button1Click()
{
    const int code = ports_.display.restore(settings_.savedScreenWidth, settings_.savedScreenHeight);
    if (code == DISP_CHANGE_SUCCESSFUL)
        settings_.displayChanged = false;
    const std::string text = displayMessage(DisplayRequest::Restore, code);
    if (!text.empty())
        ports_.messages.message(text);
}

} // namespace kordevan

#include "screens/exit_screen.h"

#include "screens/display_dialog.h"
#include "screens/screen_picture.h"
#include "toolkit/picture_box.h"

#include <QPushButton>

namespace kordevan {

ExitScreen::ExitScreen(Settings& settings, GamePorts& ports)
    : Screen(ScreenId::TForm8), settings_(settings), ports_(ports)
{
    setFixedSize(455, 335);

    struct Row {
        const char* name;
        const char* picture;
        QRect rect;
    };
    const Row rows[] = {
        {"Image1", ":/pictures/exit_question.bmp", {0, 0, 456, 337}},
        {"Image2", ":/pictures/exit_yes.bmp", {107, 182, 99, 54}},
        {"Image3", ":/pictures/exit_no.bmp", {266, 190, 84, 54}},
    };
    PictureBox* boxes[3];
    int i = 0;
    for (const Row& row : rows) {
        auto* box = new PictureBox(row.name, this);
        box->setGeometry(row.rect);
        box->setKeyTransparent(true);
        box->setPicture(screenPicture(row.picture), {});
        boxes[i++] = box;
    }
    boxes[1]->onClick = [this] { Image2Click(); };
    boxes[2]->onClick = [this] { Image3Click(); };

    auto* button1 = new QPushButton(this);
    button1->setObjectName("Button1");
    button1->hide();
    connect(button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });

    FormCreate();
}

void ExitScreen::FormCreate()
{
    // Borderless, and no background of its own: only the pictures show over the battle.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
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
    const std::string text = displayMessage(DisplayRequest::Restore, code);
    if (!text.empty())
        ports_.messages.message(text);
}

} // namespace kordevan

#include "screens/title_screen.h"

#include "base/sound_cue_names.h"
#include "base/worker_thread.h"
#include "screens/contact.h"
#include "screens/screen_picture.h"
#include "toolkit/picture_box.h"
#include "toolkit/screen_scale.h"
#include "toolkit/text_label.h"

#include <future>
#include <utility>


namespace kordevan {

TitleScreen::TitleScreen(Settings& settings, GamePorts& ports)
    : Screen(ScreenId::TForm1), settings_(settings), ports_(ports)
{
    setWindowTitle(QStringLiteral("KORDEVAN  "));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedDesignSize({518, 438});
    fillBackground(Qt::black);

    // The first screen waits for its two pictures and for its labels' first
    // fonts: let another thread decode the pictures meanwhile.
    auto pictures = runOnWorkerThread([] {
        return std::pair{screenPicture(":/pictures/title.jpg"), screenPicture(":/pictures/start.bmp")};
    });

    LabelFont small;
    small.pointSize = 8;
    addLabel(this, "Label1", kContactAddress, {448, 0}, small, Qt::red, QColor(Qt::black));
    LabelFont link;
    link.pointSize = 12;
    ScreenLabel* label2 = addLabel(this, "Label2", kContactAddress, {0, 416}, link, Qt::red);
    label2->onClick = [this] { Label2Click(); };
    label2->setCursor(Qt::PointingHandCursor);

    const auto [title, start] = pictures.get();
    image1_ = new PictureBox("Image1", this);
    setDesignGeometry(image1_, {0, 0, 539, 440});
    image1_->setPicture(title, {});
    image1_->onMouseMove = [this](QPoint) { Image1MouseMove(); };

    image4_ = new PictureBox("Image4", this);
    setDesignGeometry(image4_, {392, 383, 120, 49});
    image4_->setKeyTransparent(true);
    image4_->setPicture(start, {});
    image4_->onMouseMove = [this](QPoint) { Image4MouseMove(); };
    image4_->onClick = [this] { Image4Click(); };

    // The link stands over the title picture, as it was made after it.
    label2->raise();

    FormCreate();
}

void TitleScreen::FormCreate()
{
    ports_.sounds.play(storedName(Cue::Greeting), CueMode::Async);
    settings_.appDir = ports_.programFolder;
}

// The START picture changes only with the state: a failed load leaves the
// state alone, so the next movement tries again.
void TitleScreen::loadStart(const char* storedName)
{
    const std::string path = settings_.appDir + storedName;
    image4_->setPicture(ports_.pictures.load(path), path);
}

void TitleScreen::Image4MouseMove()
{
    if (!startHover_)
        loadStart("menu\\start\\ok2.bmp");
    startHover_ = true;
}

void TitleScreen::Image1MouseMove()
{
    if (startHover_)
        loadStart("menu\\start\\ok1.bmp");
    startHover_ = false;
}

void TitleScreen::Image4Click()
{
    ports_.sounds.play(storedName(Cue::Start), CueMode::Sync);
    ports_.modal.showModal(ScreenId::TForm4);
}

void TitleScreen::Label2Click() { ports_.shell.execute("", std::string("mailto:") + kContactAddress); }

} // namespace kordevan

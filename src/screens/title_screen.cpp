#include "screens/title_screen.h"

#include "base/sound_cue_names.h"
#include "base/worker_thread.h"
#include "screens/contact.h"
#include "screens/object_names.h"
#include "screens/screen_picture.h"
#include "toolkit/picture_box.h"
#include "toolkit/screen_scale.h"
#include "toolkit/text_label.h"

#include <future>
#include <utility>

namespace kordevan {

namespace title_names = object_names::title;

TitleScreen::TitleScreen(Settings& settings, GamePorts& ports)
    : Screen(ScreenId::Title),
      settings_(settings),
      ports_(ports)
{
    setWindowTitle(QStringLiteral("KORDEVAN  "));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedDesignSize({518, 438});
    fillBackground(Qt::black);

    // The first screen waits for its two pictures and for its labels' first
    // fonts: let another thread decode the pictures meanwhile.
    auto pictures = runOnWorkerThread([] {
        return std::pair{screenPicture(kTitlePicture), screenPicture(kStartPicture)};
    });

    LabelFont small;
    small.pointSize = 8;
    LabelFont link;
    link.pointSize = 12;
    // The first caption waits for Qt's accessibility to reach the session bus
    // (a few milliseconds at start): the labels load their fonts before it,
    // in that time, rather than when the screen is shown.
    ScreenLabel* address =
        addLabel(this, title_names::kAddress, QString(), {448, 0}, small, Qt::red, QColor(Qt::black));
    ScreenLabel* addressLink = addLabel(this, title_names::kAddressLink, QString(), {0, 416}, link, Qt::red);
    const QString caption = QString::fromUtf8(kContactAddress);
    for (ScreenLabel* label : {address, addressLink})
        label->loadFont(caption);
    for (ScreenLabel* label : {address, addressLink})
        label->setCaption(kContactAddress);
    addressLink->onClick = [this] { writeToAuthor(); };
    addressLink->setCursor(Qt::PointingHandCursor);

    const auto [title, start] = pictures.get();
    titlePicture_ = new PictureBox(title_names::kPicture, this);
    setDesignGeometry(titlePicture_, {0, 0, 539, 440});
    titlePicture_->setPicture(title, {});
    titlePicture_->resampleAhead();
    titlePicture_->onMouseMove = [this](QPoint) { unhighlightStart(); };

    startPicture_ = new PictureBox(title_names::kStart, this);
    setDesignGeometry(startPicture_, {392, 383, 120, 49});
    startPicture_->setKeyTransparent(true);
    startPicture_->setPicture(start, {});
    startPicture_->resampleAhead();
    startPicture_->onMouseMove = [this](QPoint) { highlightStart(); };
    startPicture_->onClick = [this] { openDisplayModeDialog(); };

    // The link stands over the title picture, as it was made after it.
    addressLink->raise();

    greetAndSetAppDir();
}

void TitleScreen::greetAndSetAppDir()
{
    ports_.sounds.play(storedName(Cue::Greeting), CueMode::Async);
    settings_.appDir = ports_.programFolder;
}

// The START picture changes only with the state: a failed load leaves the
// state alone, so the next movement tries again.
void TitleScreen::loadStart(const char* storedName)
{
    const std::string path = settings_.appDir + storedName;
    startPicture_->setPicture(ports_.pictures.load(path), path);
}

void TitleScreen::highlightStart()
{
    if (!startHover_)
        loadStart("menu\\start\\ok2.bmp");
    startHover_ = true;
}

void TitleScreen::unhighlightStart()
{
    if (startHover_)
        loadStart("menu\\start\\ok1.bmp");
    startHover_ = false;
}

void TitleScreen::openDisplayModeDialog()
{
    ports_.sounds.play(storedName(Cue::Start), CueMode::Sync);
    ports_.modal.showModal(ScreenId::DisplayMode);
}

void TitleScreen::writeToAuthor() { ports_.shell.execute("", std::string("mailto:") + kContactAddress); }

} // namespace kordevan

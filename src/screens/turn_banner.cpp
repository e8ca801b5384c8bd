#include "screens/turn_banner.h"

#include "base/timer.h"
#include "toolkit/picture_box.h"
#include "toolkit/screen_scale.h"

namespace kordevan {

TurnBanner::TurnBanner(PictureSource& pictures, Timer& turnClock)
    : Screen(ScreenId::TForm7), pictures_(pictures), turnClock_(turnClock)
{
    image1_ = new PictureBox(QStringLiteral("Image1"), this);
    setDesignPosition(image1_, {0, 0});
    image1_->setAutoSize(true);
    image1_->setKeyTransparent(true);
    image1_->onClick = [this] { Image1Click(); };
    FormCreate();
}

void TurnBanner::FormCreate()
{
    makeBorderlessWithoutBackground();
}

void TurnBanner::load(const std::string& path)
{
    image1_->setPicture(pictures_.load(path), path);
    // The screen takes the size of its content and stays centred.
    setFixedDesignSize(designGeometry(image1_).size());
    shapeToPictures();
}

void TurnBanner::Image1Click()
{
    close();
    turnClock_.setEnabled(true);
}

} // namespace kordevan

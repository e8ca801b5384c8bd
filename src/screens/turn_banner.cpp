/*
 * Shows a borderless picture and enables the turn clock when a click, Return, Enter or Space
 * dismisses it. The constructor leaves the picture box empty, so load() has to run before the
 * banner is shown. The clock is held by reference and must outlive the banner.
 */
#include "screens/turn_banner.h"

#include "base/timer.h"
#include "screens/object_names.h"
#include "toolkit/picture_box.h"
#include "toolkit/screen_scale.h"

namespace kordevan {

TurnBanner::TurnBanner(PictureSource& pictures, Timer& turnClock)
    : Screen(ScreenId::TurnBanner),
      pictures_(pictures),
      turnClock_(turnClock)
{
    picture_ = new PictureBox(object_names::turn_banner::kPicture, this);
    setDesignPosition(picture_, {0, 0});
    picture_->setAutoSize(true);
    picture_->setKeyTransparent(true);
    picture_->onClick = [this] { closeAndStartTurnClock(); };
    bindKeys({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}, [this] { closeAndStartTurnClock(); });
    makeBorderlessWithoutBackground();
}

void TurnBanner::load(const std::string& path)
{
    // Auto-size fits the box to the new picture, and the next step reads that size back.
    picture_->setPicture(pictures_.load(path), path);
    // The screen takes the size of its content and stays centred.
    setFixedDesignSize(designGeometry(picture_).size());
    shapeToPictures();
}

void TurnBanner::closeAndStartTurnClock()
{
    close();
    turnClock_.setEnabled(true);
}

} // namespace kordevan

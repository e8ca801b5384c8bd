#include "toolkit/picture_box.h"

#include "base/worker_thread.h"
#include "toolkit/key_transparency.h"
#include "toolkit/resampled_picture.h"

#include <QBitmap>
#include <QPaintEvent>
#include <QPainter>

namespace kordevan {

PictureBox::PictureBox(const QString& name, QWidget* parent) : PointerElement<QWidget>(parent) { setObjectName(name); }

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(QImage picture, std::string path)
{
    picture_ = std::move(picture);
    path_ = std::move(path);
    refresh();
}

void PictureBox::clearPicture()
{
    picture_ = QImage();
    path_.clear();
    refresh();
}

void PictureBox::setKeyTransparent(bool on)
{
    keyTransparent_ = on;
    refresh();
}

void PictureBox::setAutoSize(bool on)
{
    autoSize_ = on;
    refresh();
}

void PictureBox::refresh()
{
    drawn_ = keyTransparent_ ? withKeyTransparency(picture_) : picture_;
    shown_ = QImage();
    shownAhead_ = {};
    if (autoSize_ && !drawn_.isNull())
        setDesignSize(this, drawn_.size());
    update();
}

void PictureBox::applyScale(const ScreenScale& scale)
{
    applyDesign(this, scale);
    update();
}

bool PictureBox::drawnAsLoaded() const { return screenScale().isIdentity() && devicePixelRatioF() == 1.0; }

QSize PictureBox::shownSize() const
{
    // The picture as if it were a box of its own at the same place: its
    // edges fall where a neighbour of that size would begin.
    const QPoint at = designGeometry(this).topLeft();
    return screenScale().toScreen(QRect(at, drawn_.size())).size();
}

void PictureBox::resampleAhead()
{
    if (drawn_.isNull() || drawnAsLoaded())
        return;
    shownAhead_ = runOnWorkerThread([drawn = drawn_, size = shownSize(), ratio = devicePixelRatioF()] {
        QImage shown;
        resampled(shown, drawn, size, ratio);
        return shown;
    });
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    if (drawn_.isNull())
        return;
    // Made for the size of that time: resampled() makes it again if the size
    // has changed since.
    if (shownAhead_.valid())
        shown_ = shownAhead_.get();
    QPainter painter(this);
    if (drawnAsLoaded()) {
        const QRect target = event->rect().intersected(drawn_.rect());
        painter.drawImage(target, drawn_, target);
        return;
    }
    // A high-density screen gets the picture at its own pixels.
    painter.drawImage(QPoint(0, 0), resampled(shown_, drawn_, shownSize(), devicePixelRatioF()));
}

QRegion PictureBox::opaqueRegion() const
{
    if (drawn_.isNull())
        return {};
    const QImage shape = screenScale().isIdentity()
                             ? drawn_
                             : drawn_.scaled(shownSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return shape.hasAlphaChannel() ? QRegion(QBitmap::fromImage(shape.createAlphaMask())) : QRegion(shape.rect());
}

} // namespace kordevan

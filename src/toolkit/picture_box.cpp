#include "toolkit/picture_box.h"

#include "toolkit/key_transparency.h"

#include <QPaintEvent>
#include <QPainter>

namespace kordevan {

PictureBox::PictureBox(const QString& name, QWidget* parent) : PointerElement<QWidget>(parent)
{
    setObjectName(name);
}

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
    if (autoSize_ && !drawn_.isNull())
        resize(drawn_.size());
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    if (drawn_.isNull())
        return;
    QPainter painter(this);
    const QRect target = event->rect().intersected(drawn_.rect());
    painter.drawImage(target, drawn_, target);
}

} // namespace kordevan

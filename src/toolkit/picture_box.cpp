#include "toolkit/picture_box.h"

#include "base/entry_point.h"
#include "toolkit/key_transparency.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kordevan {

PictureBox::PictureBox(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setMouseTracking(true); // mouse-move events also without a button down
}

PictureBox::~PictureBox() { stopWatching(); }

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

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const auto button = toMouseButton(event->button());
    if (!button)
        return;
    tracker_.press(true, event->button());
    if (onPress)
        runGuarded([&] { onPress(*button); });
}

void PictureBox::releasedAt(Qt::MouseButton button, QPoint pos)
{
    if (tracker_.release(button, pos, [this](bool) { return rect(); }) && onClick)
        runGuarded(onClick);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (watching_ && event->button() == Qt::LeftButton)
        stopWatching();
    releasedAt(event->button(), event->position().toPoint());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove)
        runGuarded([&] { onMouseMove(event->position().toPoint()); });
}

// Qt sends the release of a hidden widget's press elsewhere; watch for it so
// the click still follows when the press handler hid this picture.
void PictureBox::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (tracker_.pending() && !watching_ && qApp) {
        qApp->installEventFilter(this);
        watching_ = true;
    }
}

void PictureBox::stopWatching()
{
    if (watching_ && qApp)
        qApp->removeEventFilter(this);
    watching_ = false;
}

bool PictureBox::eventFilter(QObject*, QEvent* event)
{
    // The release may reach only the window: a hidden widget gets no mouse
    // events. Whichever object sees it first, the global position decides.
    if (event->type() == QEvent::MouseButtonPress) {
        // A new press anywhere ends the old one.
        stopWatching();
        tracker_.reset();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            stopWatching();
            releasedAt(mouse->button(), mapFromGlobal(mouse->globalPosition().toPoint()));
        }
    }
    return false;
}

} // namespace kordevan

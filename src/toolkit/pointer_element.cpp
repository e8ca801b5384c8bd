#include "toolkit/pointer_element.h"

#include "base/entry_point.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace kordevan {

template <class Base>
PointerElement<Base>::~PointerElement()
{
    stopWatching();
}

template <class Base>
void PointerElement<Base>::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const auto button = toMouseButton(event->button());
    if (!button)
        return;
    tracker_.press(true, event->button());
    if (onPress)
        runGuarded([&] { onPress(*button); });
}

template <class Base>
void PointerElement<Base>::releasedAt(Qt::MouseButton button, QPoint pos)
{
    if (tracker_.release(button, pos, [this](bool) { return this->rect(); }) && onClick)
        runGuarded(onClick);
}

template <class Base>
void PointerElement<Base>::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (watching_ && event->button() == Qt::LeftButton)
        stopWatching();
    releasedAt(event->button(), event->position().toPoint());
}

template <class Base>
void PointerElement<Base>::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (onMouseMove)
        runGuarded([&] { onMouseMove(event->position().toPoint()); });
}

// Qt sends the release of a hidden widget's press elsewhere; watch for it so
// the click still follows when the press handler hid this element.
template <class Base>
void PointerElement<Base>::hideEvent(QHideEvent* event)
{
    Base::hideEvent(event);
    if (tracker_.pending() && !watching_ && qApp) {
        qApp->installEventFilter(this);
        watching_ = true;
    }
}

template <class Base>
void PointerElement<Base>::stopWatching()
{
    if (watching_ && qApp)
        qApp->removeEventFilter(this);
    watching_ = false;
}

template <class Base>
bool PointerElement<Base>::eventFilter(QObject*, QEvent* event)
{
    // The release may reach only the window: a hidden widget gets no mouse
    // events. Whichever object sees it first, the global position decides.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false; // another button during the press leaves the click pending
    stopWatching();
    if (event->type() == QEvent::MouseButtonPress)
        tracker_.reset(); // a new primary press ends the old one
    else
        releasedAt(mouse->button(), this->mapFromGlobal(mouse->globalPosition().toPoint()));
    return false;
}

template class PointerElement<QWidget>;
template class PointerElement<QLabel>;
template class PointerElement<QGroupBox>;

} // namespace kordevan

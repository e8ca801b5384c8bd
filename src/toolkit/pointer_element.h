#pragma once

// A screen element that takes the pointer: a picture, a label, the frame of
// the options' track list. Every one follows the same rule as the board: a
// press of any of the game's three buttons runs onPress; a click (PressTracker)
// runs onClick, also when the press handler hid the element; a movement of
// the pointer over it runs onMouseMove. Each handler runs through runGuarded().

#include "base/mouse_button.h"
#include "toolkit/press_tracker.h"

#include <QGroupBox>
#include <QLabel>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <utility>

namespace kordevan {

template <class Base>
class PointerElement : public Base {
public:
    template <typename... Args>
    explicit PointerElement(Args&&... args) : Base(std::forward<Args>(args)...)
    {
        this->setMouseTracking(true); // movements also without a button down
    }
    ~PointerElement() override;

    std::function<void(MouseButton)> onPress;
    std::function<void()> onClick;
    std::function<void(QPoint)> onMouseMove; // position in the element

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void releasedAt(Qt::MouseButton button, QPoint pos);
    void stopWatching();

    PressTracker<bool> tracker_;
    bool watching_ = false;
};

extern template class PointerElement<QWidget>;
extern template class PointerElement<QLabel>;
extern template class PointerElement<QGroupBox>;

// A captioned frame around other elements.
using FrameBox = PointerElement<QGroupBox>;

} // namespace kordevan

#pragma once

// The click rule shared by the board and the screen pictures. A press (any
// button) goes to the element under the pointer. A click follows only for the
// primary button, and only when it comes up inside the pressed element's
// rectangle as that rectangle is at release time -- also when the press
// handler hid the element in between. Another button gives a press, never a
// click; a release outside the element gives nothing.

#include "base/mouse_button.h"

#include <QPoint>
#include <QRect>
#include <Qt>

#include <optional>
#include <utility>

namespace kordevan {

// The game knows three buttons; any other (back, forward, ...) is not an event.
inline std::optional<MouseButton> toMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

template <typename Element>
class PressTracker {
public:
    // A button went down on element (nullopt: on nothing that takes events).
    void press(const std::optional<Element>& element, Qt::MouseButton button)
    {
        if (button == Qt::LeftButton)
            pressed_ = element;
    }

    // A button came up at pos. Returns the element that gets the click, if any.
    // rectOf(element) gives the element's rectangle as it is now.
    template <typename RectOf>
    std::optional<Element> release(Qt::MouseButton button, QPoint pos, RectOf&& rectOf)
    {
        if (button != Qt::LeftButton)
            return std::nullopt;
        std::optional<Element> element = std::exchange(pressed_, std::nullopt);
        if (element && rectOf(*element).contains(pos))
            return element;
        return std::nullopt;
    }

    bool pending() const { return pressed_.has_value(); }
    void reset() { pressed_.reset(); }

private:
    std::optional<Element> pressed_;
};

} // namespace kordevan

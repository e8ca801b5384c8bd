/*
 * An event filter on the application object sees events meant for other objects, and here catches
 * a top-level widget's hide to cut its backing store down to one pixel.
 */
#include "toolkit/hidden_window_stores.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace kordevan {

HiddenWindowStores::HiddenWindowStores() { QCoreApplication::instance()->installEventFilter(this); }

HiddenWindowStores::~HiddenWindowStores()
{
    // The application object may already be gone, and its list of filters with it.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool HiddenWindowStores::eventFilter(QObject* watched, QEvent* event)
{
    // Only a window the program hid, not one the desktop minimised.
    if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || widget->isVisible())
        return false;
    // The size test skips a store that has already been shrunk.
    if (QBackingStore* store = widget->backingStore(); store && store->size() != QSize(1, 1))
        store->resize(QSize(1, 1));
    return false;
}

} // namespace kordevan

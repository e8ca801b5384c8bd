/*
 * Answers size queries from Qt's primary screen and refuses both change and restore with
 * DISP_CHANGE_FAILED, whatever size is asked for.
 */
#include "toolkit/display_unsupported.h"

#include <QGuiApplication>
#include <QScreen>

namespace kordevan {

ScreenSize UnsupportedDisplay::currentSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize size = screen->size();
    return {size.width(), size.height()};
}

int UnsupportedDisplay::change(int, int) { return DISP_CHANGE_FAILED; }

int UnsupportedDisplay::restore(int, int) { return DISP_CHANGE_FAILED; }

} // namespace kordevan

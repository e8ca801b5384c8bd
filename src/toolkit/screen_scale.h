#pragma once

// The screens are laid out in design pixels for a screen of 1024x768 (or
// 800x600 in the battle screen's small layout). On a larger screen whose size
// the game did not change, every screen is drawn larger by one factor, as one
// picture: widgets stand, paint and measure their fonts in screen pixels,
// and the pointer is mapped back to design pixels. The rules, the layout
// tables and everything the driver reports keep speaking in design pixels.
//
// This file keeps the factor in force for the whole program and the design
// geometry of every widget; scale_fraction.h has the factor's arithmetic.

#include "toolkit/scale_fraction.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kordevan {

// The factor in force for every screen of the game.
const ScreenScale& screenScale();

// Keeps the factor fitting the primary screen from now on: measures it now,
// again whenever its size changes, and gives the widgets a style whose
// metrics (indicators, scroll bars, frames) follow the factor. Call once,
// before the screens are built.
void followScreenSize();

// The screen size the layout in force was made for; kFullLayoutScreen at start.
void setDesignScreen(QSize size);
QSize designScreen();

// Sets the factor and lays every widget out again. followScreenSize() calls
// it; tests may call it directly.
void applyScreenScale(const ScreenScale& scale);

// A widget's place in design pixels, relative to its parent's design origin.
// It is kept through every change of the factor. Any Qt widget can have one.
void setDesignGeometry(QWidget* widget, const QRect& design);
// Only records it, for a widget that places itself.
void recordDesignGeometry(QWidget* widget, const QRect& design);
void setDesignPosition(QWidget* widget, QPoint design);
void setDesignSize(QWidget* widget, QSize design);
// A widget that has none is read back from where it stands.
QRect designGeometry(const QWidget* widget);
// A widget's font in design pixels or points.
void setDesignFont(QWidget* widget, const QFont& design);
// A point in the widget (screen pixels) in the widget's design coordinates.
QPoint designPointIn(const QWidget* widget, QPoint local);

// Our own widgets that place or paint themselves by the factor in their own
// way; every other widget with a design geometry or font is placed by it.
class ScaledWidget {
public:
    // Runs after every change of the factor: children first, then windows.
    virtual void applyScale(const ScreenScale& scale) = 0;

protected:
    ~ScaledWidget() = default;
};

// What applyScreenScale() does for a widget that is no ScaledWidget: its
// design geometry and font at the given factor.
void applyDesign(QWidget* widget, const ScreenScale& scale);

} // namespace kordevan

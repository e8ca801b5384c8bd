#pragma once

// The screens are laid out in design pixels for a screen of 1024x768 (or
// 800x600 in the battle screen's small layout). On a larger screen whose size
// the game did not change, every screen is drawn larger by one factor, as one
// picture: widgets stand, paint and measure their fonts in screen pixels,
// and the pointer is mapped back to design pixels. The rules, the layout
// tables and everything the driver reports keep speaking in design pixels.
//
// Where a design pixel lands: the screen pixels whose centres lie inside the
// scaled design rectangle belong to it. A pixel is therefore drawn by the
// element that a press on it reaches, and two neighbours share their edge.

#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

class QWidget;

namespace kordevan {

// The factor is kept as a fraction (the screen's size over the layout's), so
// that the mapping both ways is exact integer arithmetic.
class ScreenScale {
public:
    ScreenScale() = default;
    ScreenScale(int numerator, int denominator);

    double factor() const { return static_cast<double>(numerator_) / denominator_; }
    bool isIdentity() const { return numerator_ == denominator_; }

    // The first screen pixel at or after design coordinate v.
    int toScreen(int v) const;
    // The design pixel that holds the centre of screen pixel x.
    int toDesign(int x) const;
    QPoint toScreen(QPoint p) const { return {toScreen(p.x()), toScreen(p.y())}; }
    QPoint toDesign(QPoint p) const { return {toDesign(p.x()), toDesign(p.y())}; }
    // Both edges mapped, so that neighbouring rectangles stay neighbours.
    QRect toScreen(const QRect& design) const;
    // The screen size of a design size that starts at design coordinate 0.
    QSize toScreen(QSize design) const { return {toScreen(design.width()), toScreen(design.height())}; }
    // The same face at the scaled size: drawn as text, never as a bitmap.
    QFont font(const QFont& design) const;

    // The factor that makes a layout made for designScreen fill screen
    // (logical pixels), centred, as large as fits; never drawn smaller than
    // its own design pixels on the physical screen, so 1 unless the screen is
    // larger, and as low as 1 / devicePixelRatio on a high-density screen.
    static ScreenScale fitting(QSize screen, QSize designScreen, double devicePixelRatio);

    friend bool operator==(const ScreenScale& a, const ScreenScale& b)
    {
        return static_cast<long long>(a.numerator_) * b.denominator_ == static_cast<long long>(b.numerator_) * a.denominator_;
    }

private:
    int numerator_ = 1;
    int denominator_ = 1;
};

// The pixel under a pointer position (floor, also at fractional positions
// of a high-density screen).
QPoint pixelAt(QPointF position);

// The factor in force for every screen of the game.
const ScreenScale& screenScale();

// Keeps the factor fitting the primary screen from now on: measures it now,
// again whenever its size changes, and gives the widgets a style whose
// metrics (indicators, scroll bars, frames) follow the factor. Call once,
// before the screens are built.
void followScreenSize();

// The screen size the layout in force was made for; 1024x768 at start.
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

#pragma once

// The factor between design pixels and screen pixels, and the exact mapping
// both ways.
//
// Where a design pixel lands: the screen pixels whose centres lie inside the
// scaled design rectangle belong to it. A pixel is therefore drawn by the
// element that a press on it reaches, and two neighbours share their edge.

#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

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
        return static_cast<long long>(a.numerator_) * b.denominator_
               == static_cast<long long>(b.numerator_) * a.denominator_;
    }

private:
    int numerator_ = 1;
    int denominator_ = 1;
};

// The pixel under a pointer position (floor, also at fractional positions
// of a high-density screen).
QPoint pixelAt(QPointF position);

} // namespace kordevan

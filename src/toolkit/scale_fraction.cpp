/*
 * Converts between design and screen pixels with a reduced fraction, using 64-bit integers in
 * between so that products do not overflow. Both directions test pixel centres, which is why
 * halves appear in the formulas, doubled away to stay in integers. Only fonts and the lower limit
 * in fitting() go through floating point.
 */
#include "toolkit/scale_fraction.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kordevan {

namespace {

long long floorDiv(long long a, long long b) // b > 0
{
    // Plain division rounds towards zero, which is wrong below it: floorDiv(-7, 2) is -((7 + 1) /
    // 2) = -4.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

ScreenScale::ScreenScale(int numerator, int denominator)
{
    if (numerator <= 0 || denominator <= 0)
        return; // stays 1
    const int common = std::gcd(numerator, denominator);
    numerator_ = numerator / common;
    denominator_ = denominator / common;
}

int ScreenScale::toScreen(int v) const
{
    // ceil(v * n / d - 1/2)
    const long long n = numerator_, d = denominator_;
    // Negating before and after turns the floor into a ceiling. At 3/2, v = 2 gives (12 - 2) / 4 =
    // 2.5, so 3.
    return static_cast<int>(-floorDiv(-(2LL * v * n - d), 2 * d));
}

int ScreenScale::toDesign(int x) const
{
    // floor((x + 1/2) * d / n)
    const long long n = numerator_, d = denominator_;
    // At 3/2, screen pixel 2 gives 10 / 6, so design pixel 1, and screen pixel 3 gives 14 / 6, so
    // 2.
    return static_cast<int>(floorDiv((2LL * x + 1) * d, 2 * n));
}

QRect ScreenScale::toScreen(const QRect& design) const
{
    const QPoint topLeft = toScreen(design.topLeft());
    const QPoint end = toScreen(design.topLeft() + QPoint(design.width(), design.height()));
    // The size depends on the position: at 3/2 a design pixel at 0 is one screen pixel wide, the
    // one at 1 covers two.
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

QFont ScreenScale::font(const QFont& design) const
{
    if (isIdentity())
        return design;
    QFont font = design;
    // pixelSize() is -1 for a font set in points, which is then scaled by its point size.
    if (design.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(design.pixelSize() * factor()))));
    else if (design.pointSizeF() > 0)
        font.setPointSizeF(design.pointSizeF() * factor());
    return font;
}

ScreenScale ScreenScale::fitting(QSize screen, QSize designScreen, double devicePixelRatio)
{
    if (screen.isEmpty() || designScreen.isEmpty())
        return {};
    // The smaller of the two ratios, as a fraction.
    ScreenScale fit = static_cast<long long>(screen.width()) * designScreen.height()
                              <= static_cast<long long>(screen.height()) * designScreen.width()
                          ? ScreenScale(screen.width(), designScreen.width())
                          : ScreenScale(screen.height(), designScreen.height());
    // Not below one design pixel per physical pixel.
    constexpr int kUnit = 1024;
    // A ratio of 1.5 becomes 1536, so the limit is 1024/1536 = 2/3. The max() keeps a ratio below
    // 1 from lifting the limit above 1.
    const int physical = std::max(kUnit, static_cast<int>(std::lround(devicePixelRatio * kUnit)));
    const ScreenScale floor(kUnit, physical);
    return fit.factor() < floor.factor() ? floor : fit;
}

QPoint pixelAt(QPointF position)
{
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

} // namespace kordevan

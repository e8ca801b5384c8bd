#include "toolkit/screen_scale.h"

#include <QApplication>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kordevan {

namespace {

constexpr const char* kDesignRect = "kordevanDesignRect";
constexpr const char* kDesignFont = "kordevanDesignFont";

long long floorDiv(long long a, long long b) // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Sizes of indicators, scroll bars, frames and margins follow the factor, so
// that radio buttons, edit boxes and menus grow with their text.
class ScaledStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        const ScreenScale& scale = screenScale();
        return scale.isIdentity() ? base : static_cast<int>(std::lround(base * scale.factor()));
    }
};

struct ScaleState {
    ScreenScale scale;
    QSize designScreen{1024, 768};
    bool following = false;
    QMetaObject::Connection watching;
    bool fontRecorded = false;
    QFont designAppFont;
};

ScaleState& state()
{
    static ScaleState s;
    return s;
}

void measure()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const ScreenScale next = ScreenScale::fitting(screen->geometry().size(), state().designScreen, screen->devicePixelRatio());
    if (!(next == state().scale))
        applyScreenScale(next);
}

void watch(QScreen* screen)
{
    QObject::disconnect(state().watching);
    if (screen)
        state().watching = QObject::connect(screen, &QScreen::geometryChanged, qApp, [] { measure(); });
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
    return static_cast<int>(-floorDiv(-(2 * v * n - d), 2 * d));
}

int ScreenScale::toDesign(int x) const
{
    // floor((x + 1/2) * d / n)
    const long long n = numerator_, d = denominator_;
    return static_cast<int>(floorDiv((2LL * x + 1) * d, 2 * n));
}

QRect ScreenScale::toScreen(const QRect& design) const
{
    const QPoint topLeft = toScreen(design.topLeft());
    const QPoint end = toScreen(design.topLeft() + QPoint(design.width(), design.height()));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

QFont ScreenScale::font(const QFont& design) const
{
    if (isIdentity())
        return design;
    QFont font = design;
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
    ScreenScale fit = static_cast<long long>(screen.width()) * designScreen.height() <=
                              static_cast<long long>(screen.height()) * designScreen.width()
                          ? ScreenScale(screen.width(), designScreen.width())
                          : ScreenScale(screen.height(), designScreen.height());
    // Not below one design pixel per physical pixel.
    constexpr int kUnit = 1024;
    const int physical = std::max(kUnit, static_cast<int>(std::lround(devicePixelRatio * kUnit)));
    const ScreenScale floor(kUnit, physical);
    return fit.factor() < floor.factor() ? floor : fit;
}

QPoint pixelAt(QPointF position)
{
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

const ScreenScale& screenScale() { return state().scale; }

void followScreenSize()
{
    ScaleState& s = state();
    if (!s.following && qApp) {
        s.following = true;
        if (QStyle* current = QApplication::style()) {
            if (QStyle* base = QStyleFactory::create(current->name()))
                QApplication::setStyle(new ScaledStyle(base));
        }
        watch(QGuiApplication::primaryScreen());
        QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, qApp, [](QScreen* screen) {
            watch(screen);
            measure();
        });
    }
    measure();
}

void setDesignScreen(QSize size)
{
    state().designScreen = size;
    if (state().following)
        measure();
}

QSize designScreen() { return state().designScreen; }

void applyScreenScale(const ScreenScale& scale)
{
    ScaleState& s = state();
    if (!s.fontRecorded) {
        s.fontRecorded = true;
        s.designAppFont = QApplication::font();
        // Nothing to change yet: the application's fonts stay as the desktop gave them.
        if (scale.isIdentity()) {
            s.scale = scale;
            return;
        }
    }
    s.scale = scale;
    // Widgets without a font of their own (buttons, radio buttons, edit
    // boxes, menus, message boxes) follow the application's font.
    QApplication::setFont(scale.font(s.designAppFont));
    const QWidgetList widgets = QApplication::allWidgets();
    for (bool windows : {false, true}) {
        for (QWidget* widget : widgets) {
            if (widget->isWindow() != windows)
                continue;
            if (auto* scaled = dynamic_cast<ScaledWidget*>(widget))
                scaled->applyScale(scale);
            else
                applyDesign(widget, scale);
        }
    }
}

void applyDesign(QWidget* widget, const ScreenScale& scale)
{
    const QVariant rect = widget->property(kDesignRect);
    if (rect.isValid())
        widget->setGeometry(scale.toScreen(rect.toRect()));
    const QVariant font = widget->property(kDesignFont);
    if (font.isValid())
        widget->setFont(scale.font(font.value<QFont>()));
}

void setDesignGeometry(QWidget* widget, const QRect& design)
{
    recordDesignGeometry(widget, design);
    widget->setGeometry(screenScale().toScreen(design));
}

void recordDesignGeometry(QWidget* widget, const QRect& design) { widget->setProperty(kDesignRect, design); }

void setDesignPosition(QWidget* widget, QPoint design)
{
    const QVariant rect = widget->property(kDesignRect);
    setDesignGeometry(widget, QRect(design, rect.isValid() ? rect.toRect().size() : QSize(0, 0)));
}

void setDesignSize(QWidget* widget, QSize design)
{
    setDesignGeometry(widget, QRect(designGeometry(widget).topLeft(), design));
}

QRect designGeometry(const QWidget* widget)
{
    const QVariant rect = widget->property(kDesignRect);
    if (rect.isValid())
        return rect.toRect();
    // Placed by Qt alone: where it stands now, read back.
    const ScreenScale& scale = screenScale();
    const QPoint topLeft = scale.toDesign(widget->pos());
    const QPoint end = scale.toDesign(widget->pos() + QPoint(widget->width(), widget->height()));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

void setDesignFont(QWidget* widget, const QFont& design)
{
    widget->setProperty(kDesignFont, design);
    widget->setFont(screenScale().font(design));
}

QPoint designPointIn(const QWidget* widget, QPoint local)
{
    const ScreenScale& scale = screenScale();
    const QPoint origin = designGeometry(widget).topLeft();
    return scale.toDesign(scale.toScreen(origin) + local) - origin;
}

} // namespace kordevan

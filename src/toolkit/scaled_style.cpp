#include "toolkit/scaled_style.h"

#include "toolkit/screen_scale.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include <cmath>

namespace kordevan {

namespace {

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

} // namespace

void installScaledStyle()
{
    if (QStyle* current = QApplication::style()) {
        if (QStyle* base = QStyleFactory::create(current->name()))
            QApplication::setStyle(new ScaledStyle(base));
    }
}

} // namespace kordevan

/*
 * Holds the one scale factor of the application and brings widgets into line with it. Design
 * geometry and fonts are stored on each widget as dynamic properties, and screen values are worked
 * out from those afresh, so rounding does not pile up over several changes. Once
 * followScreenSize() has run, a change of the primary screen or of the design screen leads through
 * measure() to applyScreenScale(), which goes over the existing widgets.
 */
#include "toolkit/screen_scale.h"

#include "base/layout_screens.h"
#include "toolkit/scaled_style.h"

#include <QApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace kordevan {

namespace {

constexpr const char* kDesignRect = "kordevanDesignRect";
constexpr const char* kDesignFont = "kordevanDesignFont";

struct ScaleState {
    ScreenScale scale;
    QSize designScreen{kFullLayoutScreen.width, kFullLayoutScreen.height};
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
    const ScreenScale next =
        ScreenScale::fitting(screen->geometry().size(), state().designScreen, screen->devicePixelRatio());
    // An equal factor stops here, so a geometry change that does not alter the fit touches no
    // widget.
    if (!(next == state().scale))
        applyScreenScale(next);
}

void watch(QScreen* screen)
{
    // Without this, a screen that is no longer the primary one would go on triggering measure().
    QObject::disconnect(state().watching);
    if (screen)
        state().watching = QObject::connect(screen, &QScreen::geometryChanged, qApp, [] { measure(); });
}

} // namespace

const ScreenScale& screenScale() { return state().scale; }

void followScreenSize()
{
    ScaleState& s = state();
    // Without an application object, following stays false, so a later call can still set up the
    // watching. Repeated calls only measure again.
    if (!s.following && qApp) {
        s.following = true;
        installScaledStyle();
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
    // Before followScreenSize() the size is only stored for the first measurement.
    state().designScreen = size;
    if (state().following)
        measure();
}

QSize designScreen() { return state().designScreen; }

void applyScreenScale(const ScreenScale& scale)
{
    ScaleState& s = state();
    // Recorded once, before any scaling; reading it again later would scale a font that is already
    // scaled.
    if (!s.fontRecorded) {
        s.fontRecorded = true;
        s.designAppFont = QApplication::font();
        // Nothing to change yet: the application's fonts stay as the desktop gave them.
        if (scale.isIdentity()) {
            s.scale = scale;
            return;
        }
    }
    // Must be set before the fonts and widgets below, because the style's metrics and the design
    // functions read it through screenScale().
    s.scale = scale;
    // Widgets without a font of their own (buttons, radio buttons, edit
    // boxes, menus, message boxes) follow the application's font.
    QApplication::setFont(scale.font(s.designAppFont));
    const QWidgetList widgets = QApplication::allWidgets();
    // Child widgets come first and windows second, so a window's applyScale() finds its children
    // already scaled. The list is a snapshot, so an applyScale() must not delete other widgets.
    for (bool windows : {false, true}) {
        for (QWidget* widget : widgets) {
            if (widget->isWindow() != windows)
                continue;
            // A ScaledWidget takes over completely: its applyScale() has to call applyDesign()
            // itself if recorded values should count.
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

// Does not move the widget; the rectangle takes effect at the next applyDesign().
void recordDesignGeometry(QWidget* widget, const QRect& design) { widget->setProperty(kDesignRect, design); }

void setDesignPosition(QWidget* widget, QPoint design)
{
    const QVariant rect = widget->property(kDesignRect);
    // With nothing recorded yet the widget becomes 0x0, so its size has to be set afterwards.
    setDesignGeometry(widget, QRect(design, rect.isValid() ? rect.toRect().size() : QSize(0, 0)));
}

void setDesignSize(QWidget* widget, QSize design)
{
    // For a widget with no record, this also fixes its present position, read back in design
    // pixels, as its design position.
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
    // Goes through the origin because pixel widths vary with position. At 3/2 with origin 1, local
    // pixel 1 is screen pixel 2, design pixel 1, so 0 within the widget; toDesign(1) alone would
    // give 1.
    return scale.toDesign(scale.toScreen(origin) + local) - origin;
}

} // namespace kordevan

/*
 * Gives the game's screens their common behaviour: a size fixed in design pixels and scaled, a
 * place at the centre of the primary screen, an optional shape, and key handling. Flags tie
 * showing, scaling and shaping together: setShape() marks the screen as shaped, applyScale() on a
 * hidden screen only notes that the shape is stale, and the next showEvent() rebuilds it. One-time
 * preparation also waits for the first showEvent().
 */
#include "screens/screen.h"

#include "base/entry_point.h"
#include "screens/object_names.h"
#include "toolkit/text_label.h"
#include "toolkit/picture_box.h"
#include "base/timer.h"

#include <QKeyEvent>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace kordevan {

ScreenLabel* addLabel(QWidget* parent, const char* name, const QString& caption, QPoint at, const LabelFont& font,
                      QColor color, std::optional<QColor> background)
{
    auto* label = new ScreenLabel(QString::fromLatin1(name), parent, font, color);
    label->setBackground(background);
    label->setCaption(caption.toStdString());
    label->setPosition(at.x(), at.y());
    return label;
}

QString screenName(ScreenId id) { return QString::fromLatin1(object_names::screen(id)); }

Screen::Screen(ScreenId id, QWidget* parent) : QDialog(parent), id_(id)
{
    setObjectName(screenName(id));
    // A change of resolution reaches Qt a little after the request: place
    // a shown screen again once it has.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::geometryChanged, this, [this] {
            if (isVisible())
                placeOnScreen();
        });
}

void Screen::fillBackground(QColor color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
}

void Screen::setFixedDesignSize(QSize size)
{
    designSize_ = size;
    setFixedSize(screenScale().toScreen(size));
}

void Screen::applyScale(const ScreenScale& scale)
{
    // The size is invalid until setFixedDesignSize() has been called; such a screen keeps the size
    // it has.
    if (designSize_.isValid())
        setFixedSize(scale.toScreen(designSize_));
    if (!isVisible()) {
        // Its labels take their new size when shown: shape it then.
        reshapeWhenShown_ = shaped_;
        return;
    }
    if (shaped_)
        reshape();
    placeOnScreen();
}

void Screen::makeBorderlessWithoutBackground()
{
    // Changing the flags hides a window that is already shown, so call this before showing the
    // screen.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void Screen::setShape(const QRegion& shape)
{
    shaped_ = true;
    setMask(shape);
}

void Screen::shapeToPictures()
{
    QRegion shape;
    // PictureBox has no meta-object of its own, so findChildren<PictureBox*>
    // would take every widget for one: ask C++ instead.
    for (QWidget* child : findChildren<QWidget*>()) {
        const auto* box = dynamic_cast<const PictureBox*>(child);
        if (!box || box->isHidden() || box->drawnPicture().isNull())
            continue;
        // The box's region starts at its own corner: pos() moves it into the screen's coordinates,
        // and the geometry cuts off what reaches beyond the box.
        shape += box->opaqueRegion().translated(box->pos()) & box->geometry();
    }
    setShape(shape);
}

void Screen::placeOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // At identity scale, a 657 x 324 screen on a 1920 x 1080 display has its centre put at
        // (959, 539) and so its corner at (631, 378).
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}

bool Screen::locate(const QString& name, QWidget*& widget, QPoint& point)
{
    auto* child = findChild<QWidget*>(name);
    if (!child)
        return false;
    widget = child;
    point = child->rect().center();
    return true;
}

void Screen::showEvent(QShowEvent* event)
{
    if (!prepared_) {
        // Set before the call, so a preparation that fails is not run again. The screen already
        // counts as visible here: widgets made in prepareToShow() must be shown explicitly.
        prepared_ = true;
        runGuarded([this] { prepareToShow(); });
    }
    if (std::exchange(reshapeWhenShown_, false))
        reshape();
    QDialog::showEvent(event);
}

void Screen::bindKeys(std::initializer_list<int> keys, const std::function<void()>& action)
{
    for (int key : keys)
        keyActions_.emplace_back(key, action);
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    // The first binding wins when a key is bound twice.
    const auto bound = std::ranges::find(keyActions_, event->key(), &std::pair<int, std::function<void()>>::first);
    if (bound != keyActions_.end()) {
        // Repeats are accepted too, or a held key would go on to QDialog's own handling.
        event->accept();
        if (!event->isAutoRepeat())
            bound->second();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Screen::done(int result)
{
    // Read before QDialog::done() hides the screen; a second call on a closed screen then reports
    // nothing.
    const bool wasOpen = isVisible();
    QDialog::done(result);
    if (wasOpen && onClosed)
        onClosed();
}

void Screen::registerTimer(Timer& timer) { timers_.emplace_back(timer.name(), &timer); }

void Screen::registerMusicPlayer(const std::string& name, MusicPlayer& player) { music_.emplace_back(name, &player); }

void Screen::guarded(const std::function<void()>& handler) { runGuarded(handler); }

} // namespace kordevan

#pragma once

// One of the nine screens. Each is created once at program start and lives
// for the whole run; all but the title screen are shown modally.

#include "base/ports.h"
#include "toolkit/screen_scale.h"

#include <QDialog>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kordevan {

class Timer;
class MusicPlayer;
class ScreenLabel;
struct LabelFont;

// A label of a screen: plain-text caption at (left, top), autosized.
ScreenLabel* addLabel(QWidget* parent, const char* name, const QString& caption, QPoint at, const LabelFont& font,
                      QColor color = Qt::black, std::optional<QColor> background = std::nullopt);

QString screenName(ScreenId id);

class Screen : public QDialog, public ScaledWidget {
public:
    explicit Screen(ScreenId id, QWidget* parent = nullptr);

    ScreenId id() const { return id_; }

    // What the screen does each time it is shown modally, once it is on
    // screen (the loading screen loads the pictures, for one).
    virtual void activate() {}

    // Puts the screen where it is shown: centred on the primary screen.
    virtual void placeOnScreen();

    // Takes its size at the screen's scale again, and its place when shown.
    void applyScale(const ScreenScale& scale) override;

    // Named elements that are not widgets, for the driver's dump.
    const std::vector<std::pair<std::string, Timer*>>& timers() const { return timers_; }
    const std::vector<std::pair<std::string, MusicPlayer*>>& musicPlayers() const { return music_; }

    // Where a press on the named element lands: the widget that receives it
    // and the point in that widget. Board sprites are not widgets; the battle
    // screen answers for them. False when the screen has no such element.
    virtual bool locate(const QString& name, QWidget*& widget, QPoint& point);

    // Told when the screen closes, whichever way (the driver prints it).
    std::function<void()> onClosed;

    void done(int result) override;

protected:
    // Runs once, when the screen is first shown: what only a shown screen
    // needs (its larger pictures) is made here, not while the game starts.
    virtual void prepareToShow() {}
    void showEvent(QShowEvent* event) override;
    // Escape closes no screen of ours (a dialog would take it as Cancel):
    // screens close by their own buttons and pictures or the title bar.
    // A key bound below runs its action instead, once a press (a held key's
    // repeats do nothing).
    void keyPressEvent(QKeyEvent* event) override;
    // Keys for a step the pointer can take on this screen: each of `keys`
    // runs `action`.
    void bindKeys(std::initializer_list<int> keys, const std::function<void()>& action);

    // A screen that fills its background with one colour.
    void fillBackground(QColor color);

    // The size of the screen's client area in design pixels.
    void setFixedDesignSize(QSize size);

    // No title bar or border, and no background of its own: only what the
    // screen's elements draw shows over what lies beneath.
    void makeBorderlessWithoutBackground();

    // For a screen that paints no background of its own: only its pictures
    // show, also where no compositor could blend a transparent window.
    void shapeToPictures();
    // Shapes the screen again after a change of scale, once it has been
    // shaped; shapeToPictures() unless a screen shapes itself otherwise.
    virtual void reshape() { shapeToPictures(); }
    // Only the region shows and takes the pointer.
    void setShape(const QRegion& shape);

    void registerTimer(Timer& timer);
    void registerMusicPlayer(const std::string& name, MusicPlayer& player);

    // Runs a handler of this screen through the one error wrapper.
    static void guarded(const std::function<void()>& handler);

private:
    std::vector<std::pair<int, std::function<void()>>> keyActions_;
    ScreenId id_;
    bool prepared_ = false;
    bool shaped_ = false;
    bool reshapeWhenShown_ = false;
    QSize designSize_;
    std::vector<std::pair<std::string, Timer*>> timers_;
    std::vector<std::pair<std::string, MusicPlayer*>> music_;
};

} // namespace kordevan

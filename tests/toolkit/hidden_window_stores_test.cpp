/*
 * Checks through QWidget::backingStore() that a hidden top-level window shrinks its store to 1x1
 * and gets it back at full size when shown again. Solid-coloured widgets make the picture easy to
 * judge: after each showing the window is grabbed from the screen and compared pixel by pixel. The
 * grabs are compared only at a device pixel ratio of 1, while the store sizes are checked at every
 * ratio.
 */
#include "toolkit/hidden_window_stores.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kordevan {
namespace {

class Painted : public QWidget {
public:
    explicit Painted(QColor color, QWidget* parent = nullptr) : QWidget(parent), color_(color) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

private:
    QColor color_;
};

void showAndWait(QWidget& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
}

// What the screen holds for the window: its store's picture.
QImage onScreen(QWidget& window) { return window.screen()->grabWindow(window.winId()).toImage(); }

// An image without pixels passes, so the size is asserted before regions are cut from a grab.
bool allOf(const QImage& image, QColor color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != color)
                return false;
    return true;
}

TEST(HiddenWindowStores, HiddenWindowGivesBackItsStoreAndComesBackWhole)
{
    // Nothing is called on this object; it only has to be alive while the windows hide and show.
    const HiddenWindowStores stores;
    Painted dialog(Qt::red);
    dialog.setFixedSize(200, 120);
    Painted corner(Qt::blue, &dialog);
    corner.setGeometry(0, 0, 20, 20);
    showAndWait(dialog);
    ASSERT_EQ(dialog.backingStore()->size(), QSize(200, 120));

    // The second round shows that a store which was given back once can be given back again.
    for (int showing = 0; showing < 2; ++showing) {
        dialog.hide();
        EXPECT_EQ(dialog.backingStore()->size(), QSize(1, 1)) << "showing " << showing;
        showAndWait(dialog);
        EXPECT_EQ(dialog.backingStore()->size(), QSize(200, 120)) << "showing " << showing;
        // Qt grabs a window over a desktop scale only in part.
        if (dialog.devicePixelRatioF() != 1.0)
            continue;
        const QImage shown = onScreen(dialog);
        ASSERT_EQ(shown.size(), QSize(200, 120));
        EXPECT_TRUE(allOf(shown.copy(0, 0, 20, 20), Qt::blue));
        EXPECT_TRUE(allOf(shown.copy(20, 0, 180, 120), Qt::red));
    }
}

TEST(HiddenWindowStores, ShownWindowsAndHiddenChildrenKeepTheirStores)
{
    const HiddenWindowStores stores;
    Painted title(Qt::green), dialog(Qt::red);
    title.setFixedSize(150, 100);
    dialog.setFixedSize(80, 60);
    Painted child(Qt::blue, &title);
    child.setGeometry(10, 10, 30, 30);
    showAndWait(title);
    showAndWait(dialog);

    // A child paints into its window's store, so hiding it must leave the title's 150x100 store
    // alone, while hiding the dialog, a window of its own, shrinks one.
    child.hide();
    dialog.hide();
    // Gives the title time to repaint the place the child left, so that the grab is green
    // throughout.
    QTest::qWait(20);
    EXPECT_EQ(title.backingStore()->size(), QSize(150, 100));
    if (title.devicePixelRatioF() == 1.0) {
        EXPECT_TRUE(allOf(onScreen(title), Qt::green));
    }
    EXPECT_EQ(dialog.backingStore()->size(), QSize(1, 1));
}

} // namespace
} // namespace kordevan

/*
 * Covers key transparency, the picture box and the text label, from single pixels up to mouse
 * clicks. The fixture puts a box and a label on a green screen and has their handlers write to one
 * shared log, which the click test compares with the expected order of events. Mouse events go to
 * the screen's window instead of to the elements, so Qt's own delivery decides who receives them.
 * The remaining tests read sizes, colours and texts back from the elements.
 */
#include "toolkit/key_transparency.h"
#include "toolkit/picture_box.h"
#include "toolkit/text_label.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kordevan {
namespace {

// A 120x49 picture like START: red lettering on a white key colour.
QImage startPicture()
{
    QImage picture(120, 49, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 20; y < 30; ++y)
        for (int x = 20; x < 100; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    return picture;
}

TEST(KeyTransparency, ClearsEveryPixelOfTheBottomLeftColour)
{
    QImage picture = startPicture();
    picture.setPixel(0, 48, qRgb(0, 255, 0)); // the key is whatever lies bottom-left
    picture.setPixel(60, 10, qRgb(0, 255, 0));
    const QImage out = withKeyTransparency(picture);
    EXPECT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
    // Zero in all four channels is a fully transparent pixel; (60, 10) shows that a key pixel is
    // cleared even where it does not touch the corner.
    EXPECT_EQ(out.pixel(0, 48), 0u);
    EXPECT_EQ(out.pixel(60, 10), 0u);
    // White would be the key of the unchanged picture, but with green in the corner it has to stay
    // opaque.
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(50, 25), qRgb(255, 0, 0));
    EXPECT_TRUE(withKeyTransparency(QImage()).isNull());
}

// A screen with a picture box and a label on it, driven through its window.
class PictureBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.resize(300, 220);
        screen.setAutoFillBackground(true);
        QPalette p = screen.palette();
        // Green occurs nowhere in the picture, so green seen inside the box can only be the screen
        // showing through.
        p.setColor(QPalette::Window, Qt::green);
        screen.setPalette(p);
        box = new PictureBox(QStringLiteral("Image4"), &screen);
        box->move(50, 50);
        box->setAutoSize(true);
        box->setKeyTransparent(true);
        box->setPicture(startPicture(), "menu/start/start.bmp");
        label = new ScreenLabel(QStringLiteral("Label2"), &screen);
        label->setCaption("kontakt@example.org");
        label->setPosition(50, 150);
        listen(*box);
        listen(*label);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }

    // A template because it assigns the same two callbacks on a PictureBox and on a ScreenLabel.
    // The press handler keeps a reference to the element, which the screen owns as its parent, and
    // can hide it in the middle of its own press.
    template <class Element>
    void listen(Element& element)
    {
        element.onPress = [this, &element](MouseButton b) {
            log.push_back(b == MouseButton::Left ? "press left" : "press other");
            if (hideOnPress)
                element.hide();
        };
        element.onClick = [this] { log.push_back("click"); };
    }

    QWidget screen;
    PictureBox* box = nullptr;
    ScreenLabel* label = nullptr;
    std::vector<std::string> log;
    bool hideOnPress = false;
};

// One pointer sequence and the log it must leave. The press always lands on the element;
// releaseInside chooses where the button comes up, and hideOnPress makes the element vanish in
// between.
struct ClickCase {
    const char* what;
    Qt::MouseButton button;
    bool releaseInside;
    bool hideOnPress;
    bool rightPressBetween; // the right button goes down and up while the button is held
    std::vector<std::string> expected;
};

// The same rule for every element that takes the pointer. A right press
// while the primary button is held is a press of its own and leaves the
// click alone: the primary button still went down and came up on the element.
TEST_F(PictureBoxTest, PicturesAndLabelsFollowOneClickRule)
{
    const ClickCase cases[] = {
        {"left click", Qt::LeftButton, true, false, false, {"press left", "click"}},
        {"right button", Qt::RightButton, true, false, false, {"press other"}},
        {"middle button", Qt::MiddleButton, true, false, false, {"press other"}},
        {"released outside", Qt::LeftButton, false, false, false, {"press left"}},
        {"hidden by its press", Qt::LeftButton, true, true, false, {"press left", "click"}},
        {"hidden by its press, released outside", Qt::LeftButton, false, true, false, {"press left"}},
        {"right press during the left press",
         Qt::LeftButton,
         true,
         false,
         true,
         {"press left", "press other", "click"}},
        {"right press during the left press, released outside",
         Qt::LeftButton,
         false,
         false,
         true,
         {"press left", "press other"}},
        {"right press after its press hid it", Qt::LeftButton, true, true, true, {"press left", "click"}},
    };
    // The casts give the list one element type, as a braced list of two different pointer types
    // would not compile.
    for (QWidget* element : {static_cast<QWidget*>(box), static_cast<QWidget*>(label)}) {
        for (const ClickCase& c : cases) {
            SCOPED_TRACE(element->objectName().toStdString() + ": " + c.what);
            log.clear();
            // An earlier case may have left the element hidden.
            element->show();
            hideOnPress = c.hideOnPress;
            const QPoint at = element->pos() + QPoint(10, 8);
            QTest::mousePress(screen.windowHandle(), c.button, {}, at);
            if (c.rightPressBetween) {
                // Only the press of the case's own button may hide the element, so the flag is
                // down during the right press. In the last case the element is already hidden by
                // then, so the right press misses it and no "press other" is logged.
                const bool hidOnPress = std::exchange(hideOnPress, false);
                QTest::mousePress(screen.windowHandle(), Qt::RightButton, {}, at);
                QTest::mouseRelease(screen.windowHandle(), Qt::RightButton, {}, at);
                hideOnPress = hidOnPress;
            }
            // The inside release is 6 pixels right and 2 down from the press, so a click does not
            // need both at the same point. The outside one lies near the corner of the 300x220
            // screen.
            QTest::mouseRelease(screen.windowHandle(), c.button, {},
                                c.releaseInside ? at + QPoint(6, 2) : QPoint(290, 210));
            EXPECT_EQ(log, c.expected);
        }
        // A later click elsewhere on the screen is not taken for the hidden element's.
        log.clear();
        // Relies on the last case leaving the element hidden: the click then falls on the bare
        // screen, and a press remembered from before would show up in the log.
        QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, element->pos() + QPoint(10, 8));
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(PictureBoxTest, KeyColourShowsTheScreenAndTheFigureStays)
{
    EXPECT_EQ(box->size(), QSize(120, 49));
    EXPECT_EQ(box->picturePath(), "menu/start/start.bmp");
    const QImage shot = screen.grab().toImage();
    // Row 98 of the screen is row 48 of the picture, its last one, since the box stands at (50,
    // 50).
    EXPECT_EQ(QColor(shot.pixel(50, 50 + 48)), QColor(Qt::green)); // bottom-left corner
    // Picture pixel (50, 25), inside the red block that spans x 20 to 99 and y 20 to 29.
    EXPECT_EQ(QColor(shot.pixel(50 + 50, 50 + 25)), QColor(Qt::red));
}

TEST_F(PictureBoxTest, FixedSizeCutsThePicture)
{
    box->setAutoSize(false);
    box->resize(134, 100);
    // With auto-size off, a new 120x49 picture must not change the 134x100 box; switching it on
    // again fits the box at once, without another setPicture().
    box->setPicture(startPicture(), "system/tlo.jpg");
    EXPECT_EQ(box->size(), QSize(134, 100));
    box->setAutoSize(true);
    EXPECT_EQ(box->size(), QSize(120, 49));
    box->clearPicture();
    EXPECT_FALSE(box->hasPicture());
    EXPECT_EQ(box->picturePath(), "");
}

TEST(ScreenLabel, ShowsATypedNameAsPlainText)
{
    QWidget screen;
    auto* label = new ScreenLabel(QStringLiteral("Label3"), &screen);
    const std::string name = "<b>Jagiełło</b> &amp; <img src=x>";
    label->setCaption(name);
    EXPECT_EQ(label->caption(), name);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // Autosized to the literal text, markup characters included, once its
    // screen is shown; later captions resize it at once.
    screen.show();
    EXPECT_NEAR(label->width(), label->fontMetrics().horizontalAdvance(QString::fromStdString(name)), 2);
    label->setCaption("Ruch");
    EXPECT_NEAR(label->width(), label->fontMetrics().horizontalAdvance(QStringLiteral("Ruch")), 2);
}

TEST(ScreenLabel, ReportsItsLookForTheDump)
{
    QWidget screen;
    // Declared after its parent, so it is destroyed first and leaves the parent's child list
    // before the screen deletes its children.
    ScreenLabel label(QStringLiteral("Label1"), &screen);
    label.setPosition(448, 0);
    label.setLabelFont({QStringLiteral("DejaVu Sans"), 8, 16, true, false});
    label.setTextColor(Qt::red);
    EXPECT_EQ(label.left(), 448);
    EXPECT_EQ(label.fontPointSize(), 12); // 16 pixels at 96 dpi
    EXPECT_EQ(label.colorName(), "#ff0000");
    EXPECT_EQ(label.backgroundName(), "transparent");
    label.setBackground(QColor(Qt::black));
    EXPECT_EQ(label.backgroundName(), "#000000");
    label.hide();
    EXPECT_FALSE(label.visibleFlag());
}

} // namespace
} // namespace kordevan

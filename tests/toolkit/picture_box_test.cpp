#include "toolkit/key_transparency.h"
#include "toolkit/picture_box.h"
#include "toolkit/text_label.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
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
    EXPECT_EQ(out.pixel(0, 48), 0u);
    EXPECT_EQ(out.pixel(60, 10), 0u);
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(50, 25), qRgb(255, 0, 0));
    EXPECT_TRUE(withKeyTransparency(QImage()).isNull());
}

// A screen with one picture box on it, driven through its window.
class PictureBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.resize(300, 200);
        screen.setAutoFillBackground(true);
        QPalette p = screen.palette();
        p.setColor(QPalette::Window, Qt::green);
        screen.setPalette(p);
        box = new PictureBox(QStringLiteral("Image4"), &screen);
        box->move(50, 50);
        box->setAutoSize(true);
        box->setKeyTransparent(true);
        box->setPicture(startPicture(), "menu/start/start.bmp");
        box->onPress = [this](MouseButton b) {
            log.push_back(b == MouseButton::Left ? "press left" : "press other");
            if (hideOnPress)
                box->hide();
        };
        box->onClick = [this] { log.push_back("click"); };
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }

    QWidget screen;
    PictureBox* box = nullptr;
    std::vector<std::string> log;
    bool hideOnPress = false;
};

struct BoxCase {
    const char* what;
    Qt::MouseButton button;
    QPoint releaseAt; // in the screen
    bool hideOnPress;
    std::vector<std::string> expected;
};

TEST_F(PictureBoxTest, FollowsTheClickRule)
{
    const BoxCase cases[] = {
        {"left click", Qt::LeftButton, {70, 60}, false, {"press left", "click"}},
        {"right button", Qt::RightButton, {60, 60}, false, {"press other"}},
        {"released outside", Qt::LeftButton, {250, 180}, false, {"press left"}},
        {"hidden by its press", Qt::LeftButton, {60, 60}, true, {"press left", "click"}},
        {"hidden by its press, released outside", Qt::LeftButton, {250, 180}, true, {"press left"}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        box->show();
        hideOnPress = c.hideOnPress;
        QTest::mousePress(screen.windowHandle(), c.button, {}, {60, 60});
        QTest::mouseRelease(screen.windowHandle(), c.button, {}, c.releaseAt);
        EXPECT_EQ(log, c.expected);
    }
    // A later click elsewhere on the screen is not taken for the hidden box's.
    log.clear();
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, {60, 60});
    EXPECT_TRUE(log.empty());
}

TEST_F(PictureBoxTest, KeyColourShowsTheScreenAndTheFigureStays)
{
    EXPECT_EQ(box->size(), QSize(120, 49));
    EXPECT_EQ(box->picturePath(), "menu/start/start.bmp");
    const QImage shot = screen.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(50, 50 + 48)), QColor(Qt::green)); // bottom-left corner
    EXPECT_EQ(QColor(shot.pixel(50 + 50, 50 + 25)), QColor(Qt::red));
}

TEST_F(PictureBoxTest, FixedSizeCutsThePicture)
{
    box->setAutoSize(false);
    box->resize(134, 100);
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

TEST(ScreenLabel, ClickableLinkTakesOnlyThePrimaryButton)
{
    QWidget screen;
    screen.resize(300, 100);
    auto* link = new ScreenLabel(QStringLiteral("Label2"), &screen);
    link->setCaption("kontakt@example.org");
    int clicks = 0;
    link->setOnClick([&] { ++clicks; });
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(screen.windowHandle(), Qt::RightButton, {}, {5, 5});
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace kordevan

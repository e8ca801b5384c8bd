#include "toolkit/picture_box.h"
#include "toolkit/screen_scale.h"
#include "toolkit/text_label.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kordevan {
namespace {

struct FitCase {
    QSize screen;
    QSize layout;
    double ratio; // device pixels per logical pixel
    double expected;
};

TEST(ScreenScale, FillsALargerScreenAsTheLayoutWouldFillItsOwn)
{
    const FitCase cases[] = {
        {{1024, 768}, {1024, 768}, 1, 1}, // the size the player chose: as designed
        {{800, 600}, {800, 600}, 1, 1},          {{1280, 1024}, {1024, 768}, 1, 1.25}, // the width decides
        {{1920, 1080}, {1024, 768}, 1, 1.40625},                                       // the height decides
        {{2560, 1440}, {1024, 768}, 1, 1.875},   {{1920, 1080}, {800, 600}, 1, 1.8},   // the small layout fills it too
        {{1366, 768}, {1024, 768}, 1, 1},        // as high as the layout: unscaled
        {{800, 600}, {1024, 768}, 1, 1},         // smaller: never drawn smaller
        {{1920, 1080}, {1024, 768}, 2, 1.40625}, // a desktop scale of 2 on a 3840x2160 screen
        {{1280, 720}, {1024, 768}, 2, 0.9375},   // 2560x1440 at 200 %: fits, still 1.875 device pixels per pixel
        {{640, 360}, {1024, 768}, 2, 0.5},       // never below one device pixel per design pixel
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height() << " ratio " << c.ratio);
        EXPECT_DOUBLE_EQ(ScreenScale::fitting(c.screen, c.layout, c.ratio).factor(), c.expected);
    }
}

// The pixel that a design rectangle paints is the pixel whose press reaches
// it: the two mappings agree exactly at every factor, so neighbours share an
// edge with no gap and no overlap, and every design position comes back.
TEST(ScreenScale, PaintedPixelsAndPressedPixelsAgree)
{
    const ScreenScale scales[] = {{1, 1},      {5, 4},       {1080, 768}, {1440, 768},
                                  {1024, 768}, {1366, 1024}, {9, 5},      {15, 16}};
    for (const ScreenScale& scale : scales) {
        SCOPED_TRACE(scale.factor());
        for (int v = -70; v < 1100; ++v) {
            if (scale.factor() >= 1) {
                ASSERT_EQ(scale.toDesign(scale.toScreen(v)), v) << v;
            }
            // Screen pixel x lies in [toScreen(v), ...) exactly when its design pixel is v or later.
            for (int x = scale.toScreen(v) - 2; x <= scale.toScreen(v) + 2; ++x)
                ASSERT_EQ(scale.toScreen(v) <= x, v <= scale.toDesign(x)) << v << " " << x;
        }
        const QRect left = scale.toScreen(QRect(0, 0, 60, 60));
        const QRect right = scale.toScreen(QRect(60, 0, 60, 60));
        EXPECT_EQ(left.right() + 1, right.left());
    }
}

TEST(ScreenScale, FontsGrowInTheirOwnUnit)
{
    const ScreenScale scale(1080, 768);
    QFont points(QStringLiteral("DejaVu Sans"));
    points.setPointSize(8);
    EXPECT_DOUBLE_EQ(scale.font(points).pointSizeF(), 11.25);
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(16);
    EXPECT_EQ(scale.font(pixels).pixelSize(), 23); // 22.5, rounded
    pixels.setBold(true);
    EXPECT_TRUE(scale.font(pixels).bold());
}

QImage solid(QColor colour, QSize size = {60, 60})
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Two pictures side by side and a label under them, on a screen drawn at
// 1.40625 (1080 / 768, a 1920x1080 screen).
class ScaledScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        applyScreenScale(ScreenScale(1080, 768));
        screen.resize(300, 200);
        screen.setAutoFillBackground(true);
        QPalette p = screen.palette();
        p.setColor(QPalette::Window, Qt::black);
        screen.setPalette(p);
        left = box("Image1", Qt::red, {20, 10, 60, 60});
        right = box("Image2", Qt::blue, {80, 10, 60, 60});
        label = new ScreenLabel(QStringLiteral("Label1"), &screen);
        label->setLabelFont({QStringLiteral("DejaVu Sans"), 8, 16, false, false, false});
        label->setBackground(QColor(Qt::green));
        label->setCaption("Wojska krzyżackie");
        label->setPosition(20, 70);
        label->onPress = [this](MouseButton) { pressed.push_back("Label1"); };
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }

    void TearDown() override { applyScreenScale(ScreenScale()); }

    PictureBox* box(const char* name, QColor colour, const QRect& design)
    {
        auto* b = new PictureBox(QString::fromLatin1(name), &screen);
        setDesignGeometry(b, design);
        b->setPicture(solid(colour), name);
        b->onPress = [this, name](MouseButton) { pressed.push_back(name); };
        return b;
    }

    // The colour the player sees at a screen pixel, sampled in the middle of
    // its device pixels.
    QColor seen(const QImage& shot, QPoint pixel)
    {
        const qreal ratio = shot.devicePixelRatio();
        return shot.pixelColor(int((pixel.x() + 0.5) * ratio), int((pixel.y() + 0.5) * ratio));
    }

    std::string pressAt(QPoint pixel)
    {
        pressed.clear();
        QTest::mousePress(screen.windowHandle(), Qt::LeftButton, {}, pixel);
        QTest::mouseRelease(screen.windowHandle(), Qt::LeftButton, {}, pixel);
        return pressed.empty() ? "" : pressed.back();
    }

    QWidget screen;
    PictureBox* left = nullptr;
    PictureBox* right = nullptr;
    ScreenLabel* label = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(ScaledScreenTest, EveryPixelIsPressedAsItIsSeen)
{
    const QImage shot = screen.grab().toImage();
    const std::pair<QColor, std::string> owners[] = {{Qt::red, "Image1"}, {Qt::blue, "Image2"}, {Qt::black, ""}};
    auto ownerOf = [&](QColor colour) -> std::string {
        for (const auto& [c, name] : owners)
            if (c == colour)
                return name;
        return "?";
    };
    // Across the pictures' shared edge (design x = 80) and their outer
    // edges, along a row through their middle and down a column.
    const ScreenScale& scale = screenScale();
    int checked = 0;
    for (int x = scale.toScreen(20) - 3; x <= scale.toScreen(140) + 3; ++x) {
        const QPoint pixel(x, scale.toScreen(40));
        SCOPED_TRACE(x);
        ASSERT_EQ(pressAt(pixel), ownerOf(seen(shot, pixel)));
        ++checked;
    }
    for (int y = scale.toScreen(10) - 3; y <= scale.toScreen(70) - 1; ++y) {
        const QPoint pixel(scale.toScreen(100), y);
        SCOPED_TRACE(y);
        ASSERT_EQ(pressAt(pixel), ownerOf(seen(shot, pixel)));
        ++checked;
    }
    EXPECT_GT(checked, 250);
    // The first and last columns of each picture, at its scaled edges.
    EXPECT_EQ(pressAt({scale.toScreen(80) - 1, scale.toScreen(40)}), "Image1");
    EXPECT_EQ(pressAt({scale.toScreen(80), scale.toScreen(40)}), "Image2");
    // The label stands under the pictures with its text at the scaled size.
    EXPECT_EQ(pressAt(scale.toScreen(QPoint(21, 71))), "Label1");
}

TEST_F(ScaledScreenTest, ElementsKeepTheirDesignPlaceAndSize)
{
    EXPECT_EQ(left->left(), 20);
    EXPECT_EQ(right->left(), 80);
    EXPECT_EQ(right->geometry(), screenScale().toScreen(QRect(80, 10, 60, 60)));
    EXPECT_EQ(label->left(), 20);
    EXPECT_EQ(label->top(), 70);
    // The label's design size is the one it has on an unscaled screen, and
    // on the screen it is drawn in a font of 23 pixels for 16.
    const QSize designed = label->designSize();
    EXPECT_NEAR(label->width(), designed.width() * 23.0 / 16, 3);
    EXPECT_NEAR(label->height(), designed.height() * 23.0 / 16, 3);
    applyScreenScale(ScreenScale());
    EXPECT_EQ(label->designSize(), designed);
    EXPECT_EQ(label->size(), designed);
    EXPECT_EQ(label->pos(), QPoint(20, 70));
    EXPECT_EQ(right->geometry(), QRect(80, 10, 60, 60));
}

// A picture with detail in every pixel, so that a resampling of another
// picture or at another size cannot come out the same.
QImage gradient(int shift)
{
    QImage picture(61, 43, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 4 + shift) % 256, (y * 6 + shift) % 256, ((x ^ y) * 8) % 256));
    return picture;
}

struct AheadCase {
    const char* what;
    int laterShift;                // a picture set after resampleAhead(), or -1
    bool keyTransparent;           // set after resampleAhead()
    const ScreenScale* laterScale; // the screen drawn at another scale meanwhile, or null
};

// A picture resampled ahead of its box's first paint is drawn exactly as the
// box would draw it otherwise, also when the picture, its look or the scale
// changed between the two: the box then draws what it shows now.
TEST(PictureBox, ResampledAheadDrawsWhatItsPaintWould)
{
    const ScreenScale larger(1080, 768);
    const ScreenScale largest(1440, 768);
    const ScreenScale unscaled;
    const AheadCase cases[] = {
        {"nothing changed", -1, false, nullptr},     {"another picture", 90, false, nullptr},
        {"made key-transparent", -1, true, nullptr}, {"another scale", -1, false, &largest},
        {"drawn unscaled", -1, false, &unscaled},
    };
    for (const AheadCase& c : cases) {
        SCOPED_TRACE(c.what);
        applyScreenScale(larger);
        QWidget screen;
        screen.resize(300, 200);
        auto make = [&](bool ahead) {
            auto* b = new PictureBox(QStringLiteral("Image1"), &screen);
            setDesignGeometry(b, {17, 9, 61, 43});
            b->setPicture(gradient(0), "system/tlo.jpg");
            if (ahead)
                b->resampleAhead();
            if (c.laterShift >= 0)
                b->setPicture(gradient(c.laterShift), "system/tlo.jpg");
            b->setKeyTransparent(c.keyTransparent);
            return b;
        };
        PictureBox* ahead = make(true);
        PictureBox* painted = make(false);
        if (c.laterScale)
            applyScreenScale(*c.laterScale);
        const QImage expected = painted->grab().toImage();
        EXPECT_EQ(expected.size(), screenScale().toScreen(QRect(17, 9, 61, 43)).size());
        EXPECT_EQ(ahead->grab().toImage(), expected);
        applyScreenScale(ScreenScale());
    }
}

// Measured while the screen is drawn larger, a label's design size is the
// size it takes on an unscaled screen: the layout and the driver see the same
// label whatever the screen.
TEST(ScreenLabel, DesignSizeMeasuredScaledIsTheSizeItTakesUnscaled)
{
    const LabelFont fonts[] = {
        {QStringLiteral("DejaVu Sans"), 8, 0, false, false, false},
        {QStringLiteral("Liberation Sans"), 8, 16, false, true, false},
        {QStringLiteral("DejaVu Sans"), 8, 21, true, false, true},
    };
    const char* captions[] = {"", ".", "Liczba jednostek:", "Połączone wojska polsko-rusko-litewsko-czeskie"};
    QWidget screen;
    screen.show();
    applyScreenScale(ScreenScale(1440, 768));
    std::vector<std::pair<ScreenLabel*, QSize>> measured;
    for (const LabelFont& font : fonts) {
        for (const char* caption : captions) {
            auto* label = new ScreenLabel(QStringLiteral("Label1"), &screen);
            label->setLabelFont(font);
            label->setCaption(caption);
            label->show();
            measured.emplace_back(label, label->designSize());
        }
    }
    applyScreenScale(ScreenScale());
    for (const auto& [label, designed] : measured) {
        SCOPED_TRACE(label->caption() + " in " + label->labelFont().family.toStdString());
        EXPECT_EQ(label->size(), designed);
    }
}

} // namespace
} // namespace kordevan

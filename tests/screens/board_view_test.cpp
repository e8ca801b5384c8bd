#include "screens/board_view.h"

#include "base/entry_point.h"
#include "base/platform_error.h"
#include "base/ports.h"
#include "toolkit/screen_scale.h"

#include <QPainter>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace kordevan {
namespace {

void setSprite(Board& board, int image, int left, int top, bool visible)
{
    board.place(image, left, top);
    board.setVisible(image, visible);
}

std::string nameOf(ElementRef e)
{
    return (e.kind == ElementKind::Picture ? "Image" : "Label") + std::to_string(e.number);
}

const char* nameOf(MouseButton b)
{
    switch (b) {
    case MouseButton::Left: return "left";
    case MouseButton::Right: return "right";
    case MouseButton::Middle: return "middle";
    }
    return "?";
}

class RecordingBoxes : public MessageBoxes {
public:
    void message(const std::string& text) override { messages.push_back(text); }
    void error(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> messages, errors;
};

// The board window as the battle screen has it in the 800x600 layout: a
// scroll area smaller than the board, so every event goes through scrolling.
class BoardViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = new BoardView(board);
        area.setWidget(view);
        area.resize(785, 424);
        // Run as the battle screen runs them: under the one guard.
        view->onPress = [this](ElementRef e, MouseButton b) {
            runGuarded([&] {
                log.push_back("press " + nameOf(e) + " " + nameOf(b));
                if (pressAction)
                    pressAction(e);
            });
        };
        view->onClick = [this](ElementRef e) { runGuarded([&] { log.push_back("click " + nameOf(e)); }); };
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    }

    void TearDown() override { setErrorBox(nullptr); }

    // Scrolls the point into view and returns it in window coordinates.
    QPoint inWindow(QPoint boardPos)
    {
        area.ensureVisible(boardPos.x(), boardPos.y(), 70, 70);
        return view->mapTo(&area, boardPos);
    }

    void press(QPoint boardPos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(area.windowHandle(), button, {}, inWindow(boardPos));
    }

    void release(QPoint boardPos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(area.windowHandle(), button, {}, inWindow(boardPos));
    }

    void show(int image, int left, int top) { setSprite(board, image, left, top, true); }

    Board board;
    QScrollArea area;
    BoardView* view = nullptr;
    std::vector<std::string> log;
    std::function<void(ElementRef)> pressAction;
};

struct StackingCase {
    const char* what;
    std::function<void(Board&, BoardView&)> setUp;
    QPoint point;
    const char* expected;
};

// Start layout: Image3 on (0, 0) with Label28 at (40, 35); Image16 on
// (750, 45); Image21 on (690, 405); markers hidden.
const StackingCase kStackingCases[] = {
    {"unit above a move marker on its cell",
     [](Board& b, BoardView&) { setSprite(b, 35, 750, 45, true); },
     {780, 60},
     "Image16"},
    {"far move marker Image46 above a unit",
     [](Board& b, BoardView&) { setSprite(b, 46, 0, 0, true); },
     {10, 10},
     "Image46"},
    {"attack marker above a unit", [](Board& b, BoardView&) { setSprite(b, 47, 750, 45, true); }, {755, 50}, "Image47"},
    {"near pit marker above a unit", [](Board& b, BoardView&) { setSprite(b, 58, 0, 0, true); }, {5, 5}, "Image58"},
    {"strength label above its unit", [](Board&, BoardView&) {}, {42, 40}, "Label28"},
    {"far pit marker above a label", [](Board& b, BoardView&) { setSprite(b, 61, 0, 0, true); }, {42, 40}, "Image61"},
    {"hidden marker skipped", [](Board& b, BoardView&) { setSprite(b, 46, 0, 0, false); }, {10, 10}, "Image3"},
    {"hidden unit leaves the board picture", [](Board& b, BoardView&) { b.setVisible(3, false); }, {10, 10}, "Image1"},
    {"last pixel of a cell belongs to it",
     [](Board& b, BoardView&) { setSprite(b, 46, 0, 0, true); },
     {59, 59},
     "Image46"},
    {"first pixel past a cell does not",
     [](Board& b, BoardView&) { setSprite(b, 46, 0, 0, true); },
     {60, 30},
     "Image1"},
    {"whole cell, also beyond a small transparent picture",
     [](Board& b, BoardView& v) {
         setSprite(b, 46, 120, 90, true);
         QImage small(20, 20, QImage::Format_RGB32);
         small.fill(Qt::white);
         v.setSpritePicture(46, small);
     },
     {175, 145},
     "Image46"},
    {"unit at the bottom, scrolled into view", [](Board&, BoardView&) {}, {740, 455}, "Image21"},
};

TEST(Stacking, EveryBoardElementHasExactlyOnePlace)
{
    std::set<int> pictures, labels;
    for (const ElementRef& e : kStackingOrder)
        EXPECT_TRUE((e.kind == ElementKind::Picture ? pictures : labels).insert(e.number).second) << e.number;
    EXPECT_EQ(pictures.size(), 62u); // the board picture and Image3..Image63
    EXPECT_EQ(labels.size(), 19u);
    for (const UnitRow& row : kRoster)
        EXPECT_TRUE(labels.count(row.label));
}

TEST_F(BoardViewTest, PressGoesToTopmostVisibleElementInStackingOrder)
{
    for (const StackingCase& c : kStackingCases) {
        SCOPED_TRACE(c.what);
        board = Board();
        c.setUp(board, *view);
        EXPECT_EQ(nameOf(*view->elementAt(c.point)), c.expected);
        log.clear();
        press(c.point, Qt::RightButton);
        release(c.point, Qt::RightButton);
        EXPECT_EQ(log, std::vector<std::string>{std::string("press ") + c.expected + " right"});
    }
}

struct ButtonCase {
    Qt::MouseButton button;
    std::vector<std::string> expected;
};

TEST_F(BoardViewTest, OnlyThePrimaryButtonClicks)
{
    const ButtonCase cases[] = {
        {Qt::LeftButton, {"press Image3 left", "click Image3"}},
        {Qt::RightButton, {"press Image3 right"}},
        {Qt::MiddleButton, {"press Image3 middle"}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.button);
        log.clear();
        press({10, 10}, c.button);
        release({10, 10}, c.button);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(BoardViewTest, ClickFollowsPressEvenWhenThePressHidElement)
{
    show(46, 0, 0);
    pressAction = [this](ElementRef e) { board.setVisible(e.number, false); };
    press({10, 10});
    release({12, 14});
    EXPECT_EQ(log, (std::vector<std::string>{"press Image46 left", "click Image46"}));
}

TEST_F(BoardViewTest, ReleaseOutsideThePressedElementGivesNoClick)
{
    // Outside by position, and outside because the press moved the element.
    press({10, 10});
    release({150, 150});
    show(46, 120, 90);
    pressAction = [this](ElementRef e) {
        board.place(e.number, board.sprite(e.number).left + 120, board.sprite(e.number).top);
    };
    press({130, 100});
    release({130, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"press Image3 left", "press Image46 left"}));
}

TEST_F(BoardViewTest, OnlyTheFirstUnionAttackMarkerShowsACrossHair)
{
    show(47, 750, 45);  // on Image16
    show(48, 690, 405); // on Image21
    const auto cursorAt = [this](QPoint boardPos) {
        QTest::mouseMove(area.windowHandle(), inWindow(boardPos));
        return view->cursor().shape();
    };
    EXPECT_EQ(cursorAt({780, 60}), Qt::CrossCursor);
    EXPECT_EQ(cursorAt({720, 430}), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt({780, 60}), Qt::CrossCursor);
    EXPECT_EQ(cursorAt({300, 300}), Qt::ArrowCursor);
}

TEST_F(BoardViewTest, PlatformErrorEndsTheHandlerAndIsShown)
{
    RecordingBoxes boxes;
    setErrorBox(&boxes);
    pressAction = [this](ElementRef) {
        board.setCaption(28, "7");
        throw PlatformError("Nie można otworzyć pliku");
    };
    press({10, 10});
    EXPECT_EQ(boxes.errors, std::vector<std::string>{"Nie można otworzyć pliku"});
    EXPECT_EQ(board.label(28).caption, "7");
    // The view keeps working: the release still gives its click.
    release({10, 10});
    EXPECT_EQ(log.back(), "click Image3");
}

TEST(BoardViewPaint, DrawsInStackingOrderWithKeyTransparency)
{
    Board board;
    BoardView view(board);
    QImage terrain(1000, 550, QImage::Format_RGB32);
    terrain.fill(Qt::darkGreen);
    terrain.setPixel(8, 100, qRgb(1, 2, 3)); // shows at board x = 0
    view.setBoardPicture(terrain);

    // Unit Image3 on (0, 0): blue with a white key colour in its bottom row.
    QImage unit(60, 60, QImage::Format_RGB32);
    unit.fill(Qt::blue);
    for (int x = 0; x < 60; ++x)
        unit.setPixel(x, 59, qRgb(255, 255, 255));
    view.setSpritePicture(3, unit);
    // Far move marker Image46 above it, a yellow square on a magenta key.
    QImage marker(60, 60, QImage::Format_RGB32);
    marker.fill(Qt::magenta);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            marker.setPixel(x, y, qRgb(255, 255, 0));
    view.setSpritePicture(46, marker);
    setSprite(board, 46, 0, 0, true);
    // A hidden move marker beneath must not show.
    view.setSpritePicture(35, unit);
    setSprite(board, 35, 120, 0, false);

    QImage out(BoardView::kWidth, BoardView::kHeight, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::black);
    QPainter painter(&out);
    view.paintBoard(painter, out.rect());
    painter.end();

    EXPECT_EQ(out.pixel(0, 100), qRgb(1, 2, 3));                // board picture at (-8, 0)
    EXPECT_EQ(out.pixel(15, 15), QColor(Qt::yellow).rgb());     // marker above unit
    EXPECT_EQ(out.pixel(30, 30), QColor(Qt::blue).rgb());       // marker's key colour lets the unit show
    EXPECT_EQ(out.pixel(30, 59), QColor(Qt::darkGreen).rgb());  // unit's key colour lets the board show
    EXPECT_EQ(out.pixel(150, 30), QColor(Qt::darkGreen).rgb()); // hidden sprite not drawn

    // Label28 on Image3 at (40, 35), red.
    const QRect labelRect = view.elementRect(lbl(28));
    int red = 0;
    for (int y = labelRect.top(); y <= labelRect.bottom(); ++y)
        for (int x = labelRect.left(); x <= labelRect.right(); ++x)
            red += QColor(out.pixel(x, y)) == QColor(Qt::red);
    EXPECT_GT(red, 0);
}

TEST(BoardViewPictures, SpritesOfOnePictureShareItAndStayApart)
{
    Board board;
    BoardView view(board);
    QImage blue(60, 60, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);
    blue.setPixel(0, 59, qRgb(0, 0, 0));
    view.setSpritePicture(3, blue);
    view.setSpritePicture(4, blue.copy()); // the same picture, read again
    EXPECT_EQ(view.spritePicture(3).constBits(), view.spritePicture(4).constBits());
    EXPECT_EQ(qAlpha(view.spritePicture(3).pixel(0, 59)), 0);

    // Another picture for one sprite leaves the other as it was.
    QImage red = blue;
    red.fill(Qt::red);
    red.setPixel(0, 59, qRgb(0, 0, 0));
    view.setSpritePicture(4, red);
    EXPECT_EQ(view.spritePicture(3).pixel(1, 1), QColor(Qt::blue).rgb());
    EXPECT_EQ(view.spritePicture(4).pixel(1, 1), QColor(Qt::red).rgb());
    EXPECT_NE(view.spritePicture(3).constBits(), view.spritePicture(4).constBits());
}

// The board picture looks the same at a scale whether the view held it
// while drawn as loaded or was given it at that scale.
TEST(BoardViewPictures, BoardAtAScaleLooksTheSameHoweverItWasKept)
{
    QImage terrain(1000, 550, QImage::Format_RGB32);
    unsigned noise = 12345;
    for (int y = 0; y < terrain.height(); ++y)
        for (int x = 0; x < terrain.width(); ++x) {
            noise = noise * 1103515245U + 12345U;
            terrain.setPixel(x, y, 0xff000000U | (noise >> 8));
        }
    Board board; // the board picture alone
    for (int image = kFirstBoardSprite; image <= kLastBoardSprite; ++image)
        board.setVisible(image, false);
    for (int number : kLabelRefreshOrder)
        board.setLabelVisible(number, false);
    BoardView keptAsLoaded(board);
    keptAsLoaded.setBoardPicture(terrain);
    auto drawn = [](BoardView& view) {
        QImage out(view.size(), QImage::Format_RGB32);
        QPainter painter(&out);
        view.paintBoard(painter, out.rect());
        return out;
    };
    const QImage asLoaded = drawn(keptAsLoaded);
    // The board picture starts 8 pixels left of the view.
    EXPECT_TRUE(asLoaded == terrain.copy(8, 0, BoardView::kWidth, BoardView::kHeight));

    applyScreenScale(ScreenScale(1080, 768));
    BoardView givenScaled(board);
    givenScaled.setBoardPicture(terrain);
    ASSERT_EQ(keptAsLoaded.size(), givenScaled.size());
    EXPECT_TRUE(drawn(keptAsLoaded) == drawn(givenScaled));
    applyScreenScale(ScreenScale());
}

// The board on a 1920x1080 screen, drawn at 1.40625: units on neighbouring
// cells (60 apart in a row, 30 and 45 to the next row), each one colour.
class ScaledBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        applyScreenScale(ScreenScale(1080, 768));
        view = new BoardView(board);
        area.setWidget(view);
        area.resize(screenScale().toScreen(QSize(400, 300)));
        for (const auto& [image, at, colour] : kUnits) {
            QImage picture(60, 60, QImage::Format_RGB32);
            picture.fill(colour);
            picture.setPixel(0, 59, qRgb(255, 255, 255)); // the key colour, seen through
            view->setSpritePicture(image, picture);
            setSprite(board, image, at.x(), at.y(), true);
        }
        for (int image = kFirstBoardSprite; image <= kLastBoardSprite; ++image)
            board.setVisible(image, std::any_of(std::begin(kUnits), std::end(kUnits),
                                                [image](const Unit& u) { return u.image == image; }));
        for (int number : kLabelRefreshOrder)
            board.setLabelVisible(number, false);
        view->onPress = [this](ElementRef e, MouseButton) { pressed = nameOf(e); };
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        shot = view->grab().toImage();
    }

    void TearDown() override { applyScreenScale(ScreenScale()); }

    std::string pressAt(QPoint viewPixel)
    {
        pressed = "";
        const QPoint inArea = view->mapTo(&area, viewPixel);
        QTest::mousePress(area.windowHandle(), Qt::LeftButton, {}, inArea);
        QTest::mouseRelease(area.windowHandle(), Qt::LeftButton, {}, inArea);
        return pressed;
    }

    // The unit whose colour the pixel shows, "" for the bare board, "?" at a
    // unit's see-through corner (its key pixel, which the press still
    // reaches, smoothed into its colour).
    std::string seenAt(QPoint viewPixel) const
    {
        const QPoint design = view->boardPoint(viewPixel);
        for (const Unit& unit : kUnits)
            if (std::abs(design.x() - unit.at.x()) <= 1 && std::abs(design.y() - (unit.at.y() + 59)) <= 1)
                return "?";
        const qreal ratio = shot.devicePixelRatio();
        auto colourAt = [&](QPoint p) {
            return shot.pixelColor(int((p.x() + 0.5) * ratio), int((p.y() + 0.5) * ratio));
        };
        const QColor colour = colourAt(viewPixel);
        for (const Unit& unit : kUnits)
            if (colour == unit.colour)
                return "Image" + std::to_string(unit.image);
        return colour == colourAt({2, 2}) ? "" : "?";
    }

    struct Unit {
        int image;
        QPoint at;
        QColor colour;
    };
    static inline const Unit kUnits[] = {
        {3, {60, 90}, QColor(200, 0, 0)},     {4, {120, 90}, QColor(0, 0, 200)},    {5, {90, 135}, QColor(0, 160, 0)},
        {6, {150, 135}, QColor(200, 200, 0)}, {15, {180, 90}, QColor(0, 200, 200)},
    };

    Board board;
    QScrollArea area;
    BoardView* view = nullptr;
    QImage shot;
    std::string pressed;
};

// Sprites of one picture share it resampled; another picture given to one
// of them shows on that one alone.
TEST_F(ScaledBoardTest, SpritesOfOnePictureShowItAndAnotherReplacesOneAlone)
{
    // 128 design pixels below Image3 (a whole number of screen pixels at
    // 1.40625), Image4 is shown at Image3's size.
    const QPoint image3At = kUnits[0].at, image4At = image3At + QPoint(0, 128);
    setSprite(board, 4, image4At.x(), image4At.y(), true);
    auto shows = [this](QPoint at, QColor colour) {
        const QImage now = view->grab().toImage();
        const QPoint centre = view->widgetPoint(at + QPoint(30, 30));
        const qreal ratio = now.devicePixelRatio();
        return now.pixelColor(int((centre.x() + 0.5) * ratio), int((centre.y() + 0.5) * ratio)) == colour;
    };
    auto pictureOf = [](QColor colour) {
        QImage picture(60, 60, QImage::Format_RGB32);
        picture.fill(colour);
        picture.setPixel(0, 59, qRgb(255, 255, 255));
        return picture;
    };
    const QColor red = kUnits[0].colour, blue = kUnits[1].colour;
    ASSERT_TRUE(shows(image3At, red));
    ASSERT_TRUE(shows(image4At, blue));
    view->setSpritePicture(4, pictureOf(red));
    EXPECT_TRUE(shows(image3At, red));
    EXPECT_TRUE(shows(image4At, red));
    view->setSpritePicture(4, pictureOf(blue));
    EXPECT_TRUE(shows(image3At, red));
    EXPECT_TRUE(shows(image4At, blue));
}

TEST_F(ScaledBoardTest, APressAtASpritesScaledCentreReachesIt)
{
    for (const Unit& unit : kUnits) {
        const QPoint centre = view->widgetPoint(unit.at + QPoint(30, 30));
        EXPECT_EQ(pressAt(centre), "Image" + std::to_string(unit.image));
        EXPECT_EQ(view->boardPoint(centre), unit.at + QPoint(30, 30));
    }
}

// Along rows and columns through the edges between neighbours, every pixel
// is pressed as the player sees it: the unit whose colour it shows, or the
// board where none does.
TEST_F(ScaledBoardTest, AtTheEdgesBetweenSpritesTheOneSeenReceivesThePress)
{
    int checked = 0, edges = 0, blends = 0;
    std::string before;
    auto check = [&](QPoint pixel) {
        SCOPED_TRACE(testing::Message() << pixel.x() << "," << pixel.y());
        const std::string seen = seenAt(pixel);
        if (seen == "?") {
            ++blends;
            return;
        }
        // The board picture (here empty) takes what no unit covers.
        ASSERT_EQ(pressAt(pixel), seen.empty() ? "Image1" : seen);
        edges += seen != before;
        before = seen;
        ++checked;
    };
    const ScreenScale& scale = screenScale();
    for (int y : {100, 134, 135, 149, 150, 160, 194})
        for (int x = scale.toScreen(50); x <= scale.toScreen(250); ++x)
            check({x, scale.toScreen(y)});
    for (int x : {89, 90, 119, 120, 149, 150, 179, 180})
        for (int y = scale.toScreen(80); y <= scale.toScreen(205); ++y)
            check({scale.toScreen(x), y});
    EXPECT_GT(checked, 2000);
    EXPECT_GT(edges, 40);
    EXPECT_LT(blends, checked / 20); // only the corners
}

} // namespace
} // namespace kordevan

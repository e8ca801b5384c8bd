// The feedback layer on the battle screen, through real window events: the
// card of a resting pointer and the keys.

#include "fake_ports.h"
#include "base/entry_point.h"
#include "screens/about_screen.h"
#include "screens/battle_screen.h"
#include "screens/board_view.h"
#include "screens/hover_card.h"
#include "screens/turn_banner.h"
#include "screens/victory_screen.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace kordevan;
using kordevan::testing::FakeWorld;

namespace {

struct Feedback : ::testing::Test {
    FakeWorld world;
    Game game{world.ports()};
    BattleScreen& screen = game.battle();
    Battle& battle = screen.battle();

    Feedback()
    {
        setErrorBox(&world);
        screen.placeOnScreen();
        screen.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen));
        // Qt drops a movement to where the pointer already is: start from a
        // corner of the screen where nothing listens.
        QTest::mouseMove(screen.windowHandle(), QPoint(0, 0));
        world.log.clear();
    }
    ~Feedback() override { setErrorBox(nullptr); }

    // Everything the card must leave alone.
    auto everything()
    {
        const BattleState& s = battle.state();
        auto side = [](const SideState& x) {
            return std::tuple(x.mayMove, x.mayAttack, x.selectedLeft, x.selectedTop, x.selectedAttack,
                              x.selectedStrength, x.targetLeft, x.targetTop);
        };
        return std::tuple(side(s.side(Side::Union)), side(s.side(Side::Order)), s.unionTurn, s.longMove, s.strength,
                          s.pitRoll, battle.board().revision(), world.log, world.battleMusic.calls);
    }
    // The pointer onto the middle of a sprite, as the driver's `move` does.
    void pointAt(const std::string& name)
    {
        QWidget* widget = nullptr;
        QPoint point;
        ASSERT_TRUE(screen.locate(QString::fromStdString(name), widget, point));
        QTest::mouseMove(screen.windowHandle(), widget->mapTo(&screen, point));
    }
    // The pointer onto a board position.
    void pointAtBoard(QPoint boardPos)
    {
        BoardView& view = screen.boardView();
        QTest::mouseMove(screen.windowHandle(), view.mapTo(&screen, view.widgetPoint(boardPos)));
    }
    QLabel* cardWidget() { return screen.findChild<QLabel*>(QStringLiteral("feedbackCard")); }
    FeedbackSnapshot::Card card() { return screen.feedback().card; }
    // The part of the board view that the board window shows, in view pixels.
    QRect shownPart()
    {
        BoardView& view = screen.boardView();
        QWidget* window = view.parentWidget();
        return view.rect() & QRect(view.mapFrom(window, QPoint(0, 0)), window->size());
    }
    void key(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target.windowHandle(), key, modifiers);
    }
};

} // namespace

TEST_F(Feedback, ACardAppearsAfterTheRestOnTheGamesClockAndChangesNothing)
{
    screen.act(&Battle::newGame);
    world.clock.advance(200); // the strength labels show the new counts
    world.log.clear();
    world.battleMusic.calls.clear();
    const auto before = everything();

    pointAt("Image14");
    world.clock.advance(HoverCard::kDelayMs - 1);
    EXPECT_FALSE(card().shown);
    world.clock.advance(1);
    ASSERT_TRUE(card().shown);
    EXPECT_EQ(card().forElement, "Image14");
    EXPECT_EQ(card().lines.front(), "Piechota mongolska");
    EXPECT_TRUE(cardWidget()->isVisible());
    EXPECT_EQ(everything(), before); // no state, no repaint of the board, no sound or music

    // Once: the delay does not run on while the card stands.
    world.clock.advance(5000);
    EXPECT_EQ(everything(), before);
}

TEST_F(Feedback, TheCardGoesWhenThePointerLeavesOrPresses)
{
    pointAt("Image20");
    world.clock.advance(HoverCard::kDelayMs);
    ASSERT_TRUE(card().shown);

    pointAtBoard({450, 500}); // the bare board
    EXPECT_FALSE(card().shown);
    EXPECT_FALSE(cardWidget()->isVisible());
    world.clock.advance(HoverCard::kDelayMs);
    EXPECT_FALSE(card().shown);

    pointAt("Image23"); // a pit
    world.clock.advance(HoverCard::kDelayMs);
    EXPECT_EQ(card().forElement, "Image23");
    QTest::mouseMove(screen.windowHandle(), QPoint(1, 1)); // off the board window
    EXPECT_FALSE(card().shown);

    pointAt("Image20");
    world.clock.advance(HoverCard::kDelayMs);
    ASSERT_TRUE(card().shown);
    QWidget* widget = nullptr;
    QPoint point;
    ASSERT_TRUE(screen.locate(QStringLiteral("Image20"), widget, point));
    QTest::mousePress(widget->windowHandle() ? widget->windowHandle() : screen.windowHandle(), Qt::RightButton, {},
                      widget->mapTo(&screen, point));
    EXPECT_FALSE(card().shown);
    world.clock.advance(HoverCard::kDelayMs); // resting after the press brings no card back
    EXPECT_FALSE(card().shown);
    QTest::mouseRelease(screen.windowHandle(), Qt::RightButton, {}, widget->mapTo(&screen, point));
}

TEST_F(Feedback, TheCardTakesNoPressesAndStaysInsideTheBoardWindow)
{
    // Units and pits at the edges of the board window, in both layouts, on
    // a screen that shows the whole of the larger one.
    screen.setGeometry(0, 0, 1024, 768);
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "800x600" : "1024x768");
        if (small) {
            game.settings().displayMode = DisplayMode::Size800x600;
            screen.activate();
        }
        for (const char* name : {"Image15", "Image16", "Image13", "Image34", "Image3", "Image21"}) {
            SCOPED_TRACE(name);
            pointAtBoard({450, 500});
            pointAt(name);
            world.clock.advance(HoverCard::kDelayMs);
            ASSERT_TRUE(card().shown);
            const QRect at = cardWidget()->geometry();
            EXPECT_TRUE(shownPart().contains(at)) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
            // Beside the unit, never over the point the pointer rests on.
            QWidget* widget = nullptr;
            QPoint point;
            ASSERT_TRUE(screen.locate(QString::fromLatin1(name), widget, point));
            EXPECT_FALSE(at.contains(point));
        }
        EXPECT_TRUE(cardWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
}

TEST_F(Feedback, EnterAndSpaceEndTheTurnOnlyWhileTheButtonShows)
{
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        key(screen, k);
        EXPECT_TRUE(world.log.empty()) << k; // before the first new game the button is hidden
    }
    screen.act(&Battle::newGame);
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space}) {
        world.log.clear();
        key(screen, k);
        EXPECT_EQ(world.log, (std::vector<std::string>{"modal 7"})) << k; // the turn banner
    }
    EXPECT_EQ(battle.state().unionTurn, false); // two ends of turn: Union, then Order
}

TEST_F(Feedback, F1OpensTheManualAndEscapeLeavesTheBattle)
{
    key(screen, Qt::Key_F1);
    EXPECT_EQ(world.log, (std::vector<std::string>{"shell open instr/index.html"}));
    key(screen, Qt::Key_Escape);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(world.log.size(), 1u);
}

TEST_F(Feedback, TabStepsTheCardThroughTheUnitsOfTheSideToMoveWithoutPressingThem)
{
    screen.act(&Battle::newGame);
    key(screen, Qt::Key_Tab);
    EXPECT_FALSE(card().shown); // no side moves before the first turn

    screen.act(&Battle::endTurn); // the Union's turn
    world.log.clear();
    const auto before = everything();
    std::vector<std::string> seen;
    for (int i = 0; i < 13; ++i) {
        key(screen, Qt::Key_Tab);
        seen.push_back(card().forElement);
    }
    // Row by row from the top: Image3 at (0, 0) first, Image13 at (240, 450)
    // last, then round again.
    EXPECT_EQ(seen.front(), "Image3");
    EXPECT_EQ(seen[11], "Image13");
    EXPECT_EQ(seen[12], "Image3");
    key(screen, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(card().forElement, "Image13");
    EXPECT_EQ(card().lines.back(), "Może atakować");
    EXPECT_EQ(everything(), before);
}

TEST_F(Feedback, TheBannerTakesEnterAndSpaceAsItsClick)
{
    auto& banner = static_cast<TurnBanner&>(game.screen(ScreenId::TurnBanner));
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space}) {
        battle.turnClockTimer().setEnabled(false);
        banner.show();
        key(banner, Qt::Key_Tab);
        key(banner, Qt::Key_Escape);
        EXPECT_TRUE(banner.isVisible());
        key(banner, k);
        EXPECT_FALSE(banner.isVisible()) << k;
        EXPECT_TRUE(battle.turnClockTimer().enabled()) << k;
    }
}

TEST_F(Feedback, EscapeClosesTheAboutAndVictoryScreensAsTheirOwnCloseDoes)
{
    AboutScreen& about = game.about();
    about.show();
    runGuarded([&about] { about.activate(); });
    key(about, Qt::Key_Return);
    EXPECT_TRUE(about.isVisible());
    key(about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(world.aboutMusic.calls, (std::vector<std::string>{"open SYSTEM\\x_files4.mid", "play", "stop"}));

    VictoryScreen& victory = game.victory();
    battle.state().unionWon = true;
    world.battleMusic.setFileName("/games/kordevan/system/Titanic.mid");
    victory.show();
    runGuarded([&victory] { victory.activate(); });
    EXPECT_EQ(world.battleMusic.fileName(), "/games/kordevan/system/polonez.mid");
    key(victory, Qt::Key_Escape);
    EXPECT_FALSE(victory.isVisible());
    EXPECT_EQ(world.battleMusic.fileName(), "/games/kordevan/system/Titanic.mid");
}

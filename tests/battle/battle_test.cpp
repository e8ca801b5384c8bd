/*
 * Pins the fixed tables first, the roster and the cell geometry, and then what a Battle does
 * outside of combat: set-up, label refresh, new game, menu items and the board's revision. The
 * fixture's constructor has already run setUp when a test body starts, so the recorder's log then
 * holds the set-up calls; tests that want only later calls clear it first. State and board are
 * often changed directly, to show what an operation resets and what it leaves alone.
 */
#include "battle_fixture.h"
#include "battle/geometry.h"
#include "base/platform_error.h"
#include "base/virtual_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace kordevan;
using namespace kordevan::test;

TEST(Roster, SlotsAndLabelsAreEachUsedOnce)
{
    std::set<int> strengthSlots, labels, images, unionFlags, orderFlags;
    for (const UnitRow& row : kRoster) {
        strengthSlots.insert(row.strengthSlot);
        labels.insert(row.label);
        images.insert(row.image);
        (row.side == Side::Union ? unionFlags : orderFlags).insert(row.flagSlot);
        EXPECT_TRUE(onLattice(row.startLeft, row.startTop)) << "Image" << row.image;
        EXPECT_EQ(row.side == Side::Union, row.image <= 14) << "Image" << row.image;
        EXPECT_EQ(rulesOf(row.side).labelDx, row.side == Side::Union ? 40 : 5);
    }
    // A set drops repeats, so 19 distinct values for the 12 + 7 rows mean that no two units share
    // a strength count. With 18 as the highest, the slots run from 0 to 18 without a gap.
    EXPECT_EQ(strengthSlots.size(), 19u);
    EXPECT_EQ(*strengthSlots.rbegin(), 18);
    EXPECT_EQ(labels.size(), 19u);
    EXPECT_EQ(images.size(), 19u);
    // Flag slots are counted for each side apart, because each side has its own mayMove and
    // mayAttack; the same number may occur once on both sides.
    EXPECT_EQ(unionFlags.size(), 12u);
    EXPECT_EQ(orderFlags.size(), 7u);
    for (int r = 0; r < kPits; ++r)
        EXPECT_TRUE(onLattice(pitStartLeft(r), pitStartTop(r)));
}

TEST(Geometry, EachDirectionStepsToItsCell)
{
    // Every table of the rules names its directions; the pixels are pinned here alone.
    struct Case {
        Offset step;
        Offset pixels;
    };
    const Case cases[] = {
        {step(HexDirection::UpperRight), {30, -45}},  {step(HexDirection::Right), {60, 0}},
        {step(HexDirection::LowerRight), {30, 45}},   {step(HexDirection::UpperLeft), {-30, -45}},
        {step(HexDirection::Left), {-60, 0}},         {step(HexDirection::LowerLeft), {-30, 45}},
        {step(TwoHexDirection::Up), {0, -90}},        {step(TwoHexDirection::UpRight), {90, -45}},
        {step(TwoHexDirection::DownRight), {90, 45}}, {step(TwoHexDirection::Down), {0, 90}},
        {step(TwoHexDirection::DownLeft), {-90, 45}}, {step(TwoHexDirection::UpLeft), {-90, -45}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.step.dLeft, c.pixels.dLeft);
        EXPECT_EQ(c.step.dTop, c.pixels.dTop);
    }
    // The pits' column: Left 600 on even rows, 630 on odd ones.
    EXPECT_EQ(pitStartLeft(0), 600);
    EXPECT_EQ(pitStartLeft(1), 630);
    EXPECT_EQ(pitStartLeft(10), 600);
    // Rows are 45 apart, so row 11 has Top 495. With Left 630, as for other odd rows, that is
    // where the start layout below expects Image34.
    EXPECT_EQ(pitStartTop(11), 495);
}

TEST(Geometry, NeighboursStayOnTheLattice)
{
    // The starting cells lie far enough inside for every step to stay on the board: two cells up
    // from Top 180 is 90, one cell up from Top 90 is 45.
    for (HexDirection d : kHexDirections)
        EXPECT_TRUE(onLattice(300 + step(d).dLeft, 90 + step(d).dTop));
    for (TwoHexDirection d : kTwoHexDirections)
        EXPECT_TRUE(onLattice(300 + step(d).dLeft, 180 + step(d).dTop));
    // Even rows hold multiples of 60 and odd rows are shifted by 30, so the first two points each
    // have the other kind of row's Left. The third fits its row's Left, but Top 540 would be a row
    // 12, below the last one at 495.
    EXPECT_FALSE(onLattice(30, 0));
    EXPECT_FALSE(onLattice(0, 45));
    EXPECT_FALSE(onLattice(0, 540));
}

TEST_F(BattleFixture, CreationOpensTheDesignTuneThenNamesTheDefaultOne)
{
    // The second name is set but not opened here. newGame opens it later, which is why the log of
    // the new game test has an open with no filename entry before it.
    EXPECT_EQ(world.log, (std::vector<std::string>{"filename SYSTEM\\DUMKA.mid", "open SYSTEM\\DUMKA.mid",
                                                   "filename /games/kordevan/system/dumka.mid"}));
    for (const UnitRow& row : kRoster)
        EXPECT_EQ(strengthOf(row.image), row.image == 14 || row.image == 20 ? 10 : 0) << "Image" << row.image;
    EXPECT_FALSE(battle.endTurnButtonVisible());
    EXPECT_TRUE(battle.labelTimer().enabled());
    EXPECT_FALSE(battle.turnClockTimer().enabled());
}

TEST_F(BattleFixture, StartLayoutShowsUnitsAndPitsAndHidesMarkers)
{
    const Board& board = battle.board();
    EXPECT_EQ(board.sprite(3).left, 0);
    EXPECT_EQ(board.sprite(21).left, 690);
    EXPECT_EQ(board.sprite(21).top, 405);
    EXPECT_EQ(board.sprite(34).left, 630);
    EXPECT_EQ(board.sprite(34).top, 495);
    for (int image = kFirstBoardSprite; image <= kLastBoardSprite; ++image) {
        const auto family = familyOf(image);
        EXPECT_EQ(board.sprite(image).visible, family == SpriteFamily::Unit || family == SpriteFamily::Pit) << image;
    }
}

TEST_F(BattleFixture, LabelRefreshFollowsUnitsAndShowsCounts)
{
    battle.board().place(15, -80, -80);
    battle.state().strength[unitByImage(3)->strengthSlot] = -7;
    // The count and the place above were written straight to the state and the board; the labels
    // catch up when the label timer, running since set-up, ticks within this span.
    clock.advance(200);
    EXPECT_EQ(battle.board().label(28).caption, "-7");
    EXPECT_EQ(battle.board().label(35).caption, "10"); // Image20
    // An Order label stands 5 right of and 35 below its unit: -80 + 5 = -75 and -80 + 35 = -45. A
    // Union label stands 40 to the right, so Image14 gives 240 + 40 = 280. A parked unit's label
    // follows it off the board.
    EXPECT_EQ(battle.board().label(29).left, -75);     // Image15, parked
    EXPECT_EQ(battle.board().label(29).top, -45);
    EXPECT_EQ(battle.board().label(16).left, 280); // Image14 at (240, 270)
    EXPECT_EQ(battle.board().label(16).top, 305);
}

TEST_F(BattleFixture, NewGameResetsMenAndLayoutAndKeepsTheTurn)
{
    world.log.clear();
    BattleState& s = battle.state();
    s.side(Side::Order).defeated = true;
    s.side(Side::Union).defeated = true;
    // This right and the turn below get values that newGame must leave as they are, whereas the
    // defeat flags above must go back to 0.
    s.side(Side::Union).mayMove[3] = 1;
    s.unionTurn = 1;
    battle.board().place(9, 300, battle.board().sprite(9).top);
    battle.board().setVisible(9, false);
    battle.board().setVisible(25, false); // a pit used up earlier stays used up
    battle.board().setVisible(37, true);  // so does a marker

    battle.newGame();

    EXPECT_EQ(world.log, (std::vector<std::string>{"open /games/kordevan/system/dumka.mid", "play"}));
    EXPECT_EQ(s.side(Side::Order).defeated, 0);
    EXPECT_EQ(s.side(Side::Union).defeated, 0);
    EXPECT_EQ(s.side(Side::Union).mayMove[3], 1);
    EXPECT_EQ(s.unionTurn, 1);
    for (int v : s.strength)
        EXPECT_EQ(v, 10);
    EXPECT_EQ(battle.board().sprite(9).left, 210);
    EXPECT_TRUE(battle.board().sprite(9).visible);
    EXPECT_FALSE(battle.board().sprite(25).visible);
    EXPECT_TRUE(battle.board().sprite(37).visible);
    EXPECT_TRUE(battle.endTurnButtonVisible());
}

TEST_F(BattleFixture, NewGameStopsAfterTheDefeatFlagsWhenTheTuneCannotBeOpened)
{
    battle.state().side(Side::Order).defeated = 1;
    battle.board().place(9, 300, battle.board().sprite(9).top);
    // Set-up has already opened its own tune in the fixture's constructor, so the failure meets
    // only the open made by newGame.
    world.failOpen = true;
    EXPECT_THROW(battle.newGame(), PlatformError);
    EXPECT_EQ(battle.state().side(Side::Order).defeated, 0);
    EXPECT_FALSE(battle.endTurnButtonVisible());
    // Everything after the open is left undone: Image3 still has the 0 men of set-up and not 10,
    // and Image9 stays at 300 instead of going back to 210. Moving the open within newGame would
    // change what a failure leaves behind.
    EXPECT_EQ(strengthOf(3), 0);
    EXPECT_EQ(battle.board().sprite(9).left, 300);
}

TEST_F(BattleFixture, MenuItemsOpenTheirScreensAndTheInstructions)
{
    world.log.clear();
    battle.openExitScreen();
    battle.openOptions();
    battle.openAbout();
    battle.openManual();
    // The form numbers are the integer values of ScreenId, so renumbering the enum breaks this
    // test. The manual goes through the shell, by a relative path without appDir.
    EXPECT_EQ(world.log, (std::vector<std::string>{"modal TForm8", "modal TForm5", "modal TForm3",
                                                   "shell open instr/index.html"}));
}

TEST_F(BattleFixture, TheBoardsRevisionMovesOnWithEachChangeAndOnlyThen)
{
    // Whoever shows the board repaints when the revision moves on: an idle
    // tick must leave it, and no change may slip past it.
    Board& board = battle.board();
    // Without this first call the next one would still have captions to write and would not be an
    // idle tick. The clock is not advanced here, so the label timer does not interfere.
    battle.followUnitsWithLabels(); // Image14's and Image20's labels show their 10 men
    std::uint64_t seen = board.revision();
    // Each call also takes the current revision as the new baseline, so a check covers only what
    // happened since the check before it. Leaving one out would let its change count for the next.
    const auto movedOn = [&] {
        const bool moved = board.revision() != seen;
        seen = board.revision();
        return moved;
    };
    battle.followUnitsWithLabels();
    EXPECT_FALSE(movedOn()) << "an idle label tick";
    battle.hideAllMarkers();
    EXPECT_FALSE(movedOn()) << "markers already hidden";
    board.place(3, sprite(3).left, sprite(3).top);
    EXPECT_FALSE(movedOn()) << "a unit put where it stands";

    board.place(3, 60, 0);
    EXPECT_TRUE(movedOn()) << "a unit moved";
    battle.followUnitsWithLabels();
    EXPECT_TRUE(movedOn()) << "its label follows";
    board.setVisible(35, true);
    EXPECT_TRUE(movedOn()) << "a marker shown";
    board.setCaption(28, "7");
    EXPECT_TRUE(movedOn()) << "a caption";
    board.setLabelVisible(28, false);
    EXPECT_TRUE(movedOn()) << "a label hidden";
    battle.hideAllMarkers();
    EXPECT_TRUE(movedOn()) << "the marker hidden again";
}

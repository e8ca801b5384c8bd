// The results the feedback layer shows and the badge it keeps, read from a
// real battle driven through its own rules.

#include "../battle/battle_fixture.h"

#include "screens/battle_results.h"
#include "screens/turn_badge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kordevan;
using namespace kordevan::test;

namespace {

struct Results : BattleFixture {
    BattleResults results{battle.board()};

    Results()
    {
        clearBoard();
        battle.state().strength.fill(10);
        for (Side side : {Side::Union, Side::Order})
            battle.state().side(side).mayAttack.fill(true);
    }
    // A press on the attacker (which lays its markers), then a whole click
    // on the marker, told to the results as the screen tells them.
    void attack(int attacker, int marker, int turn)
    {
        results.notePress(img(attacker));
        battle.press(img(attacker), MouseButton::Left);
        ASSERT_TRUE(sprite(marker).visible) << "no marker Image" << marker;
        click(marker, turn);
    }
    void click(int element, int turn)
    {
        const BattleResults::Men before = BattleResults::menOf(battle);
        battle.press(img(element), MouseButton::Left);
        battle.click(img(element));
        results.noteClick(img(element), before, battle, turn);
    }
};

TEST_F(Results, AnAttackShowsItsLossOverTheDefenderAndLogsIt)
{
    struct Case {
        int attacker, attackerLeft, attackerTop;
        int defender, defenderMen;
        int marker;
        const char* text;
        const char* line;
    };
    // Image3 (heavy cavalry, 15) on Image20 (factor 15): 150 div 75; Image20
    // (20) on Image14 at 1 man (factor 5): 200 div 2, below 0 with a true
    // minus; a defender already at 0 loses nothing more.
    const Case cases[] = {
        {3, 300, 225, 20, 10, 48, "\u22122",
         "Tura 3 \u00b7 Unia: Ciężka jazda polska \u2192 Ciężka jazda zakonu \u22122 (zostaje 8)"},
        {20, 300, 225, 14, 1, 53, "\u2212100",
         "Tura 3 \u00b7 Zakon: Ciężka jazda zakonu \u2192 Piechota mongolska \u2212100 (zostaje \u221299)"},
        {20, 300, 225, 14, 0, 53, "\u22120",
         "Tura 3 \u00b7 Zakon: Ciężka jazda zakonu \u2192 Piechota mongolska \u22120 (zostaje 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        clearBoard();
        battle.state().strength.fill(10);
        results = BattleResults{battle.board()};
        battle.hideAllMarkers();
        battle.state().side(unitByImage(c.attacker)->side).mayAttack.fill(true);
        place(c.attacker, c.attackerLeft, c.attackerTop);
        place(c.defender, c.attackerLeft + 60, c.attackerTop); // to the right
        strength(c.defender) = c.defenderMen;
        attack(c.attacker, c.marker, 3);
        ASSERT_EQ(results.floats().size(), 1u);
        EXPECT_EQ(results.floats()[0].image, c.defender);
        EXPECT_EQ(results.floats()[0].text, c.text);
        EXPECT_EQ(results.floats()[0].left, c.attackerLeft + 60);
        EXPECT_EQ(results.floats()[0].msLeft, BattleResults::kFloatMs);
        ASSERT_EQ(results.log().size(), 1u);
        EXPECT_EQ(results.log()[0], c.line);
    }
}

TEST_F(Results, TheAttackerIsTheUnitWhoseFiguresStrike)
{
    // Image3 lays its markers, then Image8 is pressed to look at it: the
    // attack goes with Image8's figures, and the log names Image8.
    place(3, 300, 225);
    place(20, 360, 225);
    place(8, 0, 450);
    results.notePress(img(3));
    battle.press(img(3), MouseButton::Left);
    results.notePress(img(8));
    battle.press(img(8), MouseButton::Left);
    click(48, 2);
    ASSERT_EQ(results.log().size(), 1u);
    EXPECT_EQ(results.log()[0],
              "Tura 2 \u00b7 Unia: Lekka jazda polska \u2192 Ciężka jazda zakonu \u22122 (zostaje 8)");
}

TEST_F(Results, APitStrikesEveryUnitInItWithTheForceDrawn)
{
    // Two heavy infantry units in one pit (a used pit's cell stays empty).
    const Sprite& pit = sprite(23);
    place(12, pit.left, pit.top);
    place(13, pit.left, pit.top);
    battle.board().setVisible(58, true);
    battle.board().place(58, pit.left, pit.top);
    click(58, 5); // the run's first force, 7: 70 div 25 for each
    ASSERT_EQ(results.floats().size(), 2u);
    EXPECT_EQ(results.floats()[0].text, "\u22122");
    EXPECT_EQ(results.floats()[1].text, "\u22122");
    ASSERT_EQ(results.log().size(), 2u);
    EXPECT_EQ(results.log()[0],
              "Tura 5 \u00b7 Unia: Wilczy dół (siła 7) \u2192 Ciężka piechota polska \u22122 (zostaje 8)");
}

TEST_F(Results, ClicksThatResolveNothingShowNothing)
{
    place(3, 300, 225);
    for (int element : {3, 23, 35})
        click(element, 1);
    EXPECT_TRUE(results.floats().empty());
    EXPECT_TRUE(results.log().empty());
    EXPECT_FALSE(results.animating());
}

TEST_F(Results, AFallenUnitLeavesAMarkWhereItStoodForAWhile)
{
    place(14, 300, 225);
    results.observe(battle.board(), 4);
    strength(14) = 0;
    battle.removeFallenUnits();
    results.observe(battle.board(), 4);
    ASSERT_EQ(results.marks().size(), 1u);
    EXPECT_EQ(results.marks()[0].left, 300);
    EXPECT_EQ(results.marks()[0].top, 225);
    EXPECT_EQ(results.log().front(), "Tura 4 \u00b7 Unia traci: Piechota mongolska");
    // Only once: it stays hidden at the next look.
    results.observe(battle.board(), 4);
    EXPECT_EQ(results.marks().size(), 1u);
    results.advance(BattleResults::kFallenMs - 40);
    EXPECT_TRUE(results.animating());
    results.advance(40);
    EXPECT_FALSE(results.animating());
    // A new game brings the units back with no mark.
    battle.placeUnitsAtStart();
    results.observe(battle.board(), 1);
    EXPECT_TRUE(results.marks().empty());
}

TEST_F(Results, TheLogKeepsTheFiveNewestNewestFirstAndANewGameClearsIt)
{
    place(3, 300, 225);
    place(20, 360, 225);
    strength(20) = 200; // stands through seven strikes
    for (int turn = 1; turn <= 7; ++turn) {
        battle.state().side(Side::Union).mayAttack.fill(true);
        attack(3, 48, turn);
    }
    ASSERT_EQ(results.log().size(), BattleResults::kLogLines);
    EXPECT_EQ(results.log().front().substr(0, 7), "Tura 7 ");
    EXPECT_EQ(results.log().back().substr(0, 7), "Tura 3 ");
    results.clear(battle.board());
    EXPECT_TRUE(results.log().empty());
    EXPECT_TRUE(results.floats().empty());
}

TEST(TurnCount, CountsHandOversAndStartsAgainAtANewGame)
{
    BattleState state;
    TurnCount turns(state);
    turns.newGame();
    EXPECT_EQ(turns.turn(), 0) << "no side has had the turn yet";
    for (int expected = 1; expected <= 3; ++expected) {
        state.unionTurn = !state.unionTurn;
        turns.observe(state);
        turns.observe(state); // a second look at the same turn counts nothing
        EXPECT_EQ(turns.turn(), expected);
    }
    turns.newGame();
    EXPECT_EQ(turns.turn(), 1) << "a new game in a running turn";
    state.unionTurn = !state.unionTurn;
    turns.observe(state);
    EXPECT_EQ(turns.turn(), 2);
}

TEST(TurnBadge, ClockAndItsLastSeconds)
{
    struct Case {
        TurnMode mode;
        int minutes, seconds;
        const char* clock;
        bool warning;
    };
    const Case cases[] = {
        {TurnMode::Short, 3, 30, "0:30", false},       {TurnMode::VeryLong, 0, 80, "1:20", false},
        {TurnMode::Short, 0, 6, "0:06", false},        {TurnMode::Short, 0, 5, "0:05", true},
        {TurnMode::Long, 0, 1, "0:01", true},          {TurnMode::Short, 0, 0, "0:00", false},
        {TurnMode::Short, 0, -3, "\u22120:03", false}, {TurnMode::NotChosen, 2, 7, "2:07", false},
        {TurnMode::Unlimited, 0, 3, "0:03", false},    {TurnMode::Unlimited, 12, 58, "12:58", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        Settings settings;
        settings.turnMode = c.mode;
        BattleState state;
        state.unionTurn = true;
        state.clockMinutes = c.minutes;
        state.clockSeconds = c.seconds;
        const FeedbackSnapshot::Badge badge = badgeOf(state, settings, 4);
        EXPECT_TRUE(badge.shown);
        EXPECT_EQ(badge.side, "Unia");
        EXPECT_EQ(badge.turn, 4);
        EXPECT_EQ(badge.clock, c.clock);
        EXPECT_EQ(badge.warning, c.warning);
        EXPECT_FALSE(badgeOf(state, settings, 0).shown);
    }
}

TEST_F(Results, SpentUnitsAreThoseOfTheSideToMoveWithNothingLeft)
{
    battle.placeUnitsAtStart();
    BattleState& state = battle.state();
    state.unionTurn = false;
    state.side(Side::Order).mayMove.fill(true);
    state.side(Side::Order).mayAttack.fill(true);
    state.side(Side::Union).mayMove.fill(false);
    state.side(Side::Union).mayAttack.fill(false);
    auto flags = [&](int image, bool move, bool attack) {
        state.mayMove(*unitByImage(image)) = move;
        state.mayAttack(*unitByImage(image)) = attack;
    };
    flags(21, false, false);
    flags(15, false, false);
    flags(19, true, false);  // may still move
    flags(20, false, true);  // may still attack
    flags(16, false, false); // spent, but off the board
    battle.board().setVisible(16, false);
    EXPECT_EQ(spentUnits(battle, 3), (std::vector<int>{15, 21}));
    EXPECT_TRUE(spentUnits(battle, 0).empty()) << "before any turn nobody is to move";
}

} // namespace

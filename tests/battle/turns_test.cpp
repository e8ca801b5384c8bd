/*
 * Drives a battle through endTurn and a simulated clock, then checks the state, the panel
 * captions, the sprites and the log of calls to the outside world. endTurn stops the turn clock,
 * switches the flags, loads the banner and shows it; the clock runs again only when something
 * enables it while the banner is up. Each 1000 ms step of the simulated clock is one tick, which
 * counts time, removes destroyed units and looks for a defeated side. Tests that need ticks must
 * therefore call endTurn first, with a banner callback that starts the clock.
 */
#include "battle_fixture.h"

#include <array>
#include <cstdint>
#include <string>

using namespace kordevan;
using namespace kordevan::test;

namespace {

struct TurnFixture : BattleFixture {
    // The player closes the banner at once: its click starts the turn clock.
    TurnFixture()
    {
        battle.newGame(); // ten men in every unit
        // Runs while a modal screen is open, so the clock is already going when endTurn returns. A
        // test that assigns its own whileModal loses this and has to start the clock itself.
        world.whileModal = [this](ScreenId id) {
            if (id == ScreenId::TurnBanner)
                battle.turnClockTimer().setEnabled(true);
        };
        // Drops what the setup logged, because tests compare the whole log with an exact list.
        world.log.clear();
    }
    // True when both the move and the attack flags of one side all equal value.
    bool allFlags(bool unionSide, int value) const
    {
        const BattleState& s = battle.state();
        // Each flag is read as a bool and compared as 0 or 1, so value must be 0 or 1.
        auto all = [value](const auto& flags) {
            for (bool f : flags)
                if (f != value)
                    return false;
            return true;
        };
        return unionSide ? all(s.side(Side::Union).mayMove) && all(s.side(Side::Union).mayAttack)
                         : all(s.side(Side::Order).mayMove) && all(s.side(Side::Order).mayAttack);
    }
};

} // namespace

TEST_F(TurnFixture, EndOfTurnAlternatesSidesWithTheirBanners)
{
    battle.endTurn(); // no turn yet: the Union begins
    EXPECT_EQ(battle.state().unionTurn, 1);
    EXPECT_TRUE(allFlags(true, 1));
    EXPECT_TRUE(allFlags(false, 0));
    EXPECT_EQ(world.log, (std::vector<std::string>{"load /games/kordevan/system/tura2.bmp", "modal TForm7"}));
    // The fixture's callback enabled it during the banner.
    EXPECT_TRUE(battle.turnClockTimer().enabled());

    world.log.clear();
    // With one flag already 0, the check for all zeros below still needs endTurn to clear the
    // others, and the last check needs it to set number 4 again.
    battle.state().side(Side::Union).mayMove[4] = 0; // a unit that acted gets its flags back as a block next time
    battle.endTurn();                                // the menu item does the same
    EXPECT_EQ(battle.state().unionTurn, 0);
    EXPECT_TRUE(allFlags(true, 0));
    EXPECT_TRUE(allFlags(false, 1));
    EXPECT_EQ(world.log, (std::vector<std::string>{"load /games/kordevan/system/tura1.bmp", "modal TForm7"}));

    battle.endTurn();
    EXPECT_EQ(battle.state().unionTurn, 1);
    EXPECT_TRUE(allFlags(true, 1));
}

TEST_F(TurnFixture, TheClockStandsWhileTheBannerIsShownAndMarkersGoWhenItCloses)
{
    // Running beforehand, so the false seen inside the callback proves that endTurn stopped it.
    battle.turnClockTimer().setEnabled(true);
    battle.board().setVisible(37, true);
    battle.board().setVisible(22, true);
    battle.board().setVisible(63, true);
    // Replaces the fixture's callback without starting the clock, which is why the clock is still
    // off at the end.
    world.whileModal = [this](ScreenId) {
        EXPECT_FALSE(battle.turnClockTimer().enabled());
        EXPECT_TRUE(sprite(37).visible); // the ending turn's markers stay under the banner
    };
    battle.endTurn();
    for (int image = 35; image <= 63; ++image)
        EXPECT_FALSE(sprite(image).visible) << image;
    EXPECT_FALSE(sprite(22).visible);
    EXPECT_FALSE(battle.turnClockTimer().enabled()); // only the banner's click starts it
}

// The failed load shows the order of steps in endTurn: side, flags and clock come before the
// banner, hiding the markers comes after it. The exception therefore leaves the new side on turn,
// the clock stopped and image 40 still showing, and no modal entry follows the load in the log.
TEST_F(TurnFixture, AnUnreadableBannerStopsTheEndOfTurnAfterTheFlags)
{
    battle.turnClockTimer().setEnabled(true);
    battle.board().setVisible(40, true);
    world.failLoad = true;
    EXPECT_THROW(battle.endTurn(), PlatformError);
    EXPECT_EQ(battle.state().unionTurn, 1);
    EXPECT_TRUE(allFlags(true, 1));
    EXPECT_FALSE(battle.turnClockTimer().enabled());
    EXPECT_TRUE(sprite(40).visible);
    EXPECT_EQ(world.log.back(), "load /games/kordevan/system/tura2.bmp");
}

TEST_F(TurnFixture, CountingUpMakesAMinuteOfFiftyNineTicks)
{
    battle.endTurn();
    std::vector<std::string> seconds;
    for (int tick = 0; tick < 60; ++tick) {
        clock.advance(1000);
        // Entry i holds the caption after tick i + 1, so seconds[58] belongs to the 59th tick,
        // which shows 0 and adds the minute.
        seconds.push_back(battle.panel().clockSeconds);
    }
    EXPECT_EQ(seconds[0], "1");
    EXPECT_EQ(seconds[57], "58");
    EXPECT_EQ(seconds[58], "0");
    EXPECT_EQ(seconds[59], "1");
    EXPECT_EQ(battle.panel().clockMinutes, "1");
    for (const std::string& s : seconds)
        EXPECT_NE(s, "59");
}

TEST_F(TurnFixture, CountingUpFromSecondsLeftOverByACountdownStartsANewMinute)
{
    struct Case {
        std::int32_t secondsAtTheSwitch;
        std::int32_t secondsAfterTheTick;
        std::int32_t minutesAfterTheTick;
    };
    // From 58 upwards the next tick gives 0 and carries a minute, below that it adds one second.
    // Minutes start at 2, so a 3 means the carry happened: 75 becomes 0 with 3 minutes, 57 becomes
    // 58 with 2.
    const Case cases[] = {
        {75, 0, 3},               // from "Bardzo dluga", 5 s into the turn
        {58, 0, 3},               // the ordinary end of a minute
        {59, 0, 3},  {57, 58, 2}, // an ordinary second
        {-4, -3, 2},              // a countdown that ran below 0 climbs back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAtTheSwitch);
        settings.turnMode = TurnMode::VeryLong;
        settings.turnLength = 80;
        battle.endTurn();
        // Written straight into the state after endTurn, which would otherwise set its own
        // starting value for the countdown.
        battle.state().clockSeconds = c.secondsAtTheSwitch;
        battle.state().clockMinutes = 2;
        // No endTurn follows, so the tick itself has to follow the mode now in the settings.
        settings.turnMode = TurnMode::Unlimited; // "Nieograniczona" chosen in the options mid-turn
        clock.advance(1000);
        EXPECT_EQ(battle.state().clockSeconds, c.secondsAfterTheTick);
        EXPECT_EQ(battle.state().clockMinutes, c.minutesAfterTheTick);
        EXPECT_EQ(battle.panel().clockSeconds, std::to_string(c.secondsAfterTheTick));
        EXPECT_EQ(battle.panel().clockMinutes, std::to_string(c.minutesAfterTheTick));
    }
}

TEST_F(TurnFixture, CountingDownEndsTheTurnAtZeroAndShowsTheFullLength)
{
    settings.turnMode = TurnMode::Short;
    settings.turnLength = 30;
    battle.endTurn(); // Union's turn, 30 s
    world.log.clear();
    // 29 ticks take 30 down to 1, one short of the end of the turn.
    for (int tick = 1; tick < 30; ++tick)
        clock.advance(1000);
    EXPECT_EQ(battle.panel().clockSeconds, "1");
    EXPECT_EQ(battle.state().unionTurn, 1);
    clock.advance(1000); // reaches 0: the Order's banner, then the tick shows 30
    EXPECT_EQ(battle.state().unionTurn, 0);
    EXPECT_EQ(battle.panel().clockSeconds, "30");
    EXPECT_EQ(world.log, (std::vector<std::string>{"load /games/kordevan/system/tura1.bmp", "modal TForm7"}));
}

// A countdown ends the turn only when a tick lands exactly on 0. Starting from 0, three ticks give
// -1, -2 and -3, so the turn goes on until endTurn loads the full 60 again.
TEST_F(TurnFixture, ACountdownStartedAtZeroRunsNegativeUntilAManualEndOfTurn)
{
    battle.endTurn();                   // counting up, clockSeconds 0 at the first tick
    settings.turnMode = TurnMode::Long; // changed in the options mid-turn
    settings.turnLength = 60;
    clock.advance(3000);
    EXPECT_EQ(battle.state().clockSeconds, -3);
    EXPECT_EQ(battle.state().unionTurn, 1);
    battle.endTurn();
    EXPECT_EQ(battle.state().clockSeconds, 60);
}

TEST_F(TurnFixture, EliminationParksDestroyedUnitsWithOneDeathSoundEach)
{
    // 0 and below count as destroyed, while a single man keeps unit 9 on the board.
    strength(3) = 0;
    strength(21) = -20;
    strength(9) = 1;
    battle.endTurn();
    world.log.clear();
    clock.advance(1000);
    // The second tick must add no sound, since both sprites are hidden by then.
    clock.advance(1000);
    // Visited Order first (Image21 before Image3); the sound only while the sprite still showed.
    EXPECT_EQ(world.log, (std::vector<std::string>{"sound system\\wav\\smierc.wav", "sound system\\wav\\smierc.wav"}));
    for (int image : {3, 21}) {
        EXPECT_FALSE(sprite(image).visible);
        EXPECT_EQ(sprite(image).left, -80);
        EXPECT_EQ(sprite(image).top, -80);
    }
    EXPECT_TRUE(sprite(9).visible);
    EXPECT_EQ(strengthOf(21), -20); // the count itself stays
}

TEST_F(TurnFixture, ADefeatedSideOpensTheVictoryScreenOnTheSameTick)
{
    battle.endTurn();
    // Empties every Order unit and leaves the Union ten men each, so just one side can fall.
    for (const UnitRow& row : kRoster)
        strength(row.image) = row.side == Side::Order ? 0 : 10;
    world.log.clear();
    clock.advance(1000);
    EXPECT_EQ(battle.state().side(Side::Order).defeated, 1);
    EXPECT_EQ(battle.state().unionWon, 1);
    // Only the last entry is compared, because the same tick also logs the death sounds.
    EXPECT_EQ(world.log.back(), "modal TForm9");
}

TEST_F(TurnFixture, BothSidesFallingAtOnceShowsTheVictoryScreenTwiceOrderFirst)
{
    battle.endTurn();
    for (const UnitRow& row : kRoster)
        strength(row.image) = 0;
    std::vector<int> winners;
    // Installed after endTurn, when the fixture's callback has already started the clock. It notes
    // unionWon at each showing, since the second overwrites the first: 0, then 1.
    world.whileModal = [&](ScreenId id) {
        if (id == ScreenId::Victory)
            winners.push_back(battle.state().unionWon);
    };
    clock.advance(1000);
    EXPECT_EQ(winners, (std::vector<int>{0, 1}));
}

// Uses the plain fixture without endTurn. Unit 3 has no men but stays visible, because removal is
// done by the ticks.
TEST_F(BattleFixture, TheClockDoesNotRunBeforeTheFirstTurn)
{
    strength(3) = 0;
    clock.advance(5000);
    EXPECT_TRUE(sprite(3).visible);
    EXPECT_EQ(battle.panel().clockSeconds, "");
}

TEST_F(BattleFixture, AUnitPressFillsThePanelAndRecordsItsSidesFigures)
{
    struct Case {
        int image;
        const char* caption;
        const char* attack;
        const char* defence;
    };
    // Captions are compared letter by letter, so the spellings that differ between images 11 and
    // 12 are part of the expectation.
    const Case cases[] = {
        {3, "Cieżka jazda polska", "15", "15"},     {8, "Lekka jazda polska", "15", "10"},
        {7, "Lekka jazda litewska", "10", "10"},    {11, "Cieżka piechota polska", "10", "5"},
        {12, "Ciężka piechota polska", "10", "5"},  {14, "Piechota mongolska", "10", "5"},
        {15, "Ciezka piechota zakonu", "15", "15"}, {20, "Ciezka jazda zakonu", "20", "15"},
    };
    battle.newGame();
    for (const Case& c : cases) {
        // Seven differs from the ten men newGame gives, so the panel must read the current count.
        strength(c.image) = 7;
        battle.press(img(c.image), MouseButton::Right); // any button
        const PanelCaptions& p = battle.panel();
        EXPECT_EQ(p.kind, c.caption) << c.image;
        EXPECT_EQ(p.attack, c.attack) << c.image;
        EXPECT_EQ(p.defence, c.defence) << c.image;
        EXPECT_EQ(p.men, "7") << c.image;
        const BattleState& s = battle.state();
        // In this table images up to 14 belong to the Union and those from 15 to the Order, whose
        // selected position is recorded as well.
        if (c.image <= 14) {
            EXPECT_EQ(std::to_string(s.side(Side::Union).selectedAttack), c.attack);
            EXPECT_EQ(s.side(Side::Union).selectedStrength, 7);
        } else {
            EXPECT_EQ(std::to_string(s.side(Side::Order).selectedAttack), c.attack);
            EXPECT_EQ(s.side(Side::Order).selectedStrength, 7);
            EXPECT_EQ(s.side(Side::Order).selectedLeft, sprite(c.image).left);
            EXPECT_EQ(s.side(Side::Order).selectedTop, sprite(c.image).top);
        }
    }
}

// Pressing image 27 replaces the kind and the second line but leaves attack and men from unit 4.
// The next unit press must clear the second line again.
TEST_F(BattleFixture, APitPressKeepsTheLastUnitsFiguresUnderItsLines)
{
    strength(4) = -3;
    battle.press(img(4), MouseButton::Left);
    battle.press(img(27), MouseButton::Left);
    const PanelCaptions& p = battle.panel();
    EXPECT_EQ(p.kind, "Wilcze doly");
    EXPECT_EQ(p.secondLine, "Zadają straty ciezkim jednostkom");
    EXPECT_EQ(p.attack, "15");
    EXPECT_EQ(p.men, "-3");
    battle.press(img(4), MouseButton::Left);
    EXPECT_EQ(battle.panel().secondLine, "");
}

TEST_F(BattleFixture, BeforeAnyPressThePanelShowsItsDesignCaptions)
{
    const PanelCaptions& p = battle.panel();
    EXPECT_EQ(p.attack, "Atak:");
    EXPECT_EQ(p.defence, "Obrona:");
    EXPECT_EQ(p.kind, "");
    EXPECT_EQ(p.men, "");
}

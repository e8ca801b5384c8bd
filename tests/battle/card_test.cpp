// The card beside a resting pointer: what it says, and that saying it
// changes nothing. Its attack preview is checked against the attack itself.

#include "battle_fixture.h"

#include "battle/card_lines.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace kordevan;
using namespace kordevan::test;

namespace {

// Everything a look could disturb: the fields of the battle and the board.
auto everything(const Battle& battle)
{
    // The tuples hold copies, so a result taken before a look can be compared with one taken after
    // it. The board is covered by its revision alone, which moves on with each change. The fields
    // are listed by hand: one added to BattleState has to be added here too, or a look that
    // disturbs it goes unnoticed.
    const BattleState& s = battle.state();
    auto side = [](const SideState& x) {
        return std::tuple(x.mayMove, x.mayAttack, x.defeated, x.selectedLeft, x.selectedTop, x.selectedAttack,
                          x.selectedStrength, x.targetLeft, x.targetTop);
    };
    return std::tuple(side(s.side(Side::Union)), side(s.side(Side::Order)), s.unionTurn, s.longMove, s.unionWon,
                      s.strength, s.clockMinutes, s.clockSeconds, s.pitHitTop, s.pitHitLeft, s.pitRoll,
                      battle.board().revision());
}

// All units start parked but still visible, with ten men each. Unlike the combat fixture, this one
// grants no attack rights, so a test must set mayAttack before a press can lay markers.
struct Card : BattleFixture {
    Card()
    {
        clearBoard();
        battle.state().strength.fill(10);
        world.log.clear();
    }
    std::vector<std::string> linesFor(int image, std::optional<Side> moving = std::nullopt)
    {
        return cardLines(battle, image, moving);
    }
};

} // namespace

TEST_F(Card, TheAttackPreviewIsWhatTheAttackThenDoes)
{
    // The attacker at (300, 180) is pressed (its markers appear), then the
    // card is read on the marker of the defender at (360, 180), then the
    // marker is struck.
    struct Case {
        const char* what;
        int attacker, attackerMen;
        int defender, defenderMen;
        const char* line; // the preview as the player reads it
    };
    // The loss is the attacker's men times its attack, divided by half of the defender's men times
    // its defence, both rounded down. Heavy cavalry on one man of Image21: 10 * 15 = 150, half of
    // 15 is 7, 150 div 7 = 21, and 1 - 21 = -20. The expected texts use the true minus sign
    // U+2212, not a hyphen.
    const Case cases[] = {
        {"heavy cavalry on Order cavalry", 3, 10, 20, 10, "\u22122 \u2192 zostanie 8"},
        {"on Order infantry, which defends with 10", 3, 10, 16, 10, "\u22123 \u2192 zostanie 7"},
        {"Order cavalry on Union infantry", 19, 10, 11, 10, "\u22128 \u2192 zostanie 2"},
        {"one man does nothing", 7, 1, 20, 10, "\u22120 \u2192 zostanie 10"},
        {"a weak defender suffers most", 3, 10, 21, 1, "\u221221 \u2192 zostanie \u221220"},
        {"a defender at no men loses no more", 3, 10, 21, 0, "\u22120 \u2192 zostanie 0"},
        {"nor below", 19, 10, 12, -4, "\u22120 \u2192 zostanie \u22124"},
        {"a destroyed attacker strikes with no force", 3, 0, 20, 10, "\u22120 \u2192 zostanie 10"},
        {"and gives no men back", 21, -5, 13, 1, "\u22120 \u2192 zostanie 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBoard();
        battle.state().strength.fill(10);
        strength(c.attacker) = c.attackerMen;
        strength(c.defender) = c.defenderMen;
        // The press below spends this right, so each case grants it afresh.
        battle.state().mayAttack(*unitByImage(c.attacker)) = 1;
        place(c.attacker, 300, 180);
        place(c.defender, 360, 180);
        const bool unionAttacks = unitByImage(c.attacker)->side == Side::Union;
        const int marker = unionAttacks ? 48 : 53;
        battle.press(img(c.attacker), MouseButton::Left);
        ASSERT_TRUE(sprite(marker).visible);

        // Taken after the press on the attacker, which itself changes rights, selection and
        // markers; only reading the card must change nothing.
        const auto before = everything(battle);
        const std::vector<std::string> preview = linesFor(marker, unitByImage(c.attacker)->side);
        EXPECT_EQ(everything(battle), before);

        battle.press(img(marker), MouseButton::Left);
        battle.click(img(marker));
        // Built from the men really left after the strike, so the preview is held against the
        // outcome. The check against c.line then pins the wording and the figures, in case both
        // were wrong in the same way.
        const std::string done = lossLine({c.defender, c.defenderMen, strengthOf(c.defender)});
        EXPECT_EQ(preview, (std::vector<std::string>{unionAttacks ? "Atak Unii" : "Atak Zakonu",
                                                     std::string(cardName(*unitByImage(c.defender))), done}));
        EXPECT_EQ(done, c.line);
    }
}

TEST_F(Card, ThePreviewNamesEveryDefenderOnTheCellOrNone)
{
    place(3, 300, 180);
    place(20, 360, 180);
    place(21, 360, 180); // two on one cell: both are struck
    strength(21) = 3;
    battle.state().mayAttack(*unitByImage(3)) = 1;
    battle.press(img(3), MouseButton::Left);

    const std::vector<std::string> preview = linesFor(48);
    // Each defender's loss is worked out from its own men: Image20 loses 150 div 75 = 2, while
    // Image21 with 3 men has half of 45, so 22, and loses 150 div 22 = 6. Both are of the same
    // kind, hence the repeated name.
    EXPECT_EQ(preview, (std::vector<std::string>{"Atak Unii", "Ciężka jazda zakonu", "\u22122 \u2192 zostanie 8",
                                                 "Ciężka jazda zakonu", "\u22126 \u2192 zostanie \u22123"}));
    battle.press(img(48), MouseButton::Left);
    battle.click(img(48));
    EXPECT_EQ(strengthOf(20), 8);
    EXPECT_EQ(strengthOf(21), -3);

    // A marker whose target has been taken off strikes nobody.
    place(4, 300, 360);
    // This is (+30, -45) from Image4, its upper right cell, which gives marker 47. The unit is
    // parked only after the press, so the marker outlives its target.
    place(19, 330, 315);
    battle.state().mayAttack(*unitByImage(4)) = 1;
    battle.press(img(4), MouseButton::Left);
    place(19, -80, -80);
    EXPECT_EQ(linesFor(47), (std::vector<std::string>{"Atak Unii", "Na tym polu nikt już nie stoi"}));
}

TEST_F(Card, AUnitShowsItsNameSideFiguresAndForTheSideToMoveWhatItMayStillDo)
{
    place(14, 240, 270);
    place(20, 690, 225);
    strength(20) = 7;
    auto& unionSide = battle.state().side(Side::Union);
    unionSide.mayMove[unitByImage(14)->flagSlot] = 0;
    unionSide.mayAttack[unitByImage(14)->flagSlot] = 1;
    const std::vector<std::string> figures{"Piechota mongolska", "Unia", "Atak: 10", "Obrona: 5", "Ludzi: 10"};

    // The two lines on rights are added only when the side to move is the unit's own; the other
    // calls below must give the bare figures.
    auto withTurn = figures;
    withTurn.insert(withTurn.end(), {"Nie może się już ruszyć", "Może atakować"});
    EXPECT_EQ(linesFor(14, Side::Union), withTurn);
    EXPECT_EQ(linesFor(14, Side::Order), figures);
    EXPECT_EQ(linesFor(14), figures); // before the first turn nobody moves
    EXPECT_EQ(linesFor(20, Side::Union),
              (std::vector<std::string>{"Ciężka jazda zakonu", "Zakon", "Atak: 20", "Obrona: 15", "Ludzi: 7"}));
    strength(20) = -12;
    EXPECT_EQ(linesFor(20)[4], "Ludzi: \u221212");
}

TEST_F(Card, EveryKindIsNamedWithItsPolishLetters)
{
    // The panel's captions, some written without them, and the card's names.
    struct Case {
        int image;
        const char* name;
    };
    // Images 11 and 12 are separate units that must read alike.
    const Case cases[] = {
        {3, "Ciężka jazda polska"},     {8, "Lekka jazda polska"},      {7, "Lekka jazda litewska"},
        {11, "Ciężka piechota polska"}, {12, "Ciężka piechota polska"}, {14, "Piechota mongolska"},
        {16, "Ciężka piechota zakonu"}, {20, "Ciężka jazda zakonu"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cardName(*unitByImage(c.image)), c.name) << "Image" << c.image;
}

TEST_F(Card, APitMarkerTellsOfTheDrawWithoutMakingIt)
{
    // From (570, 45) three pits are neighbours: (600, 0), (630, 45) and (600, 90), the first three
    // rows of the pits' column.
    place(9, 570, 45);
    battle.state().side(Side::Union).mayMove.fill(1);
    battle.layPitMarkers(570, 45);
    ASSERT_TRUE(sprite(59).visible);
    const auto before = everything(battle);

    // The pit markers and a pit itself must have a card, but one without a single digit, so that
    // the player learns no force before the strike.
    for (int image : {58, 59, 60, 61, 23}) {
        const std::vector<std::string> lines = linesFor(image, Side::Union);
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines)
            EXPECT_EQ(line.find_first_of("0123456789"), std::string::npos) << line;
    }
    EXPECT_EQ(everything(battle), before);
    // The first strike of the run still draws the run's first force.
    battle.press(img(59), MouseButton::Left);
    battle.click(img(59));
    // The comparison above sees the stored pitRoll but not a generator that has moved on. Getting
    // the first force here shows that reading the cards used up no draw.
    EXPECT_EQ(battle.state().pitRoll, 7);
}

TEST_F(Card, MoveMarkersAndTheBoardHaveNoCard)
{
    // Shown first, so that the empty card comes from its being a move marker and not from its
    // being hidden.
    battle.board().setVisible(36, true);
    EXPECT_TRUE(linesFor(36).empty());
    EXPECT_TRUE(linesFor(46).empty());
    EXPECT_TRUE(linesFor(1).empty());
}

TEST_F(Card, TabStepsThroughTheSidesUnitsInReadingOrderRoundTheEnds)
{
    place(3, 300, 180);
    place(4, 60, 180);
    place(5, 90, 45);
    place(20, 30, 45); // the other side's
    // Hiding takes a unit out of play, while parking alone does not: the parked units stay in the
    // list.
    battle.board().setVisible(6, false);
    const std::vector<int> units = unitsInReadingOrder(battle, Side::Union);
    // Every other Union unit stands parked at (-80, -80): in play, off the board's rows.
    ASSERT_GE(units.size(), 3u);
    // The order goes by Top and then by Left. Parked units, at Top -80, come before the rows of
    // the board, so the three placed ones are the last. Image5 at Top 45 leads; on row 180, Image4
    // at Left 60 precedes Image3 at 300.
    const std::vector<int> onBoard(units.end() - 3, units.end());
    EXPECT_EQ(onBoard, (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(std::ranges::count(units, 6), 0); // hidden: out of play

    const std::vector<int> three{5, 4, 3};
    struct Case {
        std::optional<int> current;
        bool forward;
        int next;
    };
    // With no current unit, forward starts at the first and backward at the last. Both ends wrap
    // round, and a unit not in the list, here Image20 of the other side, counts as no current
    // unit.
    const Case cases[] = {
        {std::nullopt, true, 5}, {std::nullopt, false, 3}, {5, true, 4}, {3, true, 5}, {5, false, 3},
        {20, true, 5},           {20, false, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepThrough(three, c.current, c.forward), c.next);
    EXPECT_EQ(stepThrough({}, 5, true), std::nullopt);
}

TEST_F(Card, TheSideToMoveIsNoneUntilTheFirstTurn)
{
    EXPECT_EQ(sideToMove(battle), std::nullopt);
    // The first endTurn passes no turn on but begins Union's; only the second hands over to the
    // Order.
    battle.endTurn();
    EXPECT_EQ(sideToMove(battle), Side::Union);
    battle.endTurn();
    EXPECT_EQ(sideToMove(battle), Side::Order);
}

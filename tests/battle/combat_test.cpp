#include "battle_fixture.h"

#include <array>
#include <string>
#include <vector>

using namespace kordevan;
using namespace kordevan::test;

namespace {

constexpr std::array<int, 6> kUnionMarkers{47, 48, 49, 50, 51, 22};
constexpr std::array<int, 6> kOrderMarkers{52, 53, 54, 55, 56, 57};

// A board with only the units a test sets out, ten men each, and every unit
// of both sides holding its attack right.
struct Combat : BattleFixture {
    Combat()
    {
        clearBoard();
        battle.state().strength.fill(10);
        battle.state().side(Side::Union).mayAttack.fill(1);
        battle.state().side(Side::Order).mayAttack.fill(1);
        world.log.clear();
    }
    bool& mayAttack(int image) { return battle.state().mayAttack(*unitByImage(image)); }
    void pressUnit(int image, MouseButton button = MouseButton::Left) { battle.press(img(image), button); }
    // A press on a marker followed by the click of the same press.
    void strike(int marker)
    {
        battle.press(img(marker), MouseButton::Left);
        battle.click(img(marker));
    }
    std::vector<int> visibleMarkers()
    {
        std::vector<int> shown;
        for (int m : kUnionMarkers)
            if (sprite(m).visible)
                shown.push_back(m);
        for (int m : kOrderMarkers)
            if (sprite(m).visible)
                shown.push_back(m);
        return shown;
    }
};

} // namespace

TEST_F(Combat, EachDirectionHasItsOwnMarkerOnTheEnemy)
{
    struct Case {
        int dLeft, dTop;
        int unionMarker, orderMarker;
    };
    const Case cases[] = {
        {+30, -45, 47, 52}, {+60, 0, 48, 53},   {-30, +45, 49, 54},
        {-60, 0, 50, 55},   {-30, -45, 51, 56}, {+30, +45, 22, 57},
    };
    for (const Case& c : cases) {
        for (Side side : {Side::Union, Side::Order}) {
            const int attacker = side == Side::Union ? 5 : 17;
            const int enemy = side == Side::Union ? 20 : 10;
            const int marker = side == Side::Union ? c.unionMarker : c.orderMarker;
            SCOPED_TRACE("Image" + std::to_string(marker));
            clearBoard();
            battle.hideAllMarkers();
            mayAttack(attacker) = 1;
            place(attacker, 300, 180);
            place(enemy, 300 + c.dLeft, 180 + c.dTop);

            pressUnit(attacker);

            EXPECT_EQ(visibleMarkers(), std::vector<int>{marker});
            EXPECT_EQ(sprite(marker).left, 300 + c.dLeft);
            EXPECT_EQ(sprite(marker).top, 180 + c.dTop);
            EXPECT_EQ(mayAttack(attacker), 0);
        }
    }
}

TEST_F(Combat, MarkersGoOnEveryNeighbouringEnemyAndThePressSpendsTheRight)
{
    place(3, 300, 180);
    place(20, 360, 180); // right
    place(16, 270, 225); // lower left
    place(17, 420, 180); // two cells away
    place(4, 240, 180);  // a unit of its own side

    pressUnit(3, MouseButton::Right); // any button will do

    EXPECT_EQ(visibleMarkers(), (std::vector<int>{48, 49}));
    EXPECT_EQ(sprite(48).left, 360);
    EXPECT_EQ(sprite(49).left, 270);
    EXPECT_EQ(sprite(49).top, 225);
    EXPECT_EQ(mayAttack(3), 0);
    EXPECT_EQ(mayAttack(4), 1);

    // Once spent, another press places nothing, even with a new neighbour,
    // and the markers already shown stay.
    place(21, 330, 225);
    pressUnit(3);
    EXPECT_EQ(visibleMarkers(), (std::vector<int>{48, 49}));
}

TEST_F(Combat, APressWithNoEnemyNearKeepsTheRight)
{
    place(3, 300, 180);
    place(20, 420, 180);
    pressUnit(3);
    EXPECT_TRUE(visibleMarkers().empty());
    EXPECT_EQ(mayAttack(3), 1);

    place(3, 360, 180); // moved next to the enemy in the same turn
    pressUnit(3);
    EXPECT_EQ(visibleMarkers(), std::vector<int>{48});
    EXPECT_EQ(mayAttack(3), 0);
}

TEST_F(Combat, AnEnemyAtNoMenStillOnTheBoardIsATarget)
{
    place(14, 300, 180);
    place(19, 330, 135);
    strength(19) = 0;
    pressUnit(14);
    EXPECT_EQ(visibleMarkers(), std::vector<int>{47});
}

TEST_F(Combat, ALaterAttackerTakesOverTheMarkerOfItsDirection)
{
    place(3, 300, 180);
    place(20, 330, 135);
    place(4, 300, 360);
    place(21, 330, 315);

    pressUnit(3);
    pressUnit(4);

    EXPECT_EQ(visibleMarkers(), std::vector<int>{47});
    EXPECT_EQ(sprite(47).left, 330);
    EXPECT_EQ(sprite(47).top, 315);
    EXPECT_EQ(mayAttack(3), 0);
    EXPECT_EQ(mayAttack(4), 0);
}

TEST_F(Combat, TheDefenderLosesMenByTheAttackersMenAndAttackAndItsOwnDefence)
{
    struct Case {
        int attacker, attackerMen;
        int defender, defenderMen;
        int menLeft;
    };
    const Case cases[] = {
        {3, 10, 20, 10, 8},  // heavy cavalry on Order cavalry: 150 div 75
        {3, 10, 16, 10, 7},  // on Order infantry, which defends with 10: 150 div 50
        {19, 10, 11, 10, 2}, // Order cavalry on Union infantry: 200 div 25
        {19, 10, 6, 10, 6},  // on Lithuanian light cavalry: 200 div 50
        {7, 1, 20, 10, 10},  // one man: 10 div 75 is nothing
        {3, 10, 21, 1, -20}, // a weak defender suffers most: 150 div 7
        {8, 7, 21, 3, -1},   // half of 45 is 22: 105 div 22
        {21, 3, 13, 2, -10}, // 60 div 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Image" + std::to_string(c.attacker) + " on Image" + std::to_string(c.defender));
        clearBoard();
        battle.state().strength.fill(10);
        strength(c.attacker) = c.attackerMen;
        strength(c.defender) = c.defenderMen;
        mayAttack(c.attacker) = 1;
        place(c.attacker, 300, 180);
        place(c.defender, 360, 180);
        const bool unionAttacks = unitByImage(c.attacker)->side == Side::Union;

        pressUnit(c.attacker);
        strike(unionAttacks ? 48 : 53);

        EXPECT_EQ(strength(c.defender), c.menLeft);
        EXPECT_EQ(strength(c.attacker), c.attackerMen);
    }
}

TEST_F(Combat, EveryDefenderStandsByTheFactorOfItsKind)
{
    // Ten men of heavy cavalry (attack 15) strike the Order, ten of Order
    // cavalry (attack 20) strike the Union; every defender has ten men.
    struct Case {
        int defender;
        int menLeft;
    };
    const Case cases[] = {
        {19, 8}, {20, 8}, {21, 8},                   // factor 15
        {15, 7}, {16, 7}, {17, 7}, {18, 7},          // factor 10
        {3, 8},  {4, 8},  {5, 8},                    // factor 15
        {6, 6},  {7, 6},  {8, 6},  {9, 6},  {10, 6}, // factor 10
        {11, 2}, {12, 2}, {13, 2}, {14, 2},          // factor 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Image" + std::to_string(c.defender));
        const bool unionDefends = unitByImage(c.defender)->side == Side::Union;
        const int attacker = unionDefends ? 20 : 4;
        clearBoard();
        battle.state().strength.fill(10);
        mayAttack(attacker) = 1;
        place(attacker, 300, 180);
        place(c.defender, 270, 225);

        pressUnit(attacker);
        strike(unionDefends ? 54 : 49);

        EXPECT_EQ(strength(c.defender), c.menLeft);
    }
}

TEST_F(Combat, ADestroyedUnitNeitherLosesMoreNorGivesMenBack)
{
    // Units at 0 men or below still stand until the next tick of the clock.
    struct Case {
        int attackerMen, defenderMen;
        int menLeft;
    };
    const Case cases[] = {
        {10, 0, 0},     // no men to divide by
        {10, -20, -20}, // never brought back above 0
        {0, 10, 10},    // an attacker with no men strikes with no force
        {-5, 10, 10},   // and gives the defender no men
        {-5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.attackerMen) + " on " + std::to_string(c.defenderMen));
        for (Side side : {Side::Union, Side::Order}) {
            clearBoard();
            const int attacker = side == Side::Union ? 3 : 19;
            const int defender = side == Side::Union ? 20 : 4;
            strength(attacker) = c.attackerMen;
            strength(defender) = c.defenderMen;
            mayAttack(attacker) = 1;
            place(attacker, 300, 180);
            place(defender, 360, 180);

            pressUnit(attacker);
            strike(side == Side::Union ? 48 : 53);

            EXPECT_EQ(strength(defender), c.menLeft);
            EXPECT_TRUE(visibleMarkers().empty());
        }
    }
}

TEST_F(Combat, PressingAMarkerAimsAndSoundsTheClickStrikes)
{
    place(3, 300, 180);
    place(20, 360, 180);
    place(16, 270, 225);
    pressUnit(3);

    battle.press(img(48), MouseButton::Right); // released elsewhere, or another button: no click
    EXPECT_EQ(world.log, std::vector<std::string>{"sound system\\wav\\walka.wav"});
    EXPECT_EQ(battle.state().side(Side::Union).targetLeft, 360);
    EXPECT_EQ(battle.state().side(Side::Union).targetTop, 180);
    EXPECT_EQ(strength(20), 10);
    EXPECT_EQ(visibleMarkers(), (std::vector<int>{48, 49}));

    strike(49); // a later click strikes the cell of the marker it was made on
    EXPECT_EQ(strength(20), 10);
    EXPECT_EQ(strength(16), 7);
    EXPECT_EQ(world.log.size(), 2u);
}

TEST_F(Combat, TheLastUnitPressedOnTheAttackersSideStrikes)
{
    place(3, 300, 180); // heavy cavalry, attack 15
    place(20, 360, 180);
    place(11, 60, 90); // infantry, attack 10, far from any enemy
    strength(11) = 10;

    pressUnit(3);
    pressUnit(11); // only looked at
    strike(48);

    EXPECT_EQ(strength(20), 9); // 100 div 75, not 150 div 75
}

TEST_F(Combat, AStrikeClearsItsSidesMarkersAndChangesNothingElse)
{
    place(3, 300, 180);
    place(20, 360, 180);
    place(4, 300, 360);
    place(21, 330, 315);
    pressUnit(3);
    pressUnit(4);                        // a second attacker's marker
    battle.board().setVisible(55, true); // an Order marker
    battle.board().setVisible(36, true); // a move marker
    const BattleState before = battle.state();

    strike(48);

    EXPECT_EQ(visibleMarkers(), std::vector<int>{55});
    EXPECT_TRUE(sprite(36).visible);
    const BattleState& after = battle.state();
    auto expectedMen = before.strength;
    expectedMen[unitByImage(20)->strengthSlot] = 8;
    EXPECT_EQ(after.strength, expectedMen);
    EXPECT_EQ(after.side(Side::Union).mayAttack, before.side(Side::Union).mayAttack);
    EXPECT_EQ(after.side(Side::Order).mayAttack, before.side(Side::Order).mayAttack);
    EXPECT_EQ(after.side(Side::Union).mayMove, before.side(Side::Union).mayMove);
    EXPECT_EQ(after.side(Side::Union).selectedStrength, before.side(Side::Union).selectedStrength);
    EXPECT_EQ(after.side(Side::Union).selectedAttack, before.side(Side::Union).selectedAttack);
    EXPECT_EQ(after.side(Side::Order).targetLeft, before.side(Side::Order).targetLeft);
    EXPECT_EQ(after.side(Side::Order).targetTop, before.side(Side::Order).targetTop);
}

TEST_F(Combat, AMarkerWhoseTargetWasTakenOffChangesNoCount)
{
    place(3, 300, 180);
    place(20, 360, 180);
    pressUnit(3);
    strength(20) = 0;
    battle.removeFallenUnits(); // parks Image20 at (-80, -80)
    const auto before = battle.state().strength;

    strike(48);

    EXPECT_EQ(battle.state().strength, before);
    EXPECT_TRUE(visibleMarkers().empty());
}

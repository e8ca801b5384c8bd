#include "battle_fixture.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kordevan;
using namespace kordevan::test;

namespace {

using Cell = std::pair<int, int>; // Left, Top

// A board with only the units a test sets out, ten men each, every Union
// unit free to move and to attack; the pits stand on their start cells.
struct Pits : BattleFixture {
    Pits()
    {
        clearBoard();
        battle.state().strength.fill(10);
        battle.state().side(Side::Union).mayMove.fill(1);
        battle.state().side(Side::Union).mayAttack.fill(1);
        world.log.clear();
    }
    bool mayMove(int image) { return battle.state().mayMove(*unitByImage(image)); }
    Cell cellOf(int image) { return {sprite(image).left, sprite(image).top}; }
    // The pit markers on show, with their cells.
    std::map<int, Cell> shownPitMarkers()
    {
        std::map<int, Cell> shown;
        for (int m = 58; m <= 63; ++m)
            if (sprite(m).visible)
                shown[m] = cellOf(m);
        return shown;
    }
    // The next pit strikes with the force after this many draws.
    void skipDraws(int n)
    {
        for (int i = 0; i < n; ++i)
            battle.random(4);
    }
    // A Union unit clicked at (left, top) and then led into the pit under `marker`.
    void enter(int image, int left, int top, int marker)
    {
        place(image, left, top);
        battle.state().longMove = unitByImage(image)->twoHexMover ? 1 : 0;
        battle.layPitMarkers(left, top);
        ASSERT_TRUE(sprite(marker).visible) << "Image" << marker;
        battle.press(img(marker), MouseButton::Left);
    }
};

// A battle of its own, for a case that needs the draws from the start of a run.
struct FreshBattle final : Pits {
    void TestBody() override {}
};

} // namespace

TEST_F(Pits, ForcesFollowTheSameSequenceInEveryRun)
{
    // A click with nobody on the marker's cell still draws.
    place(59, 630, 45);
    std::vector<int> forces;
    for (int i = 0; i < 12; ++i) {
        battle.click(img(59));
        forces.push_back(battle.state().pitRoll);
    }
    EXPECT_EQ(forces, (std::vector<int>{7, 7, 12, 7, 4, 8, 4, 7, 4, 4, 7, 4}));
    for (int v : battle.state().strength)
        EXPECT_EQ(v, 10);
    for (int pit = 23; pit <= 34; ++pit)
        EXPECT_TRUE(sprite(pit).visible) << "Image" << pit;
}

TEST_F(Pits, MarkersComeOnThePitsWithinTheUnitsReach)
{
    struct Case {
        int left, top;
        bool longMove;
        std::map<int, Cell> markers;
    };
    const Case cases[] = {
        {570, 45, 0, {{58, {600, 0}}, {59, {630, 45}}, {60, {600, 90}}}},
        {660, 90, 0, {{58, {630, 45}}, {59, {600, 90}}, {60, {630, 135}}}}, // pits to the left
        {540, 0, 0, {{59, {600, 0}}}},
        {540, 0, 1, {{59, {600, 0}}, {63, {630, 45}}}},
        {540, 90, 1, {{59, {600, 90}}, {62, {630, 45}}, {63, {630, 135}}}},
        {720, 90, 1, {{61, {630, 45}}, {62, {630, 135}}}},
        {600, 180, 1, {{58, {630, 135}}, {60, {630, 225}}, {61, {600, 90}}, {63, {600, 270}}}}, // on a pit
        {300, 180, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unit at " + std::to_string(c.left) + "," + std::to_string(c.top));
        battle.hideAllMarkers();
        battle.state().longMove = c.longMove;
        battle.layPitMarkers(c.left, c.top);
        EXPECT_EQ(shownPitMarkers(), c.markers);
    }
}

TEST_F(Pits, NoMarkerOnAPitThatAnOrderUnitHolds)
{
    place(20, 630, 45); // on Image24
    battle.layPitMarkers(570, 45);
    EXPECT_EQ(shownPitMarkers(), (std::map<int, Cell>{{58, {600, 0}}, {60, {600, 90}}}));

    // A marker from an earlier click stays until something hides it, and the
    // next search hides it once an Order unit stands on it.
    place(20, 600, 0);
    battle.layPitMarkers(300, 180);
    EXPECT_EQ(shownPitMarkers(), (std::map<int, Cell>{{60, {600, 90}}}));
}

TEST_F(Pits, PressingAMarkerMovesEveryTestedUnitAtItsOffsetsIntoThePit)
{
    struct Case {
        std::string what;
        int marker;
        Cell markerCell;
        std::map<int, Cell> units;
        std::vector<int> movedIn;
    };
    const Case cases[] = {
        {"two units in one press, one per pass", 59, {630, 45}, {{3, {570, 45}}, {11, {690, 45}}}, {3, 11}},
        {"second offset", 58, {600, 90}, {{12, {570, 135}}, {13, {630, 135}}}, {12, 13}},
        {"an Order unit never", 59, {630, 45}, {{3, {570, 45}}, {20, {690, 45}}}, {3}},
        {"far: two-hex movers only", 61, {630, 45}, {{7, {720, 90}}, {4, {630, 135}}}, {7}},
        {"far: three passes", 63, {630, 135}, {{6, {630, 45}}, {14, {540, 90}}, {7, {720, 90}}}, {6, 14, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBoard();
        battle.state().side(Side::Union).mayMove.fill(1);
        for (const auto& [image, cell] : c.units)
            place(image, cell.first, cell.second);
        place(c.marker, c.markerCell.first, c.markerCell.second);
        battle.board().setVisible(c.marker, true);

        battle.press(img(c.marker), MouseButton::Right);

        for (const auto& [image, cell] : c.units) {
            const bool in = std::find(c.movedIn.begin(), c.movedIn.end(), image) != c.movedIn.end();
            EXPECT_EQ(cellOf(image), in ? c.markerCell : cell) << "Image" << image;
            if (unitByImage(image)->side == Side::Union) {
                EXPECT_EQ(mayMove(image), in ? 0 : 1) << "Image" << image;
            }
        }
        EXPECT_TRUE(world.log.empty()) << "no sound on entering a pit";
    }
}

TEST_F(Pits, ANearMarkerLeavesTheFarOnesAFarMarkerHidesAll)
{
    place(6, 540, 0);
    battle.state().longMove = 1;
    battle.layPitMarkers(540, 0); // Image59 on (600, 0), Image63 on (630, 45)
    place(4, 570, 45);
    battle.state().longMove = 0;
    battle.layPitMarkers(570, 45); // Image58, Image59 and Image60
    for (int m = 35; m <= 46; ++m)
        battle.board().setVisible(m, true);

    battle.press(img(60), MouseButton::Left);

    EXPECT_EQ(cellOf(4), (Cell{600, 90}));
    EXPECT_EQ(shownPitMarkers(), (std::map<int, Cell>{{63, {630, 45}}}));
    for (int m = 35; m <= 46; ++m)
        EXPECT_FALSE(sprite(m).visible) << "Image" << m;
    EXPECT_EQ(battle.state().side(Side::Union).mayAttack[unitByImage(4)->flagSlot], 1);

    battle.layPitMarkers(570, 45); // Image58 and Image59 again
    battle.press(img(63), MouseButton::Left);
    EXPECT_EQ(cellOf(6), (Cell{630, 45}));
    EXPECT_TRUE(shownPitMarkers().empty());
}

TEST_F(Pits, TheStrikeCostsMenByTheUnitsKind)
{
    struct Case {
        int image;
        int men;
        int drawsBefore; // forces 7, 7, 12, 7, 4, ...
        int menLeft;
    };
    const Case cases[] = {
        {3, 10, 0, 10},                                 // heavy cavalry, force 7: 70 div 75
        {4, 10, 2, 9},                                  // force 12: 120 div 75
        {5, 10, 2, 9},  {10, 10, 0, 9},                 // light cavalry: 70 div 50
        {9, 10, 2, 8},  {8, 1, 4, -7},                  // one man, force 4: 40 div 5
        {11, 10, 0, 8},                                 // heavy infantry: 70 div 25
        {12, 10, 2, 6}, {13, 5, 2, -5},                 // 120 div 12
        {6, 10, 2, 10},                                 // the two-hex movers cross unharmed
        {7, 1, 2, 1},   {14, 10, 2, 10}, {12, 0, 2, 0}, // destroyed already: nothing more to lose
        {3, -4, 2, -4},                                 // and no men given back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Image" + std::to_string(c.image) + " at " + std::to_string(c.men));
        // A fresh battle for each case, so the draws start from the beginning.
        FreshBattle fresh;
        fresh.strength(c.image) = c.men;
        fresh.skipDraws(c.drawsBefore);
        fresh.enter(c.image, 570, 45, 59);
        EXPECT_EQ(fresh.strength(c.image), c.men) << "a press alone does not strike";
        fresh.battle.click(img(59));

        EXPECT_EQ(fresh.strengthOf(c.image), c.menLeft);
        EXPECT_EQ(fresh.cellOf(c.image), (Cell{630, 45}));
        EXPECT_EQ(fresh.battle.state().pitHitLeft, 630);
        EXPECT_EQ(fresh.battle.state().pitHitTop, 45);
        EXPECT_FALSE(fresh.sprite(24).visible) << "the pit is used up";
    }
}

TEST_F(Pits, AUsedPitIsNeverOfferedAgain)
{
    enter(3, 570, 45, 58);
    battle.click(img(58)); // Image23 on (600, 0) strikes
    ASSERT_FALSE(sprite(23).visible);
    place(3, 570, 45);

    battle.state().longMove = 1;
    // Neither around its old cell nor anywhere else on the board is it
    // offered again, and a new game does not bring it back.
    for (Cell cell :
         {Cell{570, 45}, Cell{540, 0}, Cell{660, 0}, Cell{30, 45}, Cell{60, 0}, Cell{90, 45}, Cell{0, 90}}) {
        SCOPED_TRACE(std::to_string(cell.first) + "," + std::to_string(cell.second));
        battle.hideAllMarkers();
        battle.layPitMarkers(cell.first, cell.second);
        for (const auto& [marker, at] : shownPitMarkers()) {
            EXPECT_NE(at, (Cell{600, 0})) << "Image" << marker;
            EXPECT_NE(at, cellOf(23)) << "Image" << marker;
        }
    }
    battle.newGame();
    battle.hideAllMarkers();
    battle.layPitMarkers(570, 45);
    EXPECT_EQ(shownPitMarkers(), (std::map<int, Cell>{{59, {630, 45}}, {60, {600, 90}}}));
    EXPECT_FALSE(sprite(23).visible);
}

TEST_F(Pits, TwoUnitsInOnePitShareOneStrikeAndOneDraw)
{
    place(11, 570, 45);
    place(12, 690, 45);
    battle.layPitMarkers(570, 45);
    skipDraws(2);
    battle.press(img(59), MouseButton::Left);
    battle.click(img(59)); // force 12

    EXPECT_EQ(strength(11), 6);
    EXPECT_EQ(strength(12), 6);
    EXPECT_FALSE(sprite(24).visible);
    EXPECT_EQ(battle.random(4), 0) << "the fourth draw (force 7) comes next";
}

TEST_F(Pits, APressWithoutAClickLeavesThePitActive)
{
    enter(9, 570, 45, 59);
    EXPECT_EQ(cellOf(9), (Cell{630, 45}));
    EXPECT_EQ(strength(9), 10);
    EXPECT_TRUE(sprite(24).visible);
    EXPECT_EQ(cellOf(24), (Cell{630, 45}));

    battle.layPitMarkers(690, 45); // still offered to the next unit
    EXPECT_EQ(shownPitMarkers().at(59), (Cell{630, 45}));
}

TEST_F(Pits, UsingUpPitsTakesTheCellTopFirst)
{
    battle.closePitsAt(45, 630); // no pit has Top 630
    for (int pit = 23; pit <= 34; ++pit)
        EXPECT_TRUE(sprite(pit).visible) << "Image" << pit;

    battle.closePitsAt(630, 45);
    for (int pit = 23; pit <= 34; ++pit)
        EXPECT_EQ(sprite(pit).visible, pit != 24) << "Image" << pit;
}

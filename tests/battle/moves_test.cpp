#include "battle_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace kordevan;
using namespace kordevan::test;

namespace {

const std::string kKlik = "sound system\\wav\\klik.wav";
const std::string kJazda = "sound system\\wav\\jazda.wav";
const std::string kPiechota = "sound system\\wav\\piechota.wav";

struct MarkerOffset {
    int marker;
    Offset offset;
};

using enum HexDirection;
using enum TwoHexDirection;

// Near markers Image35..40 step to the six neighbours, far markers Image41..46
// two cells away.
constexpr MarkerOffset kOffsets[] = {
    {35, step(UpperRight)}, {36, step(Right)},     {37, step(LowerRight)}, {38, step(UpperLeft)},
    {39, step(Left)},       {40, step(LowerLeft)}, {41, step(Up)},         {42, step(UpRight)},
    {43, step(DownRight)},  {44, step(Down)},      {45, step(DownLeft)},   {46, step(UpLeft)},
};

const std::set<int> kNear{35, 36, 37, 38, 39, 40};
const std::set<int> kFar{41, 42, 43, 44, 45, 46};
const std::set<int> kAll{35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46};

std::set<int> unite(std::set<int> a, const std::set<int>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

struct MovesTest : BattleFixture {
    bool& mayMove(int image) { return battle.state().mayMove(*unitByImage(image)); }
    bool& mayAttack(int image) { return battle.state().mayAttack(*unitByImage(image)); }
    void everyoneMayMove()
    {
        battle.state().side(Side::Union).mayMove.fill(1);
        battle.state().side(Side::Order).mayMove.fill(1);
    }
    void showMoveMarkers(bool visible)
    {
        for (int image = 35; image <= 46; ++image)
            battle.board().setVisible(image, visible);
    }
    std::set<int> shownMoveMarkers()
    {
        std::set<int> shown;
        for (int image = 35; image <= 46; ++image)
            if (sprite(image).visible)
                shown.insert(image);
        return shown;
    }
    void clickUnit(int image) { battle.click(img(image)); }
    void pressMarker(int image, MouseButton button = MouseButton::Left) { battle.press(img(image), button); }
    void expectAt(int image, int left, int top)
    {
        EXPECT_EQ(sprite(image).left, left) << "Image" << image;
        EXPECT_EQ(sprite(image).top, top) << "Image" << image;
    }
};

struct LayingCase {
    int unit;
    int left;
    int top;
    std::set<int> shown;
};

// Lays the markers of a unit standing alone at (left, top) and checks which
// ones survive their bounds; every laid marker must stand at its offset.
void checkLaying(MovesTest& t, const LayingCase& c, const std::set<int>& laid)
{
    SCOPED_TRACE("Image" + std::to_string(c.unit) + " at (" + std::to_string(c.left) + ", " + std::to_string(c.top)
                 + ")");
    t.clearBoard();
    t.place(c.unit, c.left, c.top);
    t.everyoneMayMove();
    t.showMoveMarkers(true);
    t.clickUnit(c.unit);
    EXPECT_EQ(t.shownMoveMarkers(), c.shown);
    for (const MarkerOffset& o : kOffsets)
        if (laid.count(o.marker))
            t.expectAt(o.marker, c.left + o.offset.dLeft, c.top + o.offset.dTop);
}

} // namespace

TEST_F(MovesTest, UnionClickLaysMarkersInsideTheirBounds)
{
    const LayingCase cases[] = {
        {3, 0, 0, {36, 37}},
        {3, 60, 90, kNear},
        {12, 60, 90, {35, 36, 37, 38, 40}}, // Image12 may not step left onto Left 0
        {8, 840, 90, kNear},
        {8, 900, 90, {36, 38, 39}}, // the right-hand marker reaches the last cell
        {13, 630, 495, {35, 36, 38, 39}},
        {7, 60, 90, {35, 36, 37, 38, 39, 40, 41, 42, 43, 44}}, // Image45, Image46 at Left -30
        {6, 60, 90, {35, 36, 37, 38, 40, 41, 42, 43, 44}},
        {14, 630, 495, {35, 36, 38, 39, 41, 42, 46}},
        {14, 600, 0, {36, 37, 39, 40, 43, 44, 45}},
        {7, 30, 45, {35, 36, 37, 38, 40, 42, 43, 44}},
        {6, 900, 90, {36, 38, 39, 45, 46}},
    };
    for (const LayingCase& c : cases)
        checkLaying(*this, c, unitByImage(c.unit)->twoHexMover ? kAll : kNear);
}

TEST_F(MovesTest, OrderClickLaysOnlyNearMarkersAndKeepsOffLeftEdge)
{
    // The far markers are not the Order's: they stay shown as they were.
    const LayingCase cases[] = {
        {19, 60, 90, unite({35, 36, 37, 38, 40}, kFar)},
        {21, 900, 90, unite({36, 38, 39}, kFar)},
        {17, 0, 0, unite({36, 37}, kFar)},
    };
    for (const LayingCase& c : cases)
        checkLaying(*this, c, kNear);

    // At its start cell Image15 is fenced in by the top edge and by Image16.
    battle.placeUnitsAtStart();
    everyoneMayMove();
    showMoveMarkers(false);
    clickUnit(15);
    EXPECT_EQ(shownMoveMarkers(), (std::set<int>{36, 37, 39}));
}

TEST_F(MovesTest, NoMarkerLeadsOffTheBoardAtItsEdgesAndCorners)
{
    // The board's cells run from Left 0 to 960 (930 on odd rows) and from Top
    // 0 to 495. Markers whose own limits would let them past an edge (the
    // right-hand one, Image42, Image43, Image45, Image46) stop there too.
    struct Edge {
        const char* name;
        int left, top;
        std::set<int> onePlain; // a one-hex Union mover (Image3)
        std::set<int> twoHex;   // a two-hex Union mover (Image14)
        std::set<int> order;    // an Order unit (Image19)
    };
    const Edge edges[] = {
        {"top", 300, 0, {36, 37, 39, 40}, {36, 37, 39, 40, 43, 44, 45}, {36, 37, 39, 40}},
        {"bottom", 330, 495, {35, 36, 38, 39}, {35, 36, 38, 39, 41, 42, 46}, {35, 36, 38, 39}},
        {"left, even row", 0, 180, {35, 36, 37}, {35, 36, 37, 41, 42, 43, 44}, {35, 36, 37}},
        {"left, odd row", 30, 225, {35, 36, 37, 38, 40}, {35, 36, 37, 38, 40, 41, 42, 43, 44}, {35, 36, 37, 38, 40}},
        {"right, even row", 960, 180, {38}, {38, 45, 46}, {38}},
        {"right, odd row", 930, 225, {38}, {38, 45, 46}, {38}},
        {"upper left", 0, 0, {36, 37}, {36, 37, 43, 44}, {36, 37}},
        {"upper right", 960, 0, {}, {45}, {}},
        {"lower left", 30, 495, {35, 36, 38}, {35, 36, 38, 41, 42}, {35, 36, 38}},
        {"lower right", 930, 495, {38}, {38, 46}, {38}},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        checkLaying(*this, {3, e.left, e.top, e.onePlain}, kNear);
        checkLaying(*this, {14, e.left, e.top, e.twoHex}, kAll);
        // The Order lays near markers only and leaves the far ones shown.
        checkLaying(*this, {19, e.left, e.top, unite(e.order, kFar)}, kNear);
    }
}

TEST_F(MovesTest, NoUnitAnywhereOnTheBoardIsOfferedACellOffIt)
{
    for (const UnitRow& row : kRoster) {
        for (int top = 0; top <= 495; top += 45) {
            for (int left = top / 45 % 2 == 1 ? 30 : 0; left <= 960; left += 60) {
                clearBoard();
                everyoneMayMove();
                showMoveMarkers(false);
                place(row.image, left, top);
                clickUnit(row.image);
                for (int marker = 35; marker <= 46; ++marker) {
                    const Sprite& m = sprite(marker);
                    if (!m.visible)
                        continue;
                    EXPECT_TRUE(m.left >= 0 && m.left <= 960 && m.top >= 0 && m.top <= 495)
                        << "Image" << marker << " at (" << m.left << ", " << m.top << ") for Image" << row.image
                        << " at (" << left << ", " << top << ")";
                }
            }
        }
    }
}

TEST_F(MovesTest, OnlyUnitsOfTheOwnSideHoldACell)
{
    clearBoard();
    everyoneMayMove();
    place(14, 300, 180);
    place(6, 300, 90);   // on Image41's cell
    place(7, 390, 135);  // on Image42's cell: the two-hex movers block each other
    place(3, 330, 135);  // on Image35's cell
    place(12, 390, 225); // on Image43's cell, hidden: it still holds the cell
    battle.board().setVisible(12, false);
    place(19, 360, 180); // an Order unit on Image36's cell does not block
    place(23, 270, 225); // nor does a pit on Image40's cell
    clickUnit(14);
    EXPECT_EQ(shownMoveMarkers(), (std::set<int>{36, 37, 38, 39, 40, 44, 45, 46}));

    clearBoard();
    showMoveMarkers(false);
    place(17, 300, 180);
    place(18, 360, 180); // Order on Image36's cell blocks an Order unit
    place(3, 330, 225);  // a Union unit on Image37's cell does not
    place(24, 270, 135); // nor a pit on Image38's cell
    clickUnit(17);
    EXPECT_EQ(shownMoveMarkers(), (std::set<int>{35, 37, 38, 39, 40}));
}

TEST_F(MovesTest, OpeningLayout)
{
    everyoneMayMove();
    clickUnit(14); // Image6 stands two cells below it
    EXPECT_EQ(shownMoveMarkers(), (std::set<int>{35, 36, 37, 38, 39, 40, 41, 42, 43, 45, 46}));
    clickUnit(11);
    EXPECT_EQ(battle.state().side(Side::Union).selectedLeft, 90);
    EXPECT_EQ(battle.state().side(Side::Union).selectedTop, 405);
    EXPECT_EQ(battle.state().longMove, 0);
    EXPECT_EQ(shownMoveMarkers(), kNear); // the far markers of Image14 are gone
}

TEST_F(MovesTest, UnionClickRecordsTheUnitAndSoundsOnlyWhenItMayMove)
{
    struct Case {
        int unit;
        bool mayMove;
        std::set<int> shown;
        std::set<int> pitMarkersLeft;
    };
    const Case cases[] = {
        {3, 1, kNear, {58, 59, 60, 61, 62, 63}},
        {14, 1, kAll, {58, 59, 60, 61, 62, 63}},
        {3, 0, {}, {61, 62, 63}}, // a one-hex mover leaves the far pit markers alone
        {7, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Image" + std::to_string(c.unit) + " mayMove " + std::to_string(c.mayMove));
        clearBoard();
        place(c.unit, 300, 180);
        mayMove(c.unit) = c.mayMove;
        const bool twoHex = unitByImage(c.unit)->twoHexMover;
        battle.state().longMove = twoHex ? 0 : 1;
        battle.state().side(Side::Union).selectedLeft = -1;
        battle.state().side(Side::Union).selectedTop = -1;
        showMoveMarkers(true);
        for (int image = 58; image <= 63; ++image)
            battle.board().setVisible(image, true);
        world.log.clear();

        clickUnit(c.unit);

        EXPECT_EQ(battle.state().longMove, twoHex ? 1 : 0);
        EXPECT_EQ(battle.state().side(Side::Union).selectedLeft, 300);
        EXPECT_EQ(battle.state().side(Side::Union).selectedTop, 180);
        EXPECT_EQ(shownMoveMarkers(), c.shown);
        std::set<int> pitMarkers;
        for (int image = 58; image <= 63; ++image)
            if (sprite(image).visible)
                pitMarkers.insert(image);
        EXPECT_EQ(pitMarkers, c.pitMarkersLeft);
        EXPECT_EQ(world.log, c.mayMove == 1 ? std::vector<std::string>{kKlik} : std::vector<std::string>{});
        EXPECT_EQ(mayMove(c.unit), c.mayMove);
    }
}

TEST_F(MovesTest, OrderClickWritesNothingAndHidesOnlyNearMarkersWhenItMayNotMove)
{
    for (bool flag : {true, false}) {
        SCOPED_TRACE("mayMove " + std::to_string(flag));
        clearBoard();
        place(20, 300, 180);
        mayMove(20) = flag;
        battle.state().longMove = 1;
        battle.state().side(Side::Union).selectedLeft = 7;
        battle.state().side(Side::Union).selectedTop = 9;
        showMoveMarkers(false);
        battle.board().setVisible(41, true);
        place(41, 11, 22);
        place(44, 33, 44);
        world.log.clear();

        clickUnit(20);

        EXPECT_EQ(shownMoveMarkers(), flag == 1 ? unite(kNear, {41}) : std::set<int>{41});
        expectAt(41, 11, 22);
        expectAt(44, 33, 44);
        EXPECT_EQ(world.log, flag == 1 ? std::vector<std::string>{kKlik} : std::vector<std::string>{});
        EXPECT_EQ(battle.state().longMove, 1);
        EXPECT_EQ(battle.state().side(Side::Union).selectedLeft, 7);
        EXPECT_EQ(battle.state().side(Side::Union).selectedTop, 9);
    }
}

TEST_F(MovesTest, EachMarkerCarriesItsUnitByItsOffset)
{
    for (int unit : {3, 19, 6, 7, 14}) {
        const bool twoHex = unitByImage(unit)->twoHexMover;
        for (const MarkerOffset& o : kOffsets) {
            if (o.marker >= 41 && !twoHex)
                continue;
            SCOPED_TRACE("Image" + std::to_string(unit) + " by Image" + std::to_string(o.marker));
            clearBoard();
            everyoneMayMove();
            place(unit, 300, 180);
            clickUnit(unit);
            ASSERT_TRUE(sprite(o.marker).visible);
            pressMarker(o.marker);
            expectAt(unit, 300 + o.offset.dLeft, 180 + o.offset.dTop);
            EXPECT_EQ(mayMove(unit), 0);
            EXPECT_TRUE(shownMoveMarkers().empty());
        }
    }
}

TEST_F(MovesTest, MoveSoundFollowsTheUnitAndOnlyTheMoverLosesItsMove)
{
    // Light Polish cavalry (Image8..10) marches to the infantry's sound.
    const std::set<int> cavalry{3, 4, 5, 6, 7, 19, 20, 21};
    for (const UnitRow& row : kRoster) {
        SCOPED_TRACE("Image" + std::to_string(row.image));
        clearBoard();
        everyoneMayMove();
        place(row.image, 300, 180);
        clickUnit(row.image);
        world.log.clear();
        pressMarker(36);
        expectAt(row.image, 360, 180);
        EXPECT_EQ(world.log, std::vector<std::string>{cavalry.count(row.image) ? kJazda : kPiechota});
        for (const UnitRow& other : kRoster)
            EXPECT_EQ(mayMove(other.image), other.image == row.image ? 0 : 1) << "Image" << other.image;
    }
}

TEST_F(MovesTest, MoveHidesEveryMarkerAndKeepsTheAttackRight)
{
    clearBoard();
    everyoneMayMove();
    battle.state().side(Side::Union).mayAttack.fill(1);
    place(4, 60, 90);
    clickUnit(4);
    for (int image : {22, 47, 52, 57, 58, 61})
        battle.board().setVisible(image, true);
    world.log.clear();

    pressMarker(39, MouseButton::Right); // any button moves
    expectAt(4, 0, 90);
    EXPECT_EQ(world.log, std::vector<std::string>{kJazda});
    EXPECT_EQ(mayAttack(4), 1);
    for (int image = 35; image <= 63; ++image)
        EXPECT_FALSE(sprite(image).visible) << "Image" << image;
    EXPECT_FALSE(sprite(22).visible);
}

TEST_F(MovesTest, FarMarkerCarriesOnlyTwoHexMovers)
{
    clearBoard();
    everyoneMayMove();
    place(3, 300, 180);  // one far offset back from Image41, but it cannot go that far
    place(19, 300, 180); // nor can an Order unit
    place(41, 300, 90);
    battle.board().setVisible(41, true);
    battle.board().setVisible(47, true);
    world.log.clear();

    pressMarker(41);
    expectAt(3, 300, 180);
    expectAt(19, 300, 180);
    EXPECT_EQ(mayMove(3), 1);
    EXPECT_TRUE(world.log.empty());
    EXPECT_FALSE(sprite(41).visible);
    EXPECT_FALSE(sprite(47).visible);
}

TEST_F(MovesTest, FarMarkersOutliveAnOrderClickOutsideTheOrderTurn)
{
    clearBoard();
    battle.state().side(Side::Union).mayMove.fill(1); // the Union turn: the Order may not move
    place(14, 300, 180);
    place(16, 600, 180);
    clickUnit(14);
    clickUnit(16);
    EXPECT_EQ(shownMoveMarkers(), kFar);
    expectAt(35, 630, 135); // the near markers went to the Order unit
    pressMarker(41);
    expectAt(14, 300, 90);
}

TEST_F(MovesTest, AUnitSharingTheMoversCellStaysUnlessItMayMoveToo)
{
    // Image46 lies above the units, so a two-hex mover can step onto an enemy.
    clearBoard();
    battle.state().side(Side::Union).mayMove.fill(1);
    place(14, 300, 180);
    place(19, 210, 135);
    clickUnit(14);
    ASSERT_TRUE(sprite(46).visible);
    pressMarker(46);
    expectAt(14, 210, 135);
    expectAt(19, 210, 135);

    // Its next move leaves the enemy behind instead of dragging it along.
    mayMove(14) = 1;
    clickUnit(14);
    world.log.clear();
    pressMarker(36);
    expectAt(14, 270, 135);
    expectAt(19, 210, 135);
    EXPECT_EQ(world.log, std::vector<std::string>{kPiechota});

    // Every candidate is tried: two units that may both move go together,
    // in the order the marker tests them.
    clearBoard();
    everyoneMayMove();
    place(3, 300, 180);
    place(14, 300, 180);
    clickUnit(3);
    world.log.clear();
    pressMarker(36);
    expectAt(3, 360, 180);
    expectAt(14, 360, 180);
    EXPECT_EQ(world.log, (std::vector<std::string>{kPiechota, kJazda}));
}

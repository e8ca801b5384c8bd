/*
 * Drives the loading screen of a whole Game on fake ports and checks which pictures it loads, in
 * what order, and where the gauge stands at each. A hook that runs before each load records the
 * path with the gauge reading, so the reading after one load comes from the record of the next.
 * The display mode must be set before activate(), which decides by it whether the frame tiles are
 * loaded.
 */
#include "screens/battle_screen.h"
#include "fake_ports.h"
#include "screens/gauge.h"
#include "screens/loading_screen.h"
#include "base/entry_point.h"

#include <gtest/gtest.h>

#include <map>

using namespace kordevan;
using kordevan::testing::FakeWorld;

namespace {

struct Load {
    std::string path;
    int gaugeBefore;
};

struct LoadingFixture : ::testing::Test {
    FakeWorld world;
    Game game{world.ports()};
    std::vector<Load> loads;

    LoadingFixture()
    {
        // The error box is a global pointer to this fixture's world, so the destructor has to
        // reset it before the world is gone.
        setErrorBox(&world);
        world.beforeLoad = [this](const std::string& path) {
            loads.push_back({path, game.loading().gauge().progress()});
        };
    }
    ~LoadingFixture() override { setErrorBox(nullptr); }
    int gauge() { return game.loading().gauge().progress(); }
    // The gauge as it stood once the load of this path, at its nth use, was done.
    int gaugeAfter(std::size_t index) { return index + 1 < loads.size() ? loads[index + 1].gaugeBefore : gauge(); }
};

} // namespace

TEST_F(LoadingFixture, FrameTilesFirstThenSpritesAndTheGaugeEndsAtExactly100)
{
    game.settings().displayMode = DisplayMode::Size1024x768;
    game.loading().activate();

    // 27 frame tiles at indexes 0 to 26, then the 61 sprites that the smaller layouts load too.
    ASSERT_EQ(loads.size(), 88u);
    EXPECT_EQ(loads[0].path, "/games/kordevan/system\\tlo.jpg");
    EXPECT_EQ(loads[16].path, "/games/kordevan/system\\tlo1.jpg");
    EXPECT_EQ(loads[21].path, "/games/kordevan/system\\tlo2.jpg");
    EXPECT_EQ(loads[26].path, "/games/kordevan/system\\tlo1.jpg");
    EXPECT_EQ(loads[27].path, "/games/kordevan/system\\jazda10.bmp");
    EXPECT_EQ(gaugeAfter(7), 16);  // eight bottom tiles, two steps each
    // The 19 tiles after the bottom row bring the gauge from 16 to 35.
    EXPECT_EQ(gaugeAfter(26), 35); // all the frame
    EXPECT_EQ(gaugeAfter(86), 99); // Image51..Image56 still to come up to Image57
    EXPECT_EQ(gauge(), 100);
    EXPECT_EQ(game.battle().picturePath(89), "/games/kordevan/system\\tlo1.jpg");
    EXPECT_EQ(game.battle().picturePath(57), "/games/kordevan/system\\atak.bmp");
}

TEST_F(LoadingFixture, WithoutTheLargeLayoutTheGaugeJumpsTo54AndStopsAt100AtImage27)
{
    for (DisplayMode mode : {DisplayMode::NotChosen, DisplayMode::Size800x600}) {
        SCOPED_TRACE(static_cast<int>(mode));
        loads.clear();
        // Both modes run on the same game, so the full gauge of the first pass must be reset.
        game.loading().gauge().setProgress(0);
        game.settings().displayMode = mode;
        game.loading().activate();

        ASSERT_EQ(loads.size(), 61u);
        EXPECT_EQ(loads[0].gaugeBefore, 54);
        // Row 42 of the sprites is Image27's wolf pit; the gauge is full once it has loaded.
        EXPECT_EQ(loads[41].path, "/games/kordevan/system\\dol.bmp");
        EXPECT_EQ(gaugeAfter(40), 99);
        EXPECT_EQ(gaugeAfter(41), 100);
        // The 19 loads after the wolf pit leave the gauge where it is.
        EXPECT_EQ(gauge(), 100);
        EXPECT_EQ(game.battle().picturePath(2), "");
        EXPECT_EQ(game.battle().picturePath(64), "");
    }
}

TEST_F(LoadingFixture, AFailedPictureStopsTheLoadingAndKeepsTheScreenOpen)
{
    game.settings().displayMode = DisplayMode::Size800x600;
    // Replaces the fixture's hook. It records before it throws, so the failing picture counts
    // among the 20 loads.
    world.beforeLoad = [this](const std::string& path) {
        loads.push_back({path, gauge()});
        if (path.find("Hexfill") != std::string::npos)
            throw PlatformError("brak pliku " + path);
    };
    game.loading().show();
    runGuarded([this] { game.loading().activate(); });

    ASSERT_EQ(loads.size(), 20u); // 19 units, then the first move marker fails
    EXPECT_EQ(world.log.back(), "error brak pliku /games/kordevan/system\\Hexfill.bmp");
    // The 19 loaded units add one step each, 73 in all; the failed picture adds none.
    EXPECT_EQ(gauge(), 54 + 19);
    EXPECT_EQ(game.battle().picturePath(18), "/games/kordevan/system\\Pik2.bmp");
    EXPECT_EQ(game.battle().picturePath(35), "");

    world.clock.advance(5000);
    EXPECT_TRUE(game.loading().isVisible()) << "the gauge is short of 100: the timer never closes it";
    game.loading().close();
}

TEST_F(LoadingFixture, TheTimerClosesTheScreenOnceTheGaugeIsFull)
{
    game.loading().show();
    game.loading().activate();
    EXPECT_TRUE(game.loading().isVisible());
    // The fake clock fires the timer at once, without real waiting.
    world.clock.advance(1000);
    EXPECT_FALSE(game.loading().isVisible());
}

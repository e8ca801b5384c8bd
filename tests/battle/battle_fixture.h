#pragma once

// A battle with every port recorded, for the rule tests.

#include "battle/battle.h"
#include "battle/geometry.h"
#include "base/platform_error.h"
#include "base/virtual_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kordevan::test {

// Records what the battle asks of the world outside.
struct Recorder : SoundCues, MusicPlayer, ModalScreens, Shell, PictureSlot {
    std::vector<std::string> log;
    std::string file;
    bool failOpen = false;
    bool failLoad = false;

    void play(const std::string& name, CueMode) override { log.push_back("sound " + name); }
    void setFileName(const std::string& name) override
    {
        file = name;
        log.push_back("filename " + name);
    }
    const std::string& fileName() const override { return file; }
    void open() override
    {
        log.push_back("open " + file);
        if (failOpen)
            throw PlatformError("cannot open " + file);
    }
    void play() override { log.push_back("play"); }
    void stop() override { log.push_back("stop"); }
    // Runs while a modal screen is "open", as the player's actions in it would.
    std::function<void(ScreenId)> whileModal;
    void showModal(ScreenId id) override
    {
        log.push_back("modal TForm" + std::to_string(static_cast<int>(id)));
        if (whileModal)
            whileModal(id);
    }
    void execute(const std::string& verb, const std::string& target) override
    {
        log.push_back("shell " + verb + " " + target);
    }
    void load(const std::string& path) override
    {
        log.push_back("load " + path);
        if (failLoad)
            throw PlatformError("cannot read " + path);
    }
};

struct BattleFixture : ::testing::Test {
    Settings settings;
    Recorder world;
    VirtualClock clock;
    Battle battle{settings, BattlePorts{world, world, world, world, world}, clock};

    BattleFixture()
    {
        settings.appDir = "/games/kordevan/";
        battle.setUp();
    }
    int strengthOf(int image) const { return battle.state().strength[unitByImage(image)->strengthSlot]; }
    int& strength(int image) { return battle.state().strength[unitByImage(image)->strengthSlot]; }
    const Sprite& sprite(int image) const { return battle.board().sprite(image); }
    void place(int image, int left, int top) { battle.board().place(image, left, top); }
    // Every unit off the board (as if removed), so a test sets out only the units it needs.
    void clearBoard()
    {
        for (const UnitRow& row : kRoster)
            place(row.image, -80, -80);
    }
};

} // namespace kordevan::test

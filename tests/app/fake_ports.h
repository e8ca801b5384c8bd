/*
 * One object stands behind nearly all the ports, so sounds, shell requests, messages, modal
 * screens and quitting land in a single log in call order. Music, display changes and picture
 * loads leave no entry there. ports() hands out references to this object, which must therefore
 * outlive whatever uses them.
 */
#pragma once

// Quiet stand-ins for everything outside the game, with a log of what the
// screens asked for, to build the nine screens in a test.

#include "app/game.h"
#include "toolkit/platform_error.h"
#include "toolkit/virtual_clock.h"

#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace kordevan::testing {

struct FakeWorld : SoundCues, DisplaySettings, Shell, MessageBoxes, ModalScreens, Application, PictureSource {
    struct Music : MusicPlayer {
        std::string name;
        void setFileName(const std::string& n) override { name = n; }
        const std::string& fileName() const override { return name; }
        void open() override {}
        void play() override {}
        void stop() override {}
    } battleMusic, aboutMusic;

    std::vector<std::string> log;
    std::function<void(const std::string&)> beforeLoad; // may throw PlatformError
    VirtualClock clock;

    void play(const std::string& name, CueMode) override { log.push_back("sound " + name); }
    // Stays 1280x1024 even after change() reports success, since no size is stored.
    ScreenSize currentSize() override { return {1280, 1024}; }
    int change(int, int) override { return DISP_CHANGE_SUCCESSFUL; }
    int restore(int, int) override { return DISP_CHANGE_SUCCESSFUL; }
    void execute(const std::string& verb, const std::string& target) override { log.push_back("shell " + verb + " " + target); }
    void message(const std::string& text) override { log.push_back("message " + text); }
    void error(const std::string& text) override { log.push_back("error " + text); }
    // Returns at once, so a test never blocks on a modal screen; the entry carries the enum's
    // number.
    void showModal(ScreenId id) override { log.push_back("modal " + std::to_string(static_cast<int>(id))); }
    void requestQuit() override { log.push_back("quit"); }
    QImage load(const std::string& path) override
    {
        // Calling an empty std::function would throw; an exception from a set hook leaves load()
        // without a picture.
        if (beforeLoad)
            beforeLoad(path);
        QImage picture(60, 60, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        return picture;
    }

    GamePorts ports()
    {
        return GamePorts{*this, battleMusic, aboutMusic, *this, *this, *this, *this, *this, *this, clock, "/games/kordevan/"};
    }
};

} // namespace kordevan::testing

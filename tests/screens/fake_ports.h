#pragma once

// Quiet stand-ins for everything outside the game, with a log of what the
// screens asked for, to build the nine screens in a test.

#include "app/game.h"
#include "base/platform_error.h"
#include "base/virtual_clock.h"

#include <QImage>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kordevan::testing {

struct FakeWorld : SoundCues,
                   DisplaySettings,
                   Shell,
                   MessageBoxes,
                   ModalScreens,
                   Application,
                   PictureSource,
                   FileDialogs {
    // Behaves as a player does: a file it cannot open leaves it with none
    // open, and play or stop with none open fail too.
    struct Music : MusicPlayer {
        std::string name;
        std::vector<std::string> calls; // "open NAME", "play", "stop"
        std::set<std::string> unplayable;
        bool isOpen = false;
        void setFileName(const std::string& n) override { name = n; }
        const std::string& fileName() const override { return name; }
        void open() override
        {
            calls.push_back("open " + name);
            isOpen = !unplayable.contains(name);
            if (!isOpen)
                throw PlatformError("cannot open " + name);
        }
        void play() override { use("play"); }
        void stop() override { use("stop"); }
        void use(const char* what)
        {
            calls.push_back(what);
            if (!isOpen)
                throw PlatformError("no file open");
        }
    } battleMusic, aboutMusic;

    std::vector<std::string> log;
    std::function<void(const std::string&)> beforeLoad; // may throw PlatformError
    std::optional<std::string> fileAnswer;              // the file dialog's answer; nullopt: cancelled
    VirtualClock clock;

    void play(const std::string& name, CueMode) override { log.push_back("sound " + name); }
    ScreenSize currentSize() override { return {1280, 1024}; }
    int change(int, int) override { return DISP_CHANGE_SUCCESSFUL; }
    int restore(int, int) override { return DISP_CHANGE_SUCCESSFUL; }
    void execute(const std::string& verb, const std::string& target) override
    {
        log.push_back("shell " + verb + " " + target);
    }
    void message(const std::string& text) override { log.push_back("message " + text); }
    void error(const std::string& text) override { log.push_back("error " + text); }
    void showModal(ScreenId id) override { log.push_back("modal " + std::to_string(static_cast<int>(id))); }
    void requestQuit() override { log.push_back("quit"); }
    std::optional<std::string> openFile(const std::string& filter) override
    {
        log.push_back("file-dialog " + filter);
        return fileAnswer;
    }
    QImage load(const std::string& path) override
    {
        if (beforeLoad)
            beforeLoad(path);
        QImage picture(60, 60, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        return picture;
    }

    GamePorts ports()
    {
        return GamePorts{*this, battleMusic, aboutMusic, *this, *this, *this,
                         *this, *this,       *this,      *this, clock, "/games/kordevan/"};
    }
};

} // namespace kordevan::testing

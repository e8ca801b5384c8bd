#pragma once

// Recording back-ends: each prints what is asked of it, one line per effect,
// and plays, shows or changes nothing. Where the real back-end would fail on
// a file, they fail the same way, through the same checks.

#include "screens/picture_source.h"
#include "base/ports.h"

#include <functional>
#include <optional>
#include <string>

namespace kordevan::drive {

// One line on standard output.
void printLine(const std::string& line);

// A cue the real back-end could not read is printed with " fallback": the
// real one plays its default chime instead.
class RecordingSounds : public SoundCues {
public:
    void play(const std::string& storedName, CueMode mode) override;
};

// Open reads and checks the file as the real player does and raises the same
// error on a file the real player would refuse; Play and Stop then raise the
// real player's error for a player with no open tune.
class RecordingMusic : public MusicPlayer {
public:
    explicit RecordingMusic(std::string screen) : screen_(std::move(screen)) {}
    void setFileName(const std::string& name) override;
    const std::string& fileName() const override { return fileName_; }
    void open() override;
    void play() override;
    void stop() override;

private:
    std::string screen_;
    std::string fileName_;
    bool open_ = false;
};

// The screen size the recording display back-end reports until a script's
// screen-size says otherwise, and the driver's screen unless --screen gives
// another.
inline constexpr ScreenSize kDriverScreen{1280, 1024};

class RecordingDisplay : public DisplaySettings {
public:
    ScreenSize currentSize() override { return real_ ? real_->currentSize() : size_; }
    int change(int width, int height) override { return request("change", width, height); }
    int restore(int width, int height) override { return request("restore", width, height); }

    void answerNext(int code) { next_ = code; }
    void setSize(ScreenSize size) { size_ = size; }
    // On a real display: the requests go to its back-end, and its answers
    // are printed.
    void forwardTo(DisplaySettings* real) { real_ = real; }

private:
    int request(const char* kind, int width, int height);

    ScreenSize size_ = kDriverScreen;
    int next_ = DISP_CHANGE_SUCCESSFUL;
    DisplaySettings* real_ = nullptr;
};

class RecordingShell : public Shell {
public:
    void execute(const std::string& verb, const std::string& target) override;
};

class RecordingMessages : public MessageBoxes {
public:
    void message(const std::string& text) override;
    void error(const std::string& text) override;
};

// Answers the next file-open dialog as the script said (cancel when it said
// nothing), then goes back to cancelling.
class RecordingFileDialogs : public FileDialogs {
public:
    std::optional<std::string> openFile(const std::string& filter) override;
    void answerNext(std::optional<std::string> path) { next_ = std::move(path); }

private:
    std::optional<std::string> next_;
};

class RecordingApplication : public Application {
public:
    void requestQuit() override;
    bool quitRequested() const { return quit_; }

private:
    bool quit_ = false;
};

// Reads pictures for real and prints each path asked for.
class RecordingPictures : public PictureSource {
public:
    QImage load(const std::string& path) override;
};

} // namespace kordevan::drive

#pragma once

// Small interfaces for everything that lies outside the game: each has a real
// back-end (SDL2, FluidSynth, XRandR, the desktop), a recording back-end for
// the scripted driver, and whatever fake a unit test needs.

#include <optional>
#include <string>

namespace kordevan {

enum class CueMode { Async, Sync };

// Short WAVE cues. One cue sounds at a time; a newer request cuts the older
// one off. A cue that cannot be found or read plays our default sound and
// reports nothing.
class SoundCues {
public:
    virtual ~SoundCues() = default;
    // storedName is the name as the game stores it (e.g. "system\wav\klik.wav"),
    // resolved against the working folder.
    virtual void play(const std::string& storedName, CueMode mode) = 0;
};

// A MIDI music player. setFileName only stores the name. open() closes what is
// open (silencing it) and opens fileName(); play() continues from the current
// position (a tune that has ended starts again); stop() pauses. open() throws
// PlatformError for a file that cannot be played; play()/stop() throw it when
// no file is open.
class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    virtual void setFileName(const std::string& name) = 0;
    virtual const std::string& fileName() const = 0;
    virtual void open() = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};

// Requests to the desktop: documents and mailto: links. The result is not
// reported. An empty verb means "none given".
class Shell {
public:
    virtual ~Shell() = default;
    virtual void execute(const std::string& verb, const std::string& target) = 0;
};

// The file-open dialog. filter lists "description|pattern" pairs joined by
// "|" (e.g. "Plik midi|*.mid"). Answers the chosen file's full name, or
// nothing when the player cancels.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> openFile(const std::string& filter) = 0;
};

// Result codes of a display change, as the display dialog's table knows them.
enum DisplayResult : int {
    DISP_CHANGE_SUCCESSFUL = 0,
    DISP_CHANGE_RESTART = 1,
    DISP_CHANGE_FAILED = -1,
    DISP_CHANGE_BADMODE = -2,
    DISP_CHANGE_NOTUPDATED = -3,
    DISP_CHANGE_BADFLAGS = -4,
};

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// The primary screen's size. change() and restore() set width and height only
// (colour depth and refresh rate untouched, nothing stored for later starts)
// and answer one of the DisplayResult codes (or any other int).
class DisplaySettings {
public:
    virtual ~DisplaySettings() = default;
    virtual ScreenSize currentSize() = 0;
    virtual int change(int width, int height) = 0;
    virtual int restore(int width, int height) = 0;
};

// Plain message boxes with an OK button. error() is the standard error box
// that shows a PlatformError.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void message(const std::string& text) = 0;
    virtual void error(const std::string& text) = 0;
};

// The nine screens of the game, in the order the game creates them.
enum class ScreenId {
    Title = 1,
    Battle,
    About,
    DisplayMode,
    Options,
    Loading,
    TurnBanner,
    Exit,
    Victory,
};

// Opens a screen modally: returns only when the screen has closed.
class ModalScreens {
public:
    virtual ~ModalScreens() = default;
    virtual void showModal(ScreenId screen) = 0;
};

// A picture element of a screen that a rule fills before showing that screen.
// load() throws PlatformError when the file cannot be read.
class PictureSlot {
public:
    virtual ~PictureSlot() = default;
    virtual void load(const std::string& path) = 0;
};

// Ends the application once the current event has been handled.
class Application {
public:
    virtual ~Application() = default;
    virtual void requestQuit() = 0;
};

} // namespace kordevan

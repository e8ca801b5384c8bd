#pragma once

#include "display/restorable_display.h"
#include "display/watch_protocol.h"
#include "display/watchdog_link.h"

#include <memory>
#include <string>

namespace kordevan {

class XrandrScreen;

// The game's screen size on X11 through RandR. An X server keeps nothing for
// its next start, so a change lasts for this session of the server only;
// the game puts its change back at its end (the destructor, the exit
// signals) and, for every other end, leaves the size in the keeping of its
// size watchdog (kordevan-display-guard), started before the first change.
class XrandrDisplay final : public RestorableDisplay {
public:
    // nullptr when the server cannot be reached or has no RandR.
    // displayName as for XOpenDisplay (nullptr: $DISPLAY). watchdogProgram
    // is the watchdog's executable; empty: the game runs unguarded.
    static std::unique_ptr<XrandrDisplay> open(const char* displayName = nullptr, std::string watchdogProgram = {});
    ~XrandrDisplay() override;
    XrandrDisplay(const XrandrDisplay&) = delete;
    XrandrDisplay& operator=(const XrandrDisplay&) = delete;

    // The size of the primary output (0x0 if the server cannot tell).
    ScreenSize currentSize() override;
    int change(int width, int height) override;
    int restore(int width, int height) override;
    // Puts back the size from before the game's first change, but only while
    // the screen shows a size the game set: a size chosen meanwhile by
    // someone else stays.
    void restoreOriginal() override;

    // The watchdog's process id; -1 before the first change or once it has gone.
    int watchdogPid() const { return watchdog_.running() ? watchdog_.pid() : -1; }

private:
    XrandrDisplay(std::unique_ptr<XrandrScreen> screen, std::string watchdogProgram);
    int request(int width, int height);

    std::unique_ptr<XrandrScreen> screen_;
    std::string watchdogProgram_;
    DisplayWatch watch_;
    WatchdogLink watchdog_;
};

} // namespace kordevan

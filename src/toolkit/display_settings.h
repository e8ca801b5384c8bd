#pragma once

// Screen size back-ends and the restore of a changed size when the program
// ends: by the game itself on a normal end and on SIGINT, SIGTERM and
// SIGHUP, by kordevan-display-guard (display_guard.h) on any other end.

#include "base/ports.h"

#include <memory>
#include <string>

namespace kordevan {

// A display back-end that also remembers the size in force before the game
// first changed it, so the size can be put back at the end.
class RestorableDisplay : public DisplaySettings {
public:
    // Puts back the size in force before the game's first change while the
    // screen still shows a size the game set; a size someone else chose
    // meanwhile stays. Does nothing when nothing was changed.
    virtual void restoreOriginal() = 0;
};

// The XRandR back-end when Qt runs on X11 and the server has RandR;
// otherwise the back-end that answers DISP_CHANGE_FAILED. Either is opened
// at its first use. Needs the QGuiApplication to exist. The XRandR back-end
// starts kordevan-display-guard from the program's folder before its first
// change of size; with guardProgram, that program instead (empty: none).
std::unique_ptr<RestorableDisplay> makeDisplaySettings();
std::unique_ptr<RestorableDisplay> makeDisplaySettings(std::string guardProgram);

// Lives in main() for the whole run, after the QApplication and the display
// back-end. A normal end puts the size back in the destructor; SIGINT,
// SIGTERM and SIGHUP put it back in the GUI thread and then end every event
// loop with QCoreApplication::exit(128 + signal), so main() returns that code.
class DisplayRestoreGuard {
public:
    explicit DisplayRestoreGuard(RestorableDisplay& display);
    ~DisplayRestoreGuard();
    DisplayRestoreGuard(const DisplayRestoreGuard&) = delete;
    DisplayRestoreGuard& operator=(const DisplayRestoreGuard&) = delete;

private:
    RestorableDisplay& display_;
};

} // namespace kordevan

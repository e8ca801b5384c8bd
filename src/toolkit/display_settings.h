#pragma once

// Screen size back-ends and the guard that puts a changed size back when the
// program ends, however it ends.

#include "base/ports.h"

#include <memory>

namespace kordevan {

// A display back-end that also remembers the size in force before the game
// first changed it, so the size can be put back at the end.
class RestorableDisplay : public DisplaySettings {
public:
    // Puts back the size in force before the first successful change, if the
    // screen now has another size. Does nothing when nothing was changed.
    virtual void restoreOriginal() = 0;
};

// The XRandR back-end when Qt runs on X11 and the server has RandR;
// otherwise the back-end that answers DISP_CHANGE_FAILED. Either is opened
// at its first use. Needs the QGuiApplication to exist.
std::unique_ptr<RestorableDisplay> makeDisplaySettings();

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

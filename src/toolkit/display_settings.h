#pragma once

// The choice of screen size back-end and the restore of a changed size when
// the program ends: by the game itself on a normal end and on SIGINT, SIGTERM
// and SIGHUP, by its size watchdog (display/size_watchdog.h) on any other end.

#include "display/restorable_display.h"

#include <memory>
#include <string>

namespace kordevan {

// The XRandR back-end when Qt runs on X11 and the server has RandR;
// otherwise the back-end that answers DISP_CHANGE_FAILED. Either is opened
// at its first use. Needs the QGuiApplication to exist. The XRandR back-end
// starts its size watchdog, kordevan-display-guard from the program's folder,
// before its first change of size; with watchdogProgram, that program
// instead (empty: none).
std::unique_ptr<RestorableDisplay> makeDisplaySettings();
std::unique_ptr<RestorableDisplay> makeDisplaySettings(std::string watchdogProgram);

// Lives in main() for the whole run, after the QApplication and the display
// back-end. A normal end puts the size back in the destructor; SIGINT,
// SIGTERM and SIGHUP put it back in the GUI thread and then end every event
// loop with QCoreApplication::exit(128 + signal), so main() returns that code.
class RestoreSizeAtExit {
public:
    explicit RestoreSizeAtExit(RestorableDisplay& display);
    ~RestoreSizeAtExit();
    RestoreSizeAtExit(const RestoreSizeAtExit&) = delete;
    RestoreSizeAtExit& operator=(const RestoreSizeAtExit&) = delete;

private:
    RestorableDisplay& display_;
};

} // namespace kordevan

#pragma once

#include <functional>

namespace kordevan {

// Turns SIGINT, SIGTERM and SIGHUP into a call in the GUI thread. The
// handlers only write the signal number to a pipe; the GUI thread reads it
// through a QSocketNotifier (every event loop, modal ones included, watches
// it) and runs onSignal(signal) once: further signals are read and dropped.
// While the GUI thread is busy outside its event loop (a synchronous sound
// cue), the signal waits until the loop runs again.
// Needs the QCoreApplication to exist; installing again replaces the
// previous callback.
void installSignalExit(std::function<void(int signal)> onSignal);

// Gives the three signals their former dispositions back and closes the pipe.
void uninstallSignalExit();

} // namespace kordevan

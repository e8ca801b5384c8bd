#pragma once

#include <csignal>
#include <future>
#include <pthread.h>
#include <thread>
#include <utility>

namespace kordevan {

// SIGINT, SIGTERM and SIGHUP end the game through a handler meant for the
// game's thread (toolkit/signal_exit.h). A new thread starts with the signal
// mask of the thread that makes it, so each of our threads is made while the
// three are blocked: it never runs the handler, and neither does any thread
// it makes in turn (SDL's audio thread, a sound server's client thread).
class ExitSignalsBlocked {
public:
    ExitSignalsBlocked()
    {
        sigset_t exitSignals;
        sigemptyset(&exitSignals);
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&exitSignals, signal);
        pthread_sigmask(SIG_BLOCK, &exitSignals, &previous_);
    }
    ~ExitSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    ExitSignalsBlocked(const ExitSignalsBlocked&) = delete;
    ExitSignalsBlocked& operator=(const ExitSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

template <class Work>
std::thread startWorkerThread(Work&& work)
{
    const ExitSignalsBlocked blocked;
    return std::thread(std::forward<Work>(work));
}

// std::async(std::launch::async, work) on such a thread.
template <class Work>
auto runOnWorkerThread(Work&& work)
{
    const ExitSignalsBlocked blocked;
    return std::async(std::launch::async, std::forward<Work>(work));
}

} // namespace kordevan

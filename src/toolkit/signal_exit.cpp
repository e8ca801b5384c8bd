#include "toolkit/signal_exit.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace kordevan {

namespace {

constexpr std::array<int, 3> exitSignals{SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t writeEnd = -1;

struct SignalExit {
    int readEnd = -1;
    int pipeWriteEnd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void(int)> onSignal;
    bool delivered = false;
    std::array<struct sigaction, exitSignals.size()> previous{};
};

SignalExit* active = nullptr;

extern "C" void writeSignalToPipe(int signal)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that is waiting: dropping this one
    // loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

void readSignals()
{
    SignalExit* state = active;
    if (!state)
        return;
    int first = 0;
    unsigned char buffer[16];
    for (;;) {
        const ssize_t n = ::read(state->readEnd, buffer, sizeof buffer);
        if (n > 0) {
            if (first == 0)
                first = buffer[0];
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (first == 0 || state->delivered)
        return;
    // Later signals arrive while this one is being handled or after it; the
    // program is already on its way out.
    state->delivered = true;
    const std::function<void(int)> onSignal = state->onSignal;
    onSignal(first);
}

} // namespace

void installSignalExit(std::function<void(int signal)> onSignal)
{
    uninstallSignalExit();

    auto state = std::make_unique<SignalExit>();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    state->readEnd = ends[0];
    state->pipeWriteEnd = ends[1];
    state->onSignal = std::move(onSignal);
    state->notifier = std::make_unique<QSocketNotifier>(state->readEnd, QSocketNotifier::Read);
    QObject::connect(state->notifier.get(), &QSocketNotifier::activated, state->notifier.get(),
                     [] { readSignals(); });

    writeEnd = state->pipeWriteEnd;
    struct sigaction action {};
    action.sa_handler = &writeSignalToPipe;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < exitSignals.size(); ++i)
        sigaction(exitSignals[i], &action, &state->previous[i]);
    active = state.release();
}

void uninstallSignalExit()
{
    SignalExit* state = active;
    if (!state)
        return;
    // Handlers first, so that none can write to a closed descriptor.
    for (std::size_t i = 0; i < exitSignals.size(); ++i)
        sigaction(exitSignals[i], &state->previous[i], nullptr);
    writeEnd = -1;
    active = nullptr;
    state->notifier.reset();
    ::close(state->readEnd);
    ::close(state->pipeWriteEnd);
    delete state;
}

} // namespace kordevan

#include "toolkit/signal_exit.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace kordevan {

namespace {

constexpr std::array<int, 3> exitSignals{SIGINT, SIGTERM, SIGHUP};

// Our own threads block the three signals (base/worker_thread.h), but a
// thread that a library starts may still take one: a handler can run beside
// uninstallSignalExit(), which waits for it before closing the pipe.
std::atomic<int> writeEnd{-1};
std::atomic<int> handlersRunning{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free atomics");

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
    handlersRunning.fetch_add(1);
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that is waiting: dropping this one
    // loses nothing.
    if (const int fd = writeEnd.load(); fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    handlersRunning.fetch_sub(1);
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
    QObject::connect(state->notifier.get(), &QSocketNotifier::activated, state->notifier.get(), [] { readSignals(); });

    writeEnd.store(state->pipeWriteEnd);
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
    // Handlers first, so that none can write to a closed descriptor; one
    // already running on another thread writes before the pipe closes (it
    // either counted itself before writeEnd fell to -1, or reads -1).
    for (std::size_t i = 0; i < exitSignals.size(); ++i)
        sigaction(exitSignals[i], &state->previous[i], nullptr);
    writeEnd.store(-1);
    while (handlersRunning.load() != 0)
        std::this_thread::yield();
    active = nullptr;
    state->notifier.reset();
    ::close(state->readEnd);
    ::close(state->pipeWriteEnd);
    delete state;
}

} // namespace kordevan

#include "toolkit/display_guard.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kordevan {

namespace {

// Far more than any order needs; a longer line is dropped whole.
constexpr std::size_t kMaxLine = 256;
// The game names at most the size it set and the one it is setting.
constexpr std::size_t kMaxSizes = 8;
constexpr int kMaxSide = 65535; // X11 sizes are 16-bit

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> result;
    std::size_t begin = 0;
    while ((begin = line.find_first_not_of(' ', begin)) != std::string::npos) {
        const std::size_t end = std::min(line.find(' ', begin), line.size());
        result.push_back(line.substr(begin, end - begin));
        begin = end;
    }
    return result;
}

std::optional<int> side(const std::string& word)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || value < 1 || value > kMaxSide)
        return std::nullopt;
    return value;
}

bool contains(const std::vector<ScreenSize>& sizes, ScreenSize size)
{
    return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
}

void pause(long milliseconds)
{
    timespec left{0, milliseconds * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

} // namespace

std::string watchLine(const DisplayWatch& watch)
{
    if (!watch.active())
        return "release\n";
    std::string line = "watch " + std::to_string(watch.saved->width) + " " + std::to_string(watch.saved->height);
    for (const ScreenSize& size : watch.ours)
        line += " " + std::to_string(size.width) + " " + std::to_string(size.height);
    return line + "\n";
}

void WatchReader::feed(const char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\n') {
            if (!overlong_)
                takeLine(partial_);
            partial_.clear();
            overlong_ = false;
        } else if (partial_.size() < kMaxLine) {
            partial_ += c;
        } else {
            overlong_ = true;
        }
    }
}

void WatchReader::takeLine(const std::string& line)
{
    const std::vector<std::string> w = words(line);
    if (w.size() == 1 && w[0] == "release") {
        watch_ = {};
        return;
    }
    if (w.size() < 5 || w[0] != "watch" || (w.size() - 1) % 2 != 0 || (w.size() - 3) / 2 > kMaxSizes)
        return;
    std::vector<int> sides;
    for (std::size_t i = 1; i < w.size(); ++i) {
        const std::optional<int> s = side(w[i]);
        if (!s)
            return;
        sides.push_back(*s);
    }
    DisplayWatch next;
    next.saved = ScreenSize{sides[0], sides[1]};
    for (std::size_t i = 2; i + 1 < sides.size(); i += 2)
        next.ours.push_back({sides[i], sides[i + 1]});
    watch_ = next;
}

PutBack putBackIfOurs(const DisplayWatch& watch, ScreenSizer& screen)
{
    if (!watch.active())
        return PutBack::NothingInForce;
    const ScreenSize now = screen.currentSize();
    if (now == *watch.saved)
        return PutBack::NothingInForce;
    // A size the game never set (or one that cannot be told) was chosen by
    // someone else after our change: putting ours back would undo their choice.
    if (!contains(watch.ours, now))
        return PutBack::LeftToPlayer;
    return screen.setSize(*watch.saved) ? PutBack::Done : PutBack::Failed;
}

PutBack watchUntilGone(int orders, int server, bool (*serverAlive)(void*), void* context, ScreenSizer& screen)
{
    WatchReader reader;
    for (;;) {
        pollfd fds[2] = {{orders, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(fds, server >= 0 ? 2 : 1, -1) < 0) {
            // Only a passing shortage ends a wait early: never take it for
            // the game's end.
            if (errno != EINTR)
                pause(100);
            continue;
        }
        if (server >= 0 && fds[1].revents != 0 && !serverAlive(context))
            return PutBack::NothingInForce; // the server is gone, and its screen with it
        if (fds[0].revents == 0)
            continue;
        char buffer[256];
        const ssize_t n = ::read(orders, buffer, sizeof buffer);
        if (n > 0) {
            reader.feed(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        break; // closed: the game has ended, however it ended
    }
    return putBackIfOurs(reader.watch(), screen);
}

DisplayGuardLink::~DisplayGuardLink()
{
    // The guard reads the end of its orders and, released, ends at once;
    // it is not waited for.
    if (socket_ >= 0)
        ::close(socket_);
}

bool DisplayGuardLink::start(const std::string& program, const std::string& displayName)
{
    if (socket_ >= 0)
        return true;
    if (triedOnce_)
        return false;
    triedOnce_ = true;

    int ends[2];
    // Close-on-exec: nothing else the game starts (a mail program) may keep
    // the game's end open, or the guard would never see the game go.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        std::fprintf(stderr, "kordevan: cannot start the screen size guard: %s\n", std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, ends[1], 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // A session of its own: Ctrl+C, Ctrl+\ or a closed terminal reach the
    // game's process group, never the guard that must outlive it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string arg0 = program;
    std::string arg1 = displayName;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, program.c_str(), &files, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    ::close(ends[1]);
    if (error != 0) {
        ::close(ends[0]);
        std::fprintf(stderr, "kordevan: cannot start %s: %s; the screen size is put back only when the game ends by itself\n",
                     program.c_str(), std::strerror(error));
        return false;
    }
    socket_ = ends[0];
    pid_ = pid;
    return true;
}

void DisplayGuardLink::send(const DisplayWatch& watch)
{
    if (socket_ < 0)
        return;
    const std::string line = watchLine(watch);
    std::size_t sent = 0;
    while (sent < line.size()) {
        // No SIGPIPE when the guard has gone: the game goes on unguarded.
        const ssize_t n = ::send(socket_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            forget();
            return;
        }
    }
}

void DisplayGuardLink::forget()
{
    ::close(socket_);
    socket_ = -1;
    if (pid_ > 0)
        ::waitpid(pid_, nullptr, WNOHANG);
    pid_ = -1;
}

} // namespace kordevan

/*
 * Runs real processes for tests: an X server on a display number of its own, and child programs
 * whose output is read through a pipe. Starting forks a server, then waits until the lock file
 * names that very process and a connection succeeds; only then are its pid and display name kept
 * for the other calls. Both classes reap their processes through waitFor, where -1 means that no
 * exit was seen. A pid of -1 marks that there is nothing left to stop, so cleaning up twice does
 * nothing.
 */
#include "dummy_x_server.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <regex>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace kordevan::testing {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Returns the first executable match along PATH, or an empty string when there is none.
std::string findInPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t begin = 0;
    // The <= lets an empty last entry count, which stands for the current folder. For
    // "/usr/bin:/bin", 13 characters long, begin goes 0, 9, 14 and the loop ends.
    while (begin <= dirs.size()) {
        std::size_t end = dirs.find(':', begin);
        if (end == std::string::npos)
            end = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(begin, end - begin)) / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = end + 1;
    }
    return {};
}

// Builds the null-terminated array that the exec calls expect. The pointers borrow from strings,
// which must stay alive and unchanged until the exec.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (auto& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// The environment of this process with the given NAME=value entries replacing
// or adding to it.
std::vector<std::string> environmentWith(const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The key keeps its '=', so DISPLAY= does not also match a variable whose name merely
        // begins with DISPLAY.
        const std::string key = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const auto& x : extra)
            replaced = replaced || x.rfind(key, 0) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Follows the shell's convention: exit code 3 gives 3, death by SIGKILL (9) gives 137. A finished
// child thus never yields -1.
int decodeStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Waits for the child; -1 after the timeout.
int waitFor(pid_t pid, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs. The deadline is tested after this call, so
        // a timeout of 0 still looks at least once.
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return decodeStatus(status);
        // An error other than an interruption, such as no such child, cannot improve by waiting.
        if (r < 0 && errno != EINTR)
            return -1;
        if (Clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The process id in the server's lock file of display :number (0 if none).
pid_t lockHolder(const std::string& number)
{
    pid_t pid = 0;
    if (FILE* lock = std::fopen(("/tmp/.X" + number + "-lock").c_str(), "r")) {
        long value = 0;
        // A lock file still empty or half written may hold no number; the 0 returned then never
        // equals a child's pid.
        if (std::fscanf(lock, "%ld", &value) == 1)
            pid = static_cast<pid_t>(value);
        std::fclose(lock);
    }
    return pid;
}

// Runs the command through the shell and returns its standard output. The exit status is dropped,
// and a failed popen looks like empty output.
std::string capture(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p))
            out += buffer;
        ::pclose(p);
    }
    return out;
}

} // namespace

std::string DummyXServer::missing()
{
    if (findInPath("Xorg").empty())
        return "Xorg is not installed (xserver-xorg-core)";
    for (const char* dir : {"/usr/lib/xorg/modules/drivers", "/usr/lib64/xorg/modules/drivers",
                            "/usr/lib/x86_64-linux-gnu/xorg/modules/drivers"}) {
        // The first folder holding the driver settles the answer, so xrandr is looked for only
        // once the driver is found.
        if (fs::exists(fs::path(dir) / "dummy_drv.so"))
            return findInPath("xrandr").empty() ? "xrandr is not installed (x11-xserver-utils)" : "";
    }
    return "the dummy video driver is not installed (xserver-xorg-video-dummy)";
}

std::string DummyXServer::start(const std::string& configFile, const std::string& workDir)
{
    const std::string xorg = findInPath("Xorg");
    const fs::path configDir = fs::path(workDir) / "xorg.conf.d";
    // Goes to -configdir in place of the machine's own xorg.conf.d folder. An existing folder is
    // no error, so a workDir can be used again.
    fs::create_directories(configDir);
    for (int n = 91; n < 140; ++n) {
        const std::string number = std::to_string(n);
        // Either trace marks the number as taken. This only saves useless attempts; the lock check
        // below settles a race.
        if (fs::exists("/tmp/.X" + number + "-lock") || fs::exists("/tmp/.X11-unix/X" + number))
            continue;
        const std::string display = ":" + number;
        const std::string log = (fs::path(workDir) / ("xorg" + number + ".log")).string();
        std::vector<std::string> args{xorg,       "-noreset", "+extension", "RANDR",      "-nolisten",
                                      "tcp",      "-config",  configFile,   "-configdir", configDir.string(),
                                      "-logfile", log,        display};
        // Prepared before the fork, so that the child has little left to do but redirect and exec.
        auto argv = pointers(args);
        const pid_t pid = ::fork();
        if (pid < 0)
            return std::string("fork: ") + std::strerror(errno);
        // In the child, execv returns only on failure; _exit then leaves without running the test
        // program's exit handlers or flushing its buffers a second time.
        if (pid == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        bool exited = false;
        while (Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                exited = true; // most likely the display was taken meanwhile
                break;
            }
            // Another test may have started a server on the same number at
            // the same moment: only the one that holds the lock is ours.
            if (lockHolder(number) == pid) {
                // The lock can exist before the server accepts clients, so a real connection
                // decides.
                if (Display* d = XOpenDisplay(display.c_str())) {
                    XCloseDisplay(d);
                    // Stored only on success; after a failed start, stop() finds nothing to do.
                    pid_ = pid;
                    name_ = display;
                    return {};
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // A server that hangs for 30 s ends the search, while one that exited was already reaped
        // above and the next number is tried.
        if (!exited) {
            ::kill(pid, SIGKILL);
            waitFor(pid, 5000);
            return "Xorg did not answer on " + display + "; see " + log;
        }
    }
    // Also reached when the server exits at once on every free number, for example over a bad
    // config.
    return "no free display number between :91 and :139";
}

void DummyXServer::stop()
{
    if (pid_ < 0)
        return;
    ::kill(pid_, SIGTERM);
    // SIGTERM lets the server remove its lock and socket files; SIGKILL follows only after 10 s.
    if (waitFor(pid_, 10000) == -1) {
        ::kill(pid_, SIGKILL);
        waitFor(pid_, 5000);
    }
    pid_ = -1;
}

Size DummyXServer::xrandrSize() const
{
    // The display name is ours (":" and digits); nothing else reaches the
    // command line.
    const std::string out = capture("xrandr --display " + name_ + " 2>&1");
    // Matches "current 1280 x 1024" and gives {1280, 1024}. Error text mixed into the output does
    // not match, hence 0x0.
    static const std::regex current(R"(current (\d+) x (\d+))");
    std::smatch m;
    if (!std::regex_search(out, m, current))
        return {};
    return {std::stoi(m[1]), std::stoi(m[2])};
}

bool DummyXServer::xrandrSet(Size size) const
{
    const std::string command = "xrandr --display " + name_ + " -s " + std::to_string(size.width) + "x"
                                + std::to_string(size.height) + " >/dev/null 2>&1";
    // xrandr reports failure through its exit status, its output being discarded.
    return std::system(command.c_str()) == 0;
}

int DummyXServer::depth() const
{
    Display* d = XOpenDisplay(name_.c_str());
    if (!d)
        return 0;
    // Has to be read before the connection closes, as the macros look into d.
    const int result = DefaultDepth(d, DefaultScreen(d));
    XCloseDisplay(d);
    return result;
}

std::string DummyXServer::run(const std::string& commandLine) const
{
    // The shell applies the DISPLAY prefix to the first command of a pipeline and the redirection
    // to the last, so this suits a single command.
    return capture("DISPLAY=" + name_ + " " + commandLine + " 2>&1");
}

Child::Child(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
             const std::string& workDir)
{
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = environmentWith(extraEnv);
    auto argv = pointers(argStrings);
    auto envp = pointers(envStrings);
    int ends[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy that dup2 puts on
    // descriptor 1 does not carry the flag and stays open. If the pipe fails, both members keep
    // their -1.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(ends[1], 1);
        if (!workDir.empty() && ::chdir(workDir.c_str()) != 0)
            ::_exit(127);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    // The parent's write end is closed by now, otherwise reading would never reach the end of the
    // output.
    out_ = ends[0];
}

Child::~Child()
{
    // A timeout of 0 just asks whether the child has ended; if not, it is killed and reaped.
    if (pid_ > 0 && waitFor(pid_, 0) == -1) {
        ::kill(pid_, SIGKILL);
        waitFor(pid_, 5000);
    }
    if (out_ >= 0)
        ::close(out_);
}

bool Child::waitForLine(const std::string& line, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Each call searches from the start of the output, so a line that arrived during an earlier
    // call is found too.
    std::size_t searched = 0;
    for (;;) {
        // Compares complete lines only. After "rea" the search stays at its first letter until
        // "dy" and a newline arrive.
        for (std::size_t nl; (nl = output_.find('\n', searched)) != std::string::npos; searched = nl + 1) {
            if (output_.compare(searched, nl - searched, line) == 0)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || out_ < 0)
            return false;
        pollfd p{out_, POLLIN, 0};
        // Timeout and interruption both go round again, where the remaining time decides.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        output_.append(buffer, static_cast<std::size_t>(n));
    }
}

int Child::wait(int timeoutMs)
{
    const int code = waitFor(pid_, timeoutMs);
    if (code != -1) {
        // The pid is reaped and may be reused, so the destructor must not signal it. After a
        // timeout pid_ stays, and the destructor kills the child.
        pid_ = -1;
        // Collect what was written before the end.
        char buffer[256];
        ssize_t n;
        while (out_ >= 0 && (n = ::read(out_, buffer, sizeof buffer)) > 0)
            output_.append(buffer, static_cast<std::size_t>(n));
    }
    return code;
}

} // namespace kordevan::testing

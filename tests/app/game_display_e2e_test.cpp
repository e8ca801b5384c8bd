// The whole game on an X server that can change size: START, 800x600 in the
// display dialog, then the game is ended by a signal -- one it catches (it
// puts the size back itself) or one it cannot (kordevan-display-guard puts
// it back). Either way the screen must be back at its own size, and nothing
// the game started may be left running.

#include <gtest/gtest.h>

#include "dummy_x_server.h"
#include "dummy_x_server_environment.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

using kordevan::testing::Child;
using kordevan::testing::DummyXServer;
using kordevan::testing::DummyXServerEnvironment;
using kordevan::testing::Size;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSkip = 77;
constexpr Size kStartSize{1280, 1024};
constexpr const char* kGuardName = "kordevan-display-guard";

DummyXServer* server = nullptr;

// On the 1280x1024 screen every screen of the game is drawn 1.25 times its
// design size: a design position v lies on the screen at v * 5 / 4.
int onScreen(int design) { return design * 5 / 4; }

std::string gameFolder() { return std::filesystem::path(KORDEVAN_GAME).parent_path().string(); }

// The id of the visible window whose title starts with `title`, or "".
std::string findWindow(const std::string& title, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        std::string out = server->run("xdotool search --onlyvisible --name '^" + title + "'");
        if (const auto end = out.find('\n');
            end != std::string::npos && end > 0 && out.find_first_not_of("0123456789") == end)
            return out.substr(0, end);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

// Moves the pointer onto (x, y) of the window and clicks the left button.
void clickIn(const std::string& window, int x, int y)
{
    server->run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server->run("xdotool click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// Milliseconds until the screen has `size`, or nothing after the timeout.
std::optional<long> waitForSize(Size size, int timeoutMs)
{
    const auto start = Clock::now();
    while (server->xrandrSize() != size) {
        if (Clock::now() - start > std::chrono::milliseconds(timeoutMs))
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

struct Process {
    pid_t pid;
    pid_t parent;
    std::string name;
};

// Every process whose parent is `parent` (the name as the kernel keeps it,
// cut to 15 characters).
std::vector<Process> childrenOf(pid_t parent)
{
    std::vector<Process> result;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return result;
    while (dirent* entry = ::readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        const auto open = line.find('(');
        const auto close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 > line.size())
            continue;
        char state = 0;
        long ppid = 0;
        if (std::sscanf(line.c_str() + close + 2, "%c %ld", &state, &ppid) == 2 && ppid == parent)
            result.push_back({pid, static_cast<pid_t>(ppid), line.substr(open + 1, close - open - 1)});
    }
    ::closedir(proc);
    return result;
}

std::optional<pid_t> guardOf(pid_t game)
{
    for (const Process& p : childrenOf(game))
        if (std::string(kGuardName).rfind(p.name, 0) == 0)
            return p.pid;
    return std::nullopt;
}

// Waits for a process that has become ours (this test is the subreaper of
// everything the game leaves behind); false after the timeout.
bool reap(pid_t pid, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

struct SignalCase {
    const char* name;
    int signal;
    std::optional<Size> playerSets; // a size chosen by hand before the signal
    friend void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
};

class GameOnARealScreen : public ::testing::TestWithParam<SignalCase> {
protected:
    void SetUp() override
    {
        ASSERT_NE(server, nullptr);
        if (server->xrandrSize() != kStartSize) {
            ASSERT_TRUE(server->xrandrSet(kStartSize));
        }
    }
    void TearDown() override
    {
        // Nothing may outlive a case but the server itself.
        for (const Process& p : childrenOf(::getpid())) {
            if (p.name == "Xorg")
                continue;
            ADD_FAILURE() << "left running: " << p.name << " (" << p.pid << ")";
            ::kill(p.pid, SIGKILL);
            reap(p.pid, 5000);
        }
    }
};

TEST_P(GameOnARealScreen, SizeComesBackHoweverTheGameEnds)
{
    const SignalCase& c = GetParam();
    Child game(KORDEVAN_GAME, {},
               {"DISPLAY=" + server->name(), "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy",
                "LSAN_OPTIONS=suppressions=" KORDEVAN_LSAN_SUPPRESSIONS,
                // Under AddressSanitizer a SEGV must end the game as it would
                // without it, not through the sanitizer's report and exit(1).
                "ASAN_OPTIONS=handle_segv=0"},
               gameFolder());

    // Title screen, 518x438: START is the picture at (392,383), 120x49.
    const std::string title = findWindow("KORDEVAN", 30000);
    ASSERT_NE(title, "") << "no title screen";
    clickIn(title, onScreen(392 + 60), onScreen(383 + 24));

    // Display dialog, 390x225: "800 ..." at (32,112), OK at (296,168), 75x25.
    const std::string dialog = findWindow("Rozdzielczosc", 10000);
    ASSERT_NE(dialog, "") << "no display dialog";
    clickIn(dialog, onScreen(32 + 8), onScreen(112 + 8));
    clickIn(dialog, onScreen(296 + 37), onScreen(168 + 12));

    ASSERT_TRUE(waitForSize({800, 600}, 10000)) << "the game did not switch to 800x600";
    const std::optional<pid_t> guard = guardOf(game.pid());
    ASSERT_TRUE(guard) << "no " << kGuardName << " beside the game";
    const Size expected = c.playerSets.value_or(kStartSize);
    if (c.playerSets) {
        ASSERT_TRUE(server->xrandrSet(*c.playerSets));
    }

    ::kill(game.pid(), c.signal);
    const std::optional<long> back = waitForSize(expected, 10000);
    EXPECT_EQ(game.wait(20000), 128 + c.signal) << game.output();
    // The guard ends once the game has gone and the size has been seen to
    // (then it is this test's to reap).
    EXPECT_TRUE(reap(*guard, 10000)) << kGuardName << " still running";
    EXPECT_EQ(server->xrandrSize(), expected);
    ASSERT_TRUE(back) << "the screen did not come back to " << expected.width << "x" << expected.height;
    if (!c.playerSets)
        std::printf("[ measured ] %s: screen back at %dx%d %ld ms after the signal\n", c.name, expected.width,
                    expected.height, *back);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, GameOnARealScreen,
    // TERM, INT and HUP the game catches and puts the size back itself; for
    // the others the guard does it.
    ::testing::Values(SignalCase{"Term", SIGTERM, std::nullopt}, SignalCase{"Int", SIGINT, std::nullopt},
                      SignalCase{"Hup", SIGHUP, std::nullopt}, SignalCase{"Quit", SIGQUIT, std::nullopt},
                      SignalCase{"Kill", SIGKILL, std::nullopt}, SignalCase{"Segv", SIGSEGV, std::nullopt},
                      SignalCase{"Abrt", SIGABRT, std::nullopt},
                      // The player chose 1024x768 by hand while the game ran:
                      // that size is theirs and stays.
                      SignalCase{"KillAfterThePlayersOwnChange", SIGKILL, Size{1024, 768}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::string missing = DummyXServer::missing();
    if (missing.empty() && std::system("command -v xdotool >/dev/null 2>&1") != 0)
        missing = "xdotool is not installed";
    if (!missing.empty()) {
        std::printf("skipped: %s\n", missing.c_str());
        return kSkip;
    }
    // What the game leaves behind becomes ours to see and to reap, and a
    // crash of the game writes no core file into its folder.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::testing::AddGlobalTestEnvironment(new DummyXServerEnvironment("xorg-dummy-game", server));
    return RUN_ALL_TESTS();
}

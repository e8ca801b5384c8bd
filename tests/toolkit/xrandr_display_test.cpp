// The XRandR back-end and the restore on exit, against a real X server whose
// screen can change size.

// gtest first: Xlib's macros (None, Bool) clash with its names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dummy_x_server.h"
#include "dummy_x_server_environment.h"
#include "display/watch_protocol.h"
#include "display/watchdog_link.h"
#include "display/x_error_trap.h"
#include "display/xrandr_display.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>

using kordevan::DISP_CHANGE_BADMODE;
using kordevan::DISP_CHANGE_SUCCESSFUL;
using kordevan::ScreenSize;
using kordevan::XrandrDisplay;
using kordevan::testing::DummyXServer;
using kordevan::testing::DummyXServerEnvironment;
using kordevan::testing::Size;

namespace {

constexpr int kSkip = 77;
constexpr Size kStartSize{1280, 1024};

DummyXServer* server = nullptr;

class XrandrDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(server, nullptr);
        // Every test starts from the server's own size, whatever the last left.
        if (server->xrandrSize() != kStartSize) {
            ASSERT_TRUE(server->xrandrSet(kStartSize));
        }
        ASSERT_EQ(server->xrandrSize(), kStartSize);
    }

    std::unique_ptr<XrandrDisplay> open() const { return XrandrDisplay::open(server->name().c_str()); }
};

TEST_F(XrandrDisplayTest, ChangeAndRestoreSwitchTheScreenAndKeepTheDepth)
{
    auto display = open();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->currentSize(), (ScreenSize{1280, 1024}));

    EXPECT_EQ(display->change(800, 600), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(server->xrandrSize(), (Size{800, 600}));
    EXPECT_EQ(display->currentSize(), (ScreenSize{800, 600}));
    EXPECT_EQ(server->depth(), 24);

    EXPECT_EQ(display->change(1024, 768), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(server->xrandrSize(), (Size{1024, 768}));

    EXPECT_EQ(display->restore(1280, 1024), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(server->xrandrSize(), kStartSize);
    EXPECT_EQ(server->depth(), 24);

    // Asking for the size in force is a success, as the exit screen expects
    // when no mode was chosen.
    EXPECT_EQ(display->restore(1280, 1024), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(server->xrandrSize(), kStartSize);
}

TEST_F(XrandrDisplayTest, SizeTheScreenDoesNotOfferIsBadModeAndChangesNothing)
{
    auto display = open();
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->change(800, 600), DISP_CHANGE_SUCCESSFUL);

    for (const Size bad : {Size{1234, 567}, Size{600, 800}, Size{0, 0}, Size{-800, -600}}) {
        EXPECT_EQ(display->change(bad.width, bad.height), DISP_CHANGE_BADMODE) << bad.width << "x" << bad.height;
        EXPECT_EQ(display->restore(bad.width, bad.height), DISP_CHANGE_BADMODE) << bad.width << "x" << bad.height;
    }
    EXPECT_EQ(server->xrandrSize(), (Size{800, 600}));
}

TEST_F(XrandrDisplayTest, EndOfTheObjectPutsBackTheSizeFromBeforeItsFirstChange)
{
    auto display = open();
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->change(800, 600), DISP_CHANGE_SUCCESSFUL);
    ASSERT_EQ(display->change(1024, 768), DISP_CHANGE_SUCCESSFUL);
    display.reset();
    EXPECT_EQ(server->xrandrSize(), kStartSize);
}

TEST_F(XrandrDisplayTest, ObjectThatChangedNothingLeavesTheScreenAlone)
{
    auto display = open();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->change(1234, 567), DISP_CHANGE_BADMODE);
    // Someone else changes the size; it is not ours to put back.
    ASSERT_TRUE(server->xrandrSet({1024, 768}));
    display->restoreOriginal();
    display.reset();
    EXPECT_EQ(server->xrandrSize(), (Size{1024, 768}));
}

TEST_F(XrandrDisplayTest, SizeThePlayerChoseMeanwhileStaysAtTheEnd)
{
    auto display = open();
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->change(800, 600), DISP_CHANGE_SUCCESSFUL);
    // The player's desktop settings, while the game runs.
    ASSERT_TRUE(server->xrandrSet({1024, 768}));
    display.reset();
    EXPECT_EQ(server->xrandrSize(), (Size{1024, 768}));
}

// Waits for the process to end; its exit code, or -1 after the timeout.
int waitForExit(pid_t pid, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// kordevan-display-guard itself, with the test in the game's place: the
// screen is at 800x600 as the game left it, the orders go out, the game's
// end closes.
struct WatchdogCase {
    const char* name;
    std::vector<kordevan::DisplayWatch> orders;
    std::optional<Size> playerSets; // a size chosen by hand before the game goes
    Size expected;
    friend void PrintTo(const WatchdogCase& c, std::ostream* os) { *os << c.name; }
};

class WatchdogProgramTest : public XrandrDisplayTest, public ::testing::WithParamInterface<WatchdogCase> {};

TEST_P(WatchdogProgramTest, ActsOnItsLastOrderOnceTheGameHasGone)
{
    const WatchdogCase& c = GetParam();
    ASSERT_TRUE(server->xrandrSet({800, 600}));
    int pid = -1;
    {
        kordevan::WatchdogLink link;
        ASSERT_TRUE(link.start(KORDEVAN_WATCHDOG, server->name()));
        pid = link.pid();
        for (const auto& order : c.orders)
            link.send(order);
        if (c.playerSets) {
            ASSERT_TRUE(server->xrandrSet(*c.playerSets));
        }
    }
    EXPECT_EQ(waitForExit(pid, 10000), 0);
    EXPECT_EQ(server->xrandrSize(), c.expected);
}

const kordevan::DisplayWatch kWatch800{ScreenSize{1280, 1024}, {ScreenSize{800, 600}}};

INSTANTIATE_TEST_SUITE_P(
    Orders, WatchdogProgramTest,
    ::testing::Values(WatchdogCase{"ChangeInForce", {kWatch800}, std::nullopt, kStartSize},
                      WatchdogCase{"Released", {kWatch800, {}}, std::nullopt, Size{800, 600}},
                      WatchdogCase{"NoOrders", {}, std::nullopt, Size{800, 600}},
                      WatchdogCase{"PlayerChoseAnotherSize", {kWatch800}, Size{1024, 768}, Size{1024, 768}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(XrandrDisplayTest, WatchdogStartsBeforeTheFirstChangeAndIsReleasedByTheRestore)
{
    auto display = XrandrDisplay::open(server->name().c_str(), KORDEVAN_WATCHDOG);
    ASSERT_NE(display, nullptr);
    // Asking for the size in force changes nothing and needs no watchdog.
    EXPECT_EQ(display->restore(1280, 1024), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(display->watchdogPid(), -1);

    ASSERT_EQ(display->change(800, 600), DISP_CHANGE_SUCCESSFUL);
    const int watchdog = display->watchdogPid();
    ASSERT_GT(watchdog, 0);
    ASSERT_EQ(display->restore(1280, 1024), DISP_CHANGE_SUCCESSFUL);
    // Released: a size the player sets before the game has gone stays.
    ASSERT_TRUE(server->xrandrSet({800, 600}));
    display.reset();
    EXPECT_EQ(waitForExit(watchdog, 10000), 0);
    EXPECT_EQ(server->xrandrSize(), (Size{800, 600}));
}

TEST_F(XrandrDisplayTest, GameThatVanishesAfterTwoChangesGetsTheSizeFromBeforeTheFirst)
{
    // A process in the game's place changes twice and ends without a word,
    // as after SIGKILL: no destructor, no restore of its own.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        auto display = XrandrDisplay::open(server->name().c_str(), KORDEVAN_WATCHDOG);
        const bool changed = display && display->change(1024, 768) == DISP_CHANGE_SUCCESSFUL
                             && display->change(800, 600) == DISP_CHANGE_SUCCESSFUL;
        const int watchdog = changed ? display->watchdogPid() : -1;
        [[maybe_unused]] const ssize_t n = ::write(report[1], &watchdog, sizeof watchdog);
        ::_exit(0);
    }
    ::close(report[1]);
    int watchdog = -1;
    ASSERT_EQ(::read(report[0], &watchdog, sizeof watchdog), static_cast<ssize_t>(sizeof watchdog));
    ::close(report[0]);
    EXPECT_EQ(waitForExit(game, 10000), 0);
    ASSERT_GT(watchdog, 0) << "the changes failed or no watchdog was started";
    // The watchdog has become this test's child (its subreaper).
    EXPECT_EQ(waitForExit(watchdog, 10000), 0);
    EXPECT_EQ(server->xrandrSize(), kStartSize);
}

TEST_F(XrandrDisplayTest, ErrorTrapKeepsTheProgramAliveOnAProtocolError)
{
    Display* connection = XOpenDisplay(server->name().c_str());
    ASSERT_NE(connection, nullptr);
    {
        kordevan::XErrorTrap trap(connection);
        Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        // No such window: without the trap Xlib's handler would end the test.
        XGetGeometry(connection, 0x1fffffff, &root, &x, &y, &width, &height, &border, &depth);
        EXPECT_TRUE(trap.failed());
        EXPECT_EQ(trap.errorCode(), BadDrawable);
    }
    XCloseDisplay(connection);
}

// The probe starts like the game: same factory, same restore at exit, same signal path.
class ProbeTest : public XrandrDisplayTest {
protected:
    std::unique_ptr<kordevan::testing::Child> startProbe(const char* mode) const
    {
        return std::make_unique<kordevan::testing::Child>(
            KORDEVAN_PROBE, std::vector<std::string>{mode},
            std::vector<std::string>{"DISPLAY=" + server->name(), "QT_QPA_PLATFORM=xcb",
                                     "LSAN_OPTIONS=suppressions=" KORDEVAN_LSAN_SUPPRESSIONS});
    }
};

struct SignalCase {
    const char* name;
    const char* mode;
    std::vector<int> signals;
    friend void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
};

class ProbeSignalTest : public ProbeTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ProbeSignalTest, SignalWhileChangedPutsTheSizeBackAndEndsEveryLoop)
{
    const SignalCase& c = GetParam();
    auto probe = startProbe(c.mode);
    ASSERT_TRUE(probe->waitForLine("ready", 20000)) << probe->output();
    ASSERT_EQ(server->xrandrSize(), (Size{800, 600}));

    for (int signal : c.signals)
        ::kill(probe->pid(), signal);
    const int code = probe->wait(20000);

    // Signals sent back to back may reach the process in either order; the
    // one that lands first decides, the others do nothing.
    std::vector<int> expectedCodes;
    for (int signal : c.signals)
        expectedCodes.push_back(128 + signal);
    EXPECT_THAT(expectedCodes, ::testing::Contains(code)) << probe->output();
    EXPECT_NE(probe->output().find("modal loop returned"), std::string::npos) << probe->output();
    EXPECT_EQ(server->xrandrSize(), kStartSize);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProbeSignalTest,
                         ::testing::Values(SignalCase{"Term", "wait", {SIGTERM}}, SignalCase{"Int", "wait", {SIGINT}},
                                           SignalCase{"Hup", "wait", {SIGHUP}},
                                           // Both arrive while the GUI thread is away from its loop.
                                           SignalCase{"TwoDuringBusyWait", "busy", {SIGINT, SIGTERM}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ProbeTest, NormalExitPutsTheSizeBack)
{
    // The probe answers 2 when its change to 800x600 failed.
    auto probe = startProbe("exit");
    EXPECT_EQ(probe->wait(20000), 0) << probe->output();
    EXPECT_EQ(server->xrandrSize(), kStartSize);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const std::string missing = DummyXServer::missing();
    if (!missing.empty()) {
        std::printf("skipped: %s\n", missing.c_str());
        return kSkip;
    }
    // A watchdog whose game has ended becomes this test's to reap.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ::testing::AddGlobalTestEnvironment(new DummyXServerEnvironment("xorg-dummy", server));
    return RUN_ALL_TESTS();
}

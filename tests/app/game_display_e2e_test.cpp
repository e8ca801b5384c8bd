// The whole game on an X server that can change size: START, 800x600 in the
// display dialog, then SIGTERM -- the screen must be back at its own size.

#include <gtest/gtest.h>

#include "dummy_x_server.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

using kordevan::testing::Child;
using kordevan::testing::DummyXServer;
using kordevan::testing::Size;

namespace {

constexpr int kSkip = 77;
constexpr Size kStartSize{1280, 1024};

// On the 1280x1024 screen every screen of the game is drawn 1.25 times its
// design size: a design position v lies on the screen at v * 5 / 4.
int onScreen(int design) { return design * 5 / 4; }

std::string gameFolder()
{
    return std::filesystem::path(KORDEVAN_GAME).parent_path().string();
}

// The id of the visible window whose title starts with `title`, or "".
std::string findWindow(const DummyXServer& server, const std::string& title, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string out = server.run("xdotool search --onlyvisible --name '^" + title + "'");
        if (const auto end = out.find('\n'); end != std::string::npos && end > 0 &&
                                             out.find_first_not_of("0123456789") == end)
            return out.substr(0, end);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

// Moves the pointer onto (x, y) of the window and clicks the left button.
void clickIn(const DummyXServer& server, const std::string& window, int x, int y)
{
    server.run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.run("xdotool click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

bool waitForSize(const DummyXServer& server, Size size, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (server.xrandrSize() != size) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

TEST(GameOnARealScreen, TermAfterChoosing800x600PutsTheScreenBack)
{
    DummyXServer server;
    const auto work = std::filesystem::current_path() / "xorg-dummy-game";
    ASSERT_EQ(server.start(KORDEVAN_XORG_CONF, work.string()), "");
    ASSERT_EQ(server.xrandrSize(), kStartSize);

    Child game(KORDEVAN_GAME, {},
               {"DISPLAY=" + server.name(), "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy",
                "LSAN_OPTIONS=suppressions=" KORDEVAN_LSAN_SUPPRESSIONS},
               gameFolder());

    // Title screen, 518x438: START is the picture at (392,383), 120x49.
    const std::string title = findWindow(server, "KORDEVAN", 30000);
    ASSERT_NE(title, "") << "no title screen";
    clickIn(server, title, onScreen(392 + 60), onScreen(383 + 24));

    // Display dialog, 390x225: "800 ..." at (32,112), OK at (296,168), 75x25.
    const std::string dialog = findWindow(server, "Rozdzielczosc", 10000);
    ASSERT_NE(dialog, "") << "no display dialog";
    clickIn(server, dialog, onScreen(32 + 8), onScreen(112 + 8));
    clickIn(server, dialog, onScreen(296 + 37), onScreen(168 + 12));

    ASSERT_TRUE(waitForSize(server, {800, 600}, 10000)) << "the game did not switch to 800x600";

    ::kill(game.pid(), SIGTERM);
    EXPECT_EQ(game.wait(20000), 128 + SIGTERM);
    EXPECT_EQ(server.xrandrSize(), kStartSize);
}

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
    return RUN_ALL_TESTS();
}

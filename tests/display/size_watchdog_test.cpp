// The size watchdog's decisions, without an X server: its orders, the one
// rule for putting the size back, its watch over a closing socket, and the
// game's end of the link.

#include "display/put_back.h"
#include "display/size_watchdog.h"
#include "display/watch_protocol.h"
#include "display/watchdog_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using kordevan::DisplayWatch;
using kordevan::PutBack;
using kordevan::ScreenSize;
using kordevan::WatchdogLink;
using kordevan::WatchReader;

namespace kordevan {
// googletest finds these printers by argument-dependent lookup, so they must stay in the namespace
// of the types they print.
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }
void PrintTo(PutBack p, std::ostream* os)
{
    // Indexed by the enumerator's value: the names must stand in that order, and a new result
    // needs its name here.
    constexpr const char* names[] = {"NothingInForce", "LeftToPlayer", "Done", "Failed"};
    *os << names[static_cast<int>(p)];
}
} // namespace kordevan

namespace {

// The size the player had before the game; the two below serve as sizes the game sets, or as
// another choice of the player's.
constexpr ScreenSize kPlayers{1280, 1024};
constexpr ScreenSize k800{800, 600};
constexpr ScreenSize k1024{1024, 768};

// A screen that does what it is told, or refuses.
struct FakeScreen : kordevan::ScreenSizer {
    ScreenSize size;
    bool refuses = false;
    // Lets a test tell a screen that was never asked from one that was asked and refused.
    std::vector<ScreenSize> requests;

    explicit FakeScreen(ScreenSize s) : size(s) {}
    ScreenSize currentSize() override { return size; }
    bool setSize(ScreenSize s) override
    {
        // Recorded before the refusal, so that a refused request is counted as well.
        requests.push_back(s);
        if (refuses)
            return false;
        size = s;
        return true;
    }
};

// saved is the size to go back to, ours the sizes the game may have set.
DisplayWatch watching(ScreenSize saved, std::vector<ScreenSize> ours) { return DisplayWatch{saved, std::move(ours)}; }

TEST(WatchReader, FollowsTheLastCompleteWellFormedLine)
{
    struct Case {
        const char* name;
        std::string input;
        DisplayWatch expected;
    };
    // A complete, valid line replaces the watch, and a release empties it. A line that is cut
    // short, malformed or too long changes nothing, so the watch before it stands: after "watch
    // 1280 1024 800 600" the odd "watch 1280 1024 800" still leaves 800x600 watched. With no
    // earlier valid line the watch stays empty.
    const std::vector<Case> cases{
        {"nothing yet", "", {}},
        {"one watch", "watch 1280 1024 800 600\n", watching(kPlayers, {k800})},
        {"during a request", "watch 1280 1024 1024 768 800 600\n", watching(kPlayers, {k1024, k800})},
        {"released", "watch 1280 1024 800 600\nrelease\n", {}},
        {"watched again", "watch 1280 1024 800 600\nrelease\nwatch 1024 768 800 600\n", watching(k1024, {k800})},
        // The game died in the middle of a line: the line before stands.
        {"cut short", "watch 1280 1024 800 600\nrelea", watching(kPlayers, {k800})},
        {"cut short before any", "watch 1280 1024 80", {}},
        {"unknown word", "watch 1280 1024 800 600\nforget\n", watching(kPlayers, {k800})},
        {"odd count", "watch 1280 1024 800 600\nwatch 1280 1024 800\n", watching(kPlayers, {k800})},
        {"no size of ours", "watch 1280 1024\n", {}},
        {"zero", "watch 0 1024 800 600\n", {}},
        {"negative", "watch 1280 1024 -800 600\n", {}},
        {"too large", "watch 65536 1024 800 600\n", {}},
        {"not a number", "watch 1280 1024 800 6x0\n", {}},
        {"release with more", "watch 1280 1024 800 600\nrelease now\n", watching(kPlayers, {k800})},
        {"overlong line dropped whole", "watch 1280 1024 800 600\nwatch 1024 768 " + std::string(300, '8') + " 600\n",
         watching(kPlayers, {k800})},
        {"overlong then good", std::string(1000, 'x') + "\nwatch 1024 768 800 600\n", watching(k1024, {k800})},
    };
    for (const Case& c : cases) {
        WatchReader whole;
        whole.feed(c.input.data(), c.input.size());
        EXPECT_EQ(whole.watch(), c.expected) << c.name;
        // Byte by byte, as a socket may deliver it.
        WatchReader pieces;
        // The reader has to keep a partial line between calls, and must go on dropping an overlong
        // one until its newline comes.
        for (char ch : c.input)
            pieces.feed(&ch, 1);
        EXPECT_EQ(pieces.watch(), c.expected) << c.name << " (byte by byte)";
    }
}

// Ties the writer to the reader, so a change of the line format in just one of them fails here.
// The empty watch is included, and its line must leave the reader with no watch.
TEST(WatchLine, ReadsBackAsTheSameWatch)
{
    for (const DisplayWatch& watch :
         {DisplayWatch{}, watching(kPlayers, {k800}), watching({1600, 1200}, {k1024, k800})}) {
        const std::string line = kordevan::watchLine(watch);
        WatchReader reader;
        reader.feed(line.data(), line.size());
        EXPECT_EQ(reader.watch(), watch) << line;
    }
}

TEST(PutBackIfOurs, OnlyWhileTheScreenShowsASizeTheGameSet)
{
    struct Case {
        const char* name;
        DisplayWatch watch;
        ScreenSize now;
        bool refuses;
        PutBack expected;
        ScreenSize after;
    };
    // The saved size is requested only when the current size is one of ours. With 1280x1024 saved
    // and 800x600 ours, a screen at 800x600 goes back, one at 1280x1024 needs nothing, and one at
    // 1024x768 is the player's choice. An unknown size is treated like the player's choice, and a
    // refusal leaves the screen as it was.
    const std::vector<Case> cases{
        {"nothing changed", {}, k800, false, PutBack::NothingInForce, k800},
        {"ours", watching(kPlayers, {k800}), k800, false, PutBack::Done, kPlayers},
        {"either size during a request", watching(kPlayers, {k1024, k800}), k1024, false, PutBack::Done, kPlayers},
        {"already back", watching(kPlayers, {k800}), kPlayers, false, PutBack::NothingInForce, kPlayers},
        {"player chose another size", watching(kPlayers, {k800}), k1024, false, PutBack::LeftToPlayer, k1024},
        {"size cannot be told", watching(kPlayers, {k800}), {}, false, PutBack::LeftToPlayer, {}},
        {"server refuses", watching(kPlayers, {k800}), k800, true, PutBack::Failed, k800},
    };
    for (const Case& c : cases) {
        FakeScreen screen(c.now);
        screen.refuses = c.refuses;
        EXPECT_EQ(kordevan::putBackIfOurs(c.watch, screen), c.expected) << c.name;
        EXPECT_EQ(screen.size, c.after) << c.name;
        // Checking the final size alone would miss a needless request for the size already shown,
        // so the list of requests has to be empty too.
        if (c.expected == PutBack::NothingInForce || c.expected == PutBack::LeftToPlayer) {
            EXPECT_TRUE(screen.requests.empty()) << c.name;
        }
    }
}

// The watchdog's watch over its orders, the game's end closing as the game goes.
class RunSizeWatchdog : public ::testing::Test {
protected:
    // ends_[0] plays the game and ends_[1] is the watchdog's input.
    void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends_), 0); }
    void TearDown() override
    {
        // An end already closed by gameGoes() is -1 and is skipped.
        for (int fd : ends_)
            if (fd >= 0)
                ::close(fd);
    }
    // Sends raw text as the game would. A failed ASSERT here leaves only this helper, not the
    // calling test.
    void order(const std::string& text)
    {
        ASSERT_EQ(::write(ends_[0], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void gameGoes()
    {
        ::close(ends_[0]);
        // Keeps TearDown from closing the same number twice, when it might already belong to
        // another descriptor.
        ends_[0] = -1;
    }
    // Returns only once the watch is over. A test on a single thread therefore has to let the game
    // or the server go first. By default no server connection is watched.
    PutBack watch(FakeScreen& screen, int server = -1, bool (*alive)(void*) = nullptr)
    {
        return kordevan::runSizeWatchdog(ends_[1], server, alive, nullptr, screen);
    }

    int ends_[2] = {-1, -1};
};

TEST_F(RunSizeWatchdog, PutsTheSizeBackWhenTheGameGoesWithItsChangeInForce)
{
    FakeScreen screen(k800);
    order("watch 1280 1024 800 600\n");
    // The order already written stays readable after the close, so the watchdog still reads it
    // before it meets the end of the stream.
    gameGoes();
    EXPECT_EQ(watch(screen), PutBack::Done);
    EXPECT_EQ(screen.size, kPlayers);
}

TEST_F(RunSizeWatchdog, StandsDownAfterTheGamesOwnRestore)
{
    // The game put the size back itself, then the player chose 800x600 by hand.
    FakeScreen screen(k800);
    // The screen shows a size named in the watch, so only the release keeps the watchdog from
    // changing it.
    order("watch 1280 1024 800 600\nrelease\n");
    gameGoes();
    EXPECT_EQ(watch(screen), PutBack::NothingInForce);
    EXPECT_EQ(screen.size, k800);
    EXPECT_TRUE(screen.requests.empty());
}

TEST_F(RunSizeWatchdog, LeavesASizeThePlayerChoseMeanwhile)
{
    FakeScreen screen(k800);
    order("watch 1280 1024 800 600\n");
    screen.size = k1024; // the player's desktop settings, while the game ran
    gameGoes();
    EXPECT_EQ(watch(screen), PutBack::LeftToPlayer);
    EXPECT_EQ(screen.size, k1024);
    EXPECT_TRUE(screen.requests.empty());
}

TEST_F(RunSizeWatchdog, WaitsForTheGameWhileItRuns)
{
    FakeScreen screen(k800);
    // Starts as a result the test does not expect, so a thread that never assigned it would show.
    PutBack result = PutBack::Failed;
    std::thread watchdog([&] { result = watch(screen); });
    order("watch 1280 1024 800 600\n");
    // Gives the watchdog time to read the order and, if it acted too early, to leave a request
    // behind.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Nothing happens while the game is there.
    EXPECT_TRUE(screen.requests.empty());
    order("release\n");
    // A watch after a release counts again, so the size must go back at the end.
    order("watch 1280 1024 800 600\n");
    gameGoes();
    // result and screen may be judged only after the thread has finished with them.
    watchdog.join();
    EXPECT_EQ(result, PutBack::Done);
    EXPECT_EQ(screen.size, kPlayers);
}

// The game's end stays open throughout, so only the loss of the server can end this watch. An
// order is in force and the screen shows 800x600, yet no request may be made.
TEST_F(RunSizeWatchdog, EndsWithoutATouchWhenTheServerGoes)
{
    // A pipe stands in for the server connection: the watchdog gets the read end, and closing the
    // write end raises the hang-up. The callback then answers that the server is no longer alive.
    int server[2];
    ASSERT_EQ(::pipe(server), 0);
    FakeScreen screen(k800);
    order("watch 1280 1024 800 600\n");
    ::close(server[1]); // the server's end: hang-up
    EXPECT_EQ(watch(screen, server[0], [](void*) { return false; }), PutBack::NothingInForce);
    EXPECT_TRUE(screen.requests.empty());
    ::close(server[0]);
}

// The game's end of the link, with stand-in watchdog programs written by the test.
class WatchdogLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() / ("kordevan-watchdog-link-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string script(const std::string& name, const std::string& body) const
    {
        const auto path = dir_ / name;
        // The temporary stream closes at the end of this statement. The system refuses to execute
        // a file that is still open for writing.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path.string();
    }
    // The watchdog writes in its own process, so the file is polled until it ends with last. After
    // 10 s the text found so far is returned, and the caller's comparison shows what was missing.
    static std::string readWhenComplete(const std::filesystem::path& file, const std::string& last)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string text;
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(file);
            std::stringstream s;
            s << in.rdbuf();
            text = s.str();
            // The size is compared first, because the subtraction would wrap around for a shorter
            // text.
            if (text.size() >= last.size() && text.compare(text.size() - last.size(), last.size(), last) == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return text;
    }

    std::filesystem::path dir_;
};

TEST_F(WatchdogLinkTest, WatchdogGetsEveryOrderOnItsInputAndASessionOfItsOwn)
{
    // The stand-in writes its session id, then copies its orders, to the
    // file named where the real watchdog gets the display's name.
    const auto out = dir_ / "orders";
    // Field 6 of the stat file is the session id. The script's name comes earlier in that line and
    // must contain no space, or the fields would shift. exec lets cat take the shell's place,
    // reading orders until the input closes.
    const std::string watchdog = script("watchdog", "cut -d' ' -f6 /proc/$$/stat > \"$1.sid\"; exec cat > \"$1\"");
    {
        // The inner scope destroys the link before the file is read; that closes the input and
        // lets cat finish.
        WatchdogLink link;
        ASSERT_TRUE(link.start(watchdog, out.string()));
        EXPECT_TRUE(link.running());
        link.send(watching(kPlayers, {k1024, k800}));
        link.send(watching(kPlayers, {k800}));
        // An empty watch goes out as "release", the line that marks the file as complete below.
        link.send({});
    } // the game's end closes
    EXPECT_EQ(readWhenComplete(out, "release\n"),
              "watch 1280 1024 1024 768 800 600\nwatch 1280 1024 800 600\nrelease\n");
    const std::string sid = readWhenComplete(out.string() + ".sid", "\n");
    // A session of its own means the watchdog's id differs from that of this test process.
    EXPECT_NE(sid, std::to_string(::getsid(0)) + "\n") << "the watchdog shares the game's session";
}

TEST_F(WatchdogLinkTest, AWatchdogThatHasGoneIsForgottenWithoutHarmToTheGame)
{
    // Without MSG_NOSIGNAL the first order to a gone watchdog would end this
    // test with SIGPIPE.
    WatchdogLink link;
    ASSERT_TRUE(link.start(script("gone", "exit 0"), "unused"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The script needs a moment to exit and early orders may still get through, so the link is
    // tried repeatedly until it reports the loss, for 10 s at most.
    while (link.running() && std::chrono::steady_clock::now() < deadline) {
        link.send(watching(kPlayers, {k800}));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(link.running());
}

TEST_F(WatchdogLinkTest, MissingWatchdogLeavesTheGameUnguardedAndIsNotRetried)
{
    WatchdogLink link;
    // A program that cannot be executed must be reported by start itself, not discovered at a
    // later send.
    EXPECT_FALSE(link.start((dir_ / "no-such-watchdog").string(), ":0"));
    EXPECT_FALSE(link.running());
    link.send(watching(kPlayers, {k800})); // harmless
    // A second start with the same path has to fail in the same quiet way.
    EXPECT_FALSE(link.start((dir_ / "no-such-watchdog").string(), ":0"));
}

} // namespace

// The back-ends that need no real X server: the display back-end for
// platforms that cannot switch, the desktop shell, and the signal path.

#include "toolkit/display_settings.h"
#include "toolkit/display_unsupported.h"
#include "toolkit/shell_desktop.h"
#include "toolkit/signal_exit.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <vector>

namespace {

// Builds the one application object on first use and returns the same one afterwards, so each test
// that needs Qt can call this first in any order. QGuiApplication keeps referring to argc and argv
// for its whole life, which is why they are static too.
QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "platform_offscreen_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication instance(argc, argv);
    return instance;
}

TEST(UnsupportedDisplay, RefusesEveryChangeAndReportsQtsScreen)
{
    app();
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    // Offscreen, the game's display back-end is the one that refuses.
    auto display = kordevan::makeDisplaySettings();

    const QSize qtSize = QGuiApplication::primaryScreen()->size();
    const kordevan::ScreenSize before{qtSize.width(), qtSize.height()};
    EXPECT_EQ(display->currentSize(), before);
    EXPECT_EQ(display->change(800, 600), kordevan::DISP_CHANGE_FAILED);
    EXPECT_EQ(display->restore(1024, 768), kordevan::DISP_CHANGE_FAILED);
    // Even the size the screen already has is refused, so a caller cannot count on a restore to
    // the present size succeeding.
    EXPECT_EQ(display->restore(before.width, before.height), kordevan::DISP_CHANGE_FAILED);
    EXPECT_EQ(display->currentSize(), before);
}

// Stands in for the desktop by keeping each URL it is handed. QDesktopServices finds open() by its
// name, so it must stay a slot of a Q_OBJECT class, and the moc include at the end of the file is
// needed for it.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

class DesktopShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        // Web schemes are caught as well, so a target wrongly turned into a web link is recorded
        // and fails the comparison instead of opening a browser.
        for (const char* scheme : {"mailto", "file", "http", "https"})
            QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    }
    void TearDown() override
    {
        // The handlers are registered for the whole process and point at this fixture's recorder,
        // so they go before it does.
        for (const char* scheme : {"mailto", "file", "http", "https"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    static QUrl document(const QString& relative) { return QUrl::fromLocalFile(QDir::currentPath() + "/" + relative); }

    UrlRecorder recorder;
    kordevan::DesktopShell shell;
};

TEST_F(DesktopShellTest, RequestsReachTheDesktopAsTheRightUrl)
{
    struct Case {
        std::string verb;
        std::string target;
        QUrl expected;
    };
    // An empty verb acts like "open", backslashes become slashes, and a relative path is taken
    // from the current directory. The scheme of a mail link is matched in any case. In the last
    // row the web address is treated as a relative path, where the double slash shrinks to one.
    const Case cases[] = {
        {"open", "instr/index.html", document("instr/index.html")},
        {"open", "instr\\index.html", document("instr/index.html")},
        {"", "instr/index.html", document("instr/index.html")},
        {"open", "/usr/share/doc/readme.html", QUrl::fromLocalFile("/usr/share/doc/readme.html")},
        {"", "mailto:dowodca@example.pl", QUrl("mailto:dowodca@example.pl")},
        {"", "MAILTO:dowodca@example.pl", QUrl("mailto:dowodca@example.pl")},
        {"", "instr/zażółć gęślą.html", document("instr/zażółć gęślą.html")},
        // Only mail links are taken as links; anything else is a document.
        {"open", "http://example.com/x.html", document("http:/example.com/x.html")},
    };
    for (const Case& c : cases) {
        recorder.urls.clear();
        shell.execute(c.verb, c.target);
        // Stops here unless exactly one URL arrived, since the next line reads the first entry.
        ASSERT_EQ(recorder.urls.size(), 1u) << c.target;
        EXPECT_EQ(recorder.urls[0], c.expected) << c.target << " -> " << recorder.urls[0].toString().toStdString();
    }
}

TEST_F(DesktopShellTest, ShellMetacharactersStayPartOfThePath)
{
    const std::string target = "instr/a b;touch x`id`$(id)|cat&>y'\".html";
    shell.execute("open", target);
    ASSERT_EQ(recorder.urls.size(), 1u);
    EXPECT_EQ(recorder.urls[0].scheme(), "file");
    // toLocalFile() undoes the URL's percent-encoding, so equality means that no character was
    // dropped, split off or interpreted on the way.
    EXPECT_EQ(recorder.urls[0].toLocalFile(), QDir::currentPath() + "/" + QString::fromStdString(target));
}

TEST_F(DesktopShellTest, OtherVerbsAndEmptyTargetsOpenNothing)
{
    shell.execute("print", "instr/index.html");
    shell.execute("open", "");
    EXPECT_TRUE(recorder.urls.empty());
}

// The GUI-thread half of the signal path: a signal raised while modal loops
// run reaches the callback once, and exit() there ends every loop.
TEST(SignalExit, FirstSignalReachesTheCallbackOnceAndExitEndsNestedLoops)
{
    app();
    std::vector<int> received;
    // The exit code carries the signal number: SIGTERM is 15, so the main loop returns 143.
    kordevan::installSignalExit([&received](int signal) {
        received.push_back(signal);
        QCoreApplication::exit(128 + signal);
    });

    bool innerReturned = false;
    // Runs once exec() below has started, so the modal loop is truly nested in the main one.
    QTimer::singleShot(0, [&innerReturned] {
        // A modal screen over the main loop; both signals land in the pipe
        // before either loop reads it.
        std::raise(SIGTERM);
        // This second signal must not reach the callback: received holds SIGTERM alone at the end,
        // and the exit code is still the first signal's.
        std::raise(SIGHUP);
        QEventLoop modal;
        modal.exec();
        innerReturned = true;
    });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    // If no signal gets through, this ends the loops after 10 seconds with -1, so the test fails
    // on the code instead of hanging.
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    failsafe.start(10000);

    const int code = QCoreApplication::exec();
    // The callback refers to the local vector received, so it is removed before the test returns.
    kordevan::uninstallSignalExit();

    EXPECT_EQ(code, 128 + SIGTERM);
    EXPECT_TRUE(innerReturned);
    EXPECT_EQ(received, std::vector<int>{SIGTERM});
}

} // namespace

#include "platform_offscreen_test.moc"

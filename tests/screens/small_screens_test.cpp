// The options dialog, the victory screen and the about screen, driven the
// way a player drives them: pointer movements and clicks on their elements.

#include "screens/battle_screen.h"
#include "fake_ports.h"
#include "screens/about_screen.h"
#include "screens/options_dialog.h"
#include "screens/victory_screen.h"
#include "base/entry_point.h"
#include "toolkit/text_label.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace kordevan;
using kordevan::testing::FakeWorld;

namespace {

using Calls = std::vector<std::string>;

// The tunes of the game are opened by full path, this folder plus the relative name given in the
// case tables.
const std::string kApp = "/games/kordevan/";
// Background of a track label that is not the chosen one; the chosen one turns navy.
const std::string kGreen = "#008040";
const std::string kNavy = "#000080";

// A whole Game on fake ports. The game is built from the world's ports, so the world must be
// declared first: it is then built before the game and destroyed after it.
struct ScreensFixture : ::testing::Test {
    FakeWorld world;
    Game game{world.ports()};

    ScreensFixture()
    {
        setErrorBox(&world);
        // Drops whatever the players were told while the game was being built, so that a test can
        // compare the complete list of calls with what it caused itself.
        world.battleMusic.calls.clear();
        world.aboutMusic.calls.clear();
    }
    // The error box is global and would otherwise keep pointing at this test's world after its
    // end.
    ~ScreensFixture() override { setErrorBox(nullptr); }

    OptionsDialog& options() { return game.options(); }
    // Finds a child by its object name. If the name is missing or belongs to a widget of another
    // type, the result is null and the failed expectation prints the name.
    template <typename T = ScreenLabel>
    T* element(Screen& screen, const char* name)
    {
        T* found = screen.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    ScreenLabel* track(const char* name) { return element(options(), name); }
    std::string background(const char* name) { return track(name)->backgroundName().toStdString(); }
    int points(const char* name) { return track(name)->fontPointSize(); }
    // The log also holds file dialogs and shell calls. Searching backwards from position 0 can
    // match only at the start of a line, so this keeps the lines that begin with "error ".
    std::vector<std::string> errors() const
    {
        std::vector<std::string> found;
        for (const std::string& line : world.log)
            if (line.rfind("error ", 0) == 0)
                found.push_back(line);
        return found;
    }

    // The pointer moves onto a point of a widget of a shown screen.
    void pointAt(QWidget* widget, std::optional<QPoint> at = std::nullopt)
    {
        QWidget* window = widget->window();
        if (!pointerPlaced_) {
            // Qt drops a movement to where the pointer last was, also in an
            // earlier test: start from the window's corner, where nothing listens.
            QTest::mouseMove(window->windowHandle(), QPoint(0, 0));
            pointerPlaced_ = true;
        }
        // The movement goes to the native window and Qt finds the widget under it, so the point is
        // mapped from the widget to the window. Without a given point the widget's middle is used.
        QTest::mouseMove(window->windowHandle(), widget->mapTo(window, at.value_or(widget->rect().center())));
    }
    void pointAt(const char* name, std::optional<QPoint> at = std::nullopt)
    {
        pointAt(element<QWidget>(options(), name), at);
    }
    // The frame's own background: its middle, where no label stands.
    void pointAtFrame() { pointAt("GroupBox1"); }
    // Starts false in each test, because the test framework builds a new fixture for each one.
    bool pointerPlaced_ = false;
    void click(Screen& screen, const char* name) { QTest::mouseClick(element<QWidget>(screen, name), Qt::LeftButton); }
    void click(const char* name) { click(options(), name); }
};

// --- Options: previews ---------------------------------------------------

TEST_F(ScreensFixture, PointingAtATrackPreviewsItEnlargedAndTheFrameEndsThePreview)
{
    // The label pointed at and the label that grows are separate columns because they differ for
    // Label7, which enlarges Label4.
    struct Case {
        const char* pointed;
        const char* grown;
        const char* tune;
    };
    const Case cases[] = {
        {"Label1", "Label1", "system/dumka.mid"},    {"Label2", "Label2", "system/Titanic.mid"},
        {"Label3", "Label3", "system/velmar.mid"},   {"Label4", "Label4", "system/Dilast1b.mid"},
        {"Label7", "Label4", "system/Dilast1b.mid"}, // the empty slot stands for Dilast
    };
    options().show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointed);
        world.battleMusic.calls.clear();
        pointAt(c.pointed);
        EXPECT_EQ(world.battleMusic.calls, (Calls{"open " + kApp + c.tune, "play"}));
        EXPECT_EQ(points(c.grown), 12);
        // Checked in each case, so it also shows that Label7 keeps its size when it is itself the
        // label pointed at.
        EXPECT_EQ(points("Label7"), 10);
        EXPECT_TRUE(options().previewPlaying());

        // The preview must end before the next case: while one is playing, pointing at another
        // track starts nothing.
        pointAtFrame();
        EXPECT_EQ(world.battleMusic.calls.back(), "stop");
        for (const char* name : {"Label1", "Label2", "Label3", "Label4"})
            EXPECT_EQ(points(name), 10) << name;
        EXPECT_FALSE(options().previewPlaying());
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(ScreensFixture, AJumpFromOneTrackStraightToAnotherStartsNothingNew)
{
    // Only leaving for the frame ends a preview. Until then Label2's tune goes on, so three
    // movements give one open and one play, and Label3 does not grow.
    options().show();
    pointAt("Label2");
    pointAt("Label3");
    pointAt("Label2");
    EXPECT_EQ(world.battleMusic.calls, (Calls{"open " + kApp + "system/Titanic.mid", "play"}));
    EXPECT_EQ(points("Label3"), 10);
}

// --- Options: choosing a track -------------------------------------------

TEST_F(ScreensFixture, AClickChoosesTheTrackAndEndsPreviewsForTheRestOfTheRun)
{
    // The label that turns navy is listed apart from the one clicked, since a click on Label7
    // lights Label4.
    struct Case {
        const char* clicked;
        const char* navy;
        const char* tune;
    };
    const Case cases[] = {
        {"Label1", "Label1", "system/dumka.mid"},
        {"Label3", "Label3", "system/velmar.mid"},
        {"Label7", "Label4", "system/Dilast1b.mid"},
        {"Label2", "Label2", "system/Titanic.mid"},
    };
    options().show();
    // The cases share one dialog on purpose: from the second on, each click must also turn the
    // label chosen before it back to green.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        world.battleMusic.calls.clear();
        click(c.clicked);
        EXPECT_EQ(world.battleMusic.calls, (Calls{"open " + kApp + c.tune, "play"}));
        EXPECT_EQ(world.battleMusic.fileName(), kApp + c.tune);
        // The comparison goes through std::string so that it compares the text; two plain char
        // pointers would compare addresses.
        for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label7"})
            EXPECT_EQ(background(name), name == std::string(c.navy) ? kNavy : kGreen) << name;
        EXPECT_TRUE(options().trackChosen());

        // Once chosen, pointing previews nothing and the frame stops nothing.
        world.battleMusic.calls.clear();
        pointAt("Label4");
        pointAtFrame();
        pointAt("Label1");
        EXPECT_TRUE(world.battleMusic.calls.empty());
        EXPECT_EQ(points("Label4"), 10);
    }
}

// --- Options: browsing ---------------------------------------------------

TEST_F(ScreensFixture, BrowsingPlaysTheChosenFileAndWritesItsNameIntoLabel7)
{
    options().show();
    // The tags and the ampersand would change the caption if the label took it for rich text.
    const std::string file = "/home/gracz/muzyka/<b>bitwa</b> & marsz.mid";
    // The fake dialog answers with this as soon as the button is clicked, so it must be set before
    // the click.
    world.fileAnswer = file;
    click("BitBtn1");

    EXPECT_EQ(world.log.back(), "file-dialog Plik midi|*.mid");
    // The path is opened just as the dialog returned it, without the game's folder in front.
    EXPECT_EQ(world.battleMusic.calls, (Calls{"open " + file, "play"}));
    EXPECT_TRUE(options().trackChosen());
    EXPECT_EQ(background("Label7"), kNavy);
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"})
        EXPECT_EQ(background(name), kGreen) << name;
    // The file's name is shown as it is, never read as markup.
    EXPECT_EQ(track("Label7")->caption(), file);
    EXPECT_EQ(track("Label7")->textFormat(), Qt::PlainText);

    // Label7 still plays Dilast and lights Label4.
    world.battleMusic.calls.clear();
    click("Label7");
    EXPECT_EQ(world.battleMusic.calls, (Calls{"open " + kApp + "system/Dilast1b.mid", "play"}));
    EXPECT_EQ(background("Label4"), kNavy);
    EXPECT_EQ(background("Label7"), kGreen);
    EXPECT_EQ(track("Label7")->caption(), file);
}

TEST_F(ScreensFixture, ACancelledBrowseChangesNothing)
{
    options().show();
    // An empty optional stands for a dialog closed without a choice.
    world.fileAnswer = std::nullopt;
    click("BitBtn1");
    // The dialog is still the last entry, so no error was reported after it.
    EXPECT_EQ(world.log.back(), "file-dialog Plik midi|*.mid");
    EXPECT_TRUE(world.battleMusic.calls.empty());
    EXPECT_FALSE(options().trackChosen());
    EXPECT_EQ(track("Label7")->caption(), "");
    EXPECT_EQ(background("Label7"), kGreen);

    // Previews go on as before.
    pointAt("Label1");
    EXPECT_TRUE(options().previewPlaying());
}

// --- Options: closing ----------------------------------------------------

TEST(OptionsClose, EveryWayOfClosingTakesOverTheSelectedTurnLength)
{
    // Holds the settings before the dialog opens and after it closes, so that a case can show a
    // value being kept as well as replaced.
    struct Case {
        const char* radio; // nullptr: none selected
        bool viaOk;        // the OK button, or the title bar's close box
        TurnMode modeBefore;
        std::int32_t lengthBefore;
        TurnMode turnMode;
        std::int32_t turnLength;
    };
    // Without a selected button both settings stay as they were. Unlimited changes only the mode:
    // the length of 30 set before is still 30 afterwards. The other three write both, with lengths
    // 30, 60 and 80.
    const Case cases[] = {
        {nullptr, true, TurnMode::NotChosen, 0, TurnMode::NotChosen, 0},
        {nullptr, false, TurnMode::Long, 60, TurnMode::Long, 60},
        {"RadioButton1", true, TurnMode::NotChosen, 0, TurnMode::Short, 30},
        {"RadioButton2", false, TurnMode::NotChosen, 0, TurnMode::Long, 60},
        {"RadioButton3", true, TurnMode::NotChosen, 0, TurnMode::VeryLong, 80},
        {"RadioButton4", false, TurnMode::Short, 30, TurnMode::Unlimited, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.radio ? c.radio : "none") + (c.viaOk ? " OK" : " close box"));
        // A new game for each case, since a radio button selected in one dialog would still be
        // selected in the next case.
        FakeWorld world;
        Game game{world.ports()};
        game.settings().turnMode = c.modeBefore;
        game.settings().turnLength = c.lengthBefore;
        OptionsDialog& dialog = game.options();
        dialog.show();
        if (c.radio)
            QTest::mouseClick(dialog.findChild<QRadioButton*>(c.radio), Qt::LeftButton);
        // Nothing is taken over while the dialog is open.
        EXPECT_EQ(game.settings().turnMode, c.modeBefore);
        if (c.viaOk)
            QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(game.settings().turnMode, c.turnMode);
        EXPECT_EQ(game.settings().turnLength, c.turnLength);
    }
}

// --- Options: tunes that cannot be opened --------------------------------

TEST_F(ScreensFixture, AFailedPreviewLeavesTheLabelGrownAndTriesAgainAtEachMovement)
{
    // The fake player records the open and then fails it, so a failed tune shows up as "open"
    // without "play".
    world.battleMusic.unplayable.insert(kApp + "system/Titanic.mid");
    options().show();
    pointAt("Label2");
    // A different point of the same label, because Qt would drop a movement to where the pointer
    // already is. As no preview is playing after the failure, this second movement tries to open
    // the tune again and gives the second error.
    pointAt("Label2", QPoint(2, 2));
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_EQ(world.battleMusic.calls,
              (Calls{"open " + kApp + "system/Titanic.mid", "open " + kApp + "system/Titanic.mid"}));
    EXPECT_EQ(points("Label2"), 12);
    EXPECT_FALSE(options().previewPlaying());

    // With no tune open, the frame's stop fails too, after the fonts are back.
    pointAtFrame();
    EXPECT_EQ(errors().size(), 3u);
    EXPECT_EQ(world.battleMusic.calls.back(), "stop");
    EXPECT_EQ(points("Label2"), 10);

    // A tune that opens ends the errors.
    pointAt("Label1");
    pointAtFrame();
    // This time a tune is open, so the frame's stop succeeds and the count stays at three: two
    // failed opens and one failed stop.
    EXPECT_EQ(errors().size(), 3u);
}

TEST_F(ScreensFixture, AFailedChoiceKeepsWhatItHadChangedBeforeOpening)
{
    struct Case {
        const char* clicked;
        const char* tune;
        bool highlightedAndChosen; // Label1 opens first; the others light up first
    };
    const Case cases[] = {
        {"Label1", "system/dumka.mid", false},
        {"Label3", "system/velmar.mid", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        // Each case needs a game in which no track has been chosen yet, so it gets its own world
        // and game beside the fixture's.
        FakeWorld freshWorld;
        Game freshGame{freshWorld.ports()};
        // Errors must reach the log of the world this case reads, not the fixture's.
        setErrorBox(&freshWorld);
        freshWorld.battleMusic.unplayable.insert(kApp + c.tune);
        OptionsDialog& dialog = freshGame.options();
        dialog.show();
        auto* label = dialog.findChild<ScreenLabel*>(c.clicked);
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(freshWorld.log.back(), "error cannot open " + kApp + c.tune);
        // For Label1 the open fails before anything has changed, so it stays green and unchosen.
        // Label3 is marked first and keeps its navy background and the choice despite the error.
        EXPECT_EQ(label->backgroundName().toStdString(), c.highlightedAndChosen ? kNavy : kGreen);
        EXPECT_EQ(dialog.trackChosen(), c.highlightedAndChosen);
        EXPECT_EQ(freshWorld.battleMusic.calls.back(), "open " + kApp + c.tune); // no play after the failure
        // freshWorld ends with this pass of the loop, so the error box must let go of it here.
        setErrorBox(nullptr);
    }
}

TEST_F(ScreensFixture, AFailedBrowseLeavesTheListAsItWas)
{
    options().show();
    // Gives the list a chosen track first, so that the failed browse has a highlight it could
    // wrongly move.
    click("Label2");
    world.fileAnswer = "/tmp/zepsuty.mid";
    world.battleMusic.unplayable.insert("/tmp/zepsuty.mid");
    click("BitBtn1");
    EXPECT_EQ(world.log.back(), "error cannot open /tmp/zepsuty.mid");
    EXPECT_EQ(track("Label7")->caption(), "");
    EXPECT_EQ(background("Label2"), kNavy);
    EXPECT_EQ(background("Label7"), kGreen);
}

// --- Options: legibility ----------------------------------------------------

// Contrast of two colours as the accessibility guidelines count it.
double contrast(QColor a, QColor b)
{
    // Turns each channel from its stored value into linear light, then weighs the three by how
    // bright they look. The weights add up to 1, so white gives 1 and black gives 0.
    auto luminance = [](QColor c) {
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour is always on top, so the order of the arguments does not matter. Equal
    // colours give 1; black and white give 1.05 / 0.05 = 21, the highest possible. The added 0.05
    // also keeps a black background from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every caption drawn straight on the dialog keeps its colour, so what lies
// under it must set it off: at least 4.5:1 against every pixel under its text.
TEST_F(ScreensFixture, EveryOptionsCaptionStandsOutFromWhatLiesUnderIt)
{
    OptionsDialog& dialog = options();
    dialog.show();
    // Collected while the widgets are still visible; the colour and the place of the text are then
    // compared with a picture taken without them.
    struct Caption {
        QWidget* widget;
        QColor colour;
        QRect text; // in the dialog
    };
    std::vector<Caption> captions;
    for (const char* name : {"Label6", "Label8", "Label9", "Label10", "Label11"}) {
        ScreenLabel* label = element(dialog, name);
        captions.push_back({label, QColor(label->colorName()), label->geometry()});
    }
    for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"}) {
        auto* radio = element<QRadioButton>(dialog, name);
        // Only the area beside the round indicator holds text, so the style is asked for it. It
        // answers in the button's own coordinates, hence the shift by the button's position.
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect text = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        captions.push_back({radio, radio->palette().color(QPalette::WindowText), text.translated(radio->pos())});
    }
    auto* frame = element<QGroupBox>(dialog, "GroupBox1");
    QStyleOptionGroupBox option;
    // initFrom fills in only the general state of the widget. The title and the parts to lay out
    // must be added by hand, or the style could not work out where the title stands.
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    captions.push_back({frame, frame->palette().color(QPalette::WindowText), title.translated(frame->pos())});

    // What lies under them: the dialog drawn without them.
    for (const Caption& caption : captions)
        caption.widget->hide();
    // All captions are hidden before this one picture is taken, so no caption's own pixels count
    // as its background.
    const QImage under = dialog.grab().toImage();
    for (const Caption& caption : captions)
        caption.widget->show();

    for (const Caption& caption : captions) {
        // An empty rectangle would skip both loops below and pass with the starting value.
        ASSERT_FALSE(caption.text.isEmpty()) << caption.widget->objectName().toStdString();
        // Above the highest possible contrast of 21, so the first pixel always replaces it.
        double worst = 100;
        // The bottom and right of a QRect are its last row and column, so both loops include them.
        for (int y = caption.text.top(); y <= caption.text.bottom(); ++y)
            for (int x = caption.text.left(); x <= caption.text.right(); ++x)
                worst = std::min(worst, contrast(caption.colour, under.pixelColor(x, y)));
        EXPECT_GE(worst, 4.5) << caption.widget->objectName().toStdString();
    }
}

// --- Battle ----------------------------------------------------------------

TEST_F(ScreensFixture, TheBattleScreenShowsWhatEachTickOfTheTurnClockChanged)
{
    BattleScreen& screen = game.battle();
    // The timer is switched on directly, so the clock can be tested without starting a battle.
    screen.battle().turnClockTimer().setEnabled(true);
    world.clock.advance(1000);
    EXPECT_EQ(element(screen, "Label12")->caption(), "1");
    EXPECT_EQ(element(screen, "Label11")->caption(), "0");
    // Two more seconds on top of the first: both ticks must have been counted and shown, which
    // takes Label12 from 1 to 3.
    world.clock.advance(2000);
    EXPECT_EQ(element(screen, "Label12")->caption(), "3");
}

// --- Victory ---------------------------------------------------------------

struct VictoryFixture : ScreensFixture {
    VictoryScreen& victory() { return game.victory(); }
    Battle& battle() { return game.battle().battle(); }
    QLineEdit* edit(const char* name) { return element<QLineEdit>(options(), name); }
    std::string caption(const char* name) { return element(victory(), name)->caption(); }

    // The clock runs and the battle music names the players' tune.
    void win(bool unionWon)
    {
        battle().turnClockTimer().setEnabled(true);
        battle().state().unionWon = unionWon;
        // Sets the name alone, without opening the file, so the call list stays empty until the
        // victory screen uses the player.
        world.battleMusic.setFileName(kApp + "system/Titanic.mid");
        victory().show();
        // activate() reads the winner and the names, so both must be set before it. The guard
        // turns a tune that fails to open into a log entry instead of ending the test.
        runGuarded([this] { victory().activate(); });
    }
};

TEST_F(VictoryFixture, AnOrderVictoryNamesItsCommanderAndLeavesTheMusicAlone)
{
    win(false);
    EXPECT_FALSE(battle().turnClockTimer().enabled());
    EXPECT_EQ(caption("Label5"), "Zakonu");
    EXPECT_EQ(caption("Label1"), "Hartwiga von Selben");
    EXPECT_EQ(caption("Label2"), "Wojska ");
    EXPECT_EQ(caption("Label3"), "pod dowodzeniem: ");
    EXPECT_EQ(caption("Label4"), "zwyciezyly straszliwego wroga");
    victory().close();
    // Checked after closing, so it covers both halves: neither showing an Order victory nor
    // leaving it touches the player.
    EXPECT_TRUE(world.battleMusic.calls.empty());
    EXPECT_EQ(world.battleMusic.fileName(), kApp + "system/Titanic.mid");
    EXPECT_EQ(game.settings().savedMusicFile, "");
}

TEST_F(VictoryFixture, AUnionVictoryPlaysThePolonaiseAndClosingPutsBackOnlyTheName)
{
    win(true);
    EXPECT_FALSE(battle().turnClockTimer().enabled());
    EXPECT_EQ(caption("Label5"), "Unii");
    EXPECT_EQ(caption("Label1"), "Sulimira II Bratka");
    // The players' tune is noted before the polonaise takes its place; closing restores the name
    // from here.
    EXPECT_EQ(game.settings().savedMusicFile, kApp + "system/Titanic.mid");
    EXPECT_EQ(world.battleMusic.calls, (Calls{"open " + kApp + "system/polonez.mid", "play"}));

    victory().close();
    EXPECT_EQ(world.battleMusic.fileName(), kApp + "system/Titanic.mid");
    // Still just the open and the play: closing neither stops the polonaise nor opens the restored
    // file.
    EXPECT_EQ(world.battleMusic.calls.size(), 2u); // the polonaise plays on
}

TEST_F(VictoryFixture, TheNamesAreReadWhenTheScreenIsActivated)
{
    // Pairs the edit field of the winning side with the text typed into it and the caption
    // expected on the victory screen.
    struct Case {
        bool unionWon;
        const char* edit;
        const char* typed;
        const char* shown;
    };
    // The dedication name is replaced by other words only for a Union victory. The other rows come
    // out exactly as typed, with capitals, a trailing space and tags intact, and the Order's field
    // shows even the dedication name unchanged.
    const Case cases[] = {
        {true, "Edit1", VictoryScreen::kDedicationName, "mojej sympatii"},
        {true, "Edit1", "agaty Wrzos", "agaty Wrzos"},
        {true, "Edit1", "Agaty Wrzos ", "Agaty Wrzos "},
        {true, "Edit1", "<i>Jagiełły</i>", "<i>Jagiełły</i>"},
        {false, "Edit2", "Ulricha von Jungingen", "Ulricha von Jungingen"},
        {false, "Edit2", VictoryScreen::kDedicationName, VictoryScreen::kDedicationName},
    };
    // The same game goes through all the cases, so a name kept from an earlier activation would
    // show up here as a wrong caption.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        options().show();
        edit(c.edit)->setText(QString::fromUtf8(c.typed));
        options().close();
        win(c.unionWon);
        EXPECT_EQ(caption("Label1"), c.shown);
        EXPECT_EQ(element(victory(), "Label1")->textFormat(), Qt::PlainText);
        victory().close();
    }
}

TEST_F(VictoryFixture, AVictoryTuneThatCannotBeOpenedStillLetsClosingPutTheNameBack)
{
    world.battleMusic.unplayable.insert(kApp + "system/polonez.mid");
    win(true);
    EXPECT_EQ(world.log.back(), "error cannot open " + kApp + "system/polonez.mid");
    // The captions are in place although the tune failed.
    EXPECT_EQ(caption("Label5"), "Unii");
    // The player's name has already changed when opening fails, so there is something for closing
    // to put back.
    EXPECT_EQ(world.battleMusic.fileName(), kApp + "system/polonez.mid");
    victory().close();
    EXPECT_EQ(world.battleMusic.fileName(), kApp + "system/Titanic.mid");
}

TEST_F(VictoryFixture, ASecondUnionVictorySavesTheNameAfresh)
{
    win(true);
    victory().close();
    // A value that neither victory would save. If the second one relied on what the first had
    // stored, it would still be here.
    game.settings().savedMusicFile = "stale";
    win(true);
    EXPECT_EQ(game.settings().savedMusicFile, kApp + "system/Titanic.mid");
}

// --- About -----------------------------------------------------------------

TEST_F(ScreensFixture, TheAboutTunePlaysWhileShownAndOkStopsItAndCloses)
{
    AboutScreen& about = game.about();
    about.show();
    runGuarded([&about] { about.activate(); });
    // Just a play and no open: the about player already has its file when the screen is activated.
    EXPECT_EQ(world.aboutMusic.calls, (Calls{"play"}));
    click(about, "BitBtn1");
    EXPECT_EQ(world.aboutMusic.calls, (Calls{"play", "stop"}));
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(world.battleMusic.calls.empty());
}

TEST_F(ScreensFixture, OkClosesTheAboutScreenEvenWhenItsPlayerFails)
{
    AboutScreen& about = game.about();
    // With no file open the player's stop fails, which is the first thing OK asks of it.
    world.aboutMusic.isOpen = false;
    about.show();
    click(about, "BitBtn1");
    EXPECT_EQ(world.log.back(), "error no file open");
    // The error is reported and the screen closes all the same, so a broken player cannot keep the
    // player of the game here.
    EXPECT_FALSE(about.isVisible());
}

// The author's name is written with a plain "z" and Label7 draws the dot of
// its "ż": the dot must land where the letter's own dot would be, or the
// name reads wrong.
TEST_F(ScreensFixture, TheDotLabelGivesTheZOfTheAuthorsNameItsDot)
{
    AboutScreen& about = game.about();
    about.show();
    ScreenLabel* name = element(about, "Label4");
    ScreenLabel* dot = element(about, "Label7");
    const QString written = QString::fromStdString(name->caption());
    // The replacement below changes every "z", so there must be exactly one for it to change only
    // the right letter.
    ASSERT_EQ(written.count(u'z'), 1);
    const QString read = QString(written).replace(u'z', QChar(0x017C)); // ż
    EXPECT_EQ(read, QStringLiteral("Pawe\u0142 Ro\u017Cek"));

    // The same name with a real "ż", drawn where Label4 stands.
    ScreenLabel spelled(QStringLiteral("spelled"), &about);
    spelled.setLabelFont(name->labelFont());
    // White on black makes the brightness of a pixel tell whether it belongs to a letter.
    spelled.setTextColor(Qt::white);
    spelled.setBackground(Qt::black);
    spelled.setCaption(read.toStdString());
    spelled.setPosition(name->left(), name->top());
    spelled.show();
    // With equal sizes and positions, a pixel at the same x and y in both pictures lies at the
    // same place on the screen, which the comparison below relies on.
    ASSERT_EQ(spelled.size(), name->size());

    // Letters in screen coordinates: the pixels a label inks.
    auto ink = [](QWidget* label) {
        QImage image(label->size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage plain = ink(name), real = ink(&spelled), drawn = ink(dot);
    // Counts only pixels brighter than middle grey, so the faint edges of smoothed letters are
    // ignored.
    auto lit = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) > 128; };
    // Both start empty and grow with each pixel joined to them, so they end as the boxes around
    // the two dots in the about screen's coordinates.
    QRect realDot, drawnDot;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (lit(real, x, y) && !lit(plain, x, y))
                realDot |= QRect(name->pos() + QPoint(x, y), QSize(1, 1));
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (lit(drawn, x, y))
                drawnDot |= QRect(dot->pos() + QPoint(x, y), QSize(1, 1));
    // Without this check, a font that draws no dot would leave an empty box whose middle means
    // nothing.
    ASSERT_FALSE(realDot.isEmpty());
    ASSERT_FALSE(drawnDot.isEmpty());
    EXPECT_LE(std::abs(drawnDot.center().x() - realDot.center().x()), 2)
        << "dot at " << drawnDot.center().x() << ", the ż's at " << realDot.center().x();
    // The positions put it a little higher than the letter's own dot, but
    // clear of the "z" below it.
    EXPECT_LE(std::abs(drawnDot.center().y() - realDot.center().y()), 5)
        << "dot at " << drawnDot.center().y() << ", the ż's at " << realDot.center().y();
    // Starts just under the label and moves up to the highest lit row of the name, looking only at
    // the columns the dot covers, so taller letters elsewhere do not count.
    int zTop = name->y() + plain.height();
    for (int y = 0; y < plain.height(); ++y)
        for (int x = drawnDot.left(); x <= drawnDot.right(); ++x)
            if (lit(plain, x - name->x(), y))
                zTop = std::min(zTop, y + name->y());
    // The last row of the dot plus one must still lie above the letter, which leaves at least one
    // blank row: with the letter starting at 20, the dot may end at 18 but not at 19.
    EXPECT_LT(drawnDot.bottom() + 1, zTop) << "the dot touches the letter below it: z from " << zTop;
}

TEST_F(ScreensFixture, AnyButtonOnTheAddressWritesToTheAuthor)
{
    AboutScreen& about = game.about();
    about.show();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // Cleared for each button, so comparing the whole log proves that a press writes exactly
        // one entry.
        world.log.clear();
        // Only the press is sent before the check, so the mail program must start on the press and
        // not wait for the release.
        QTest::mousePress(element<QWidget>(about, "Label3"), button);
        EXPECT_EQ(world.log, (Calls{"shell  mailto:kordevan@example.org"}));
        // Lets the button go again so that the next one is not pressed while this one is still
        // held.
        QTest::mouseRelease(element<QWidget>(about, "Label3"), button);
    }
}

} // namespace

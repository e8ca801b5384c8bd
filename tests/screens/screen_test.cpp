#include "fake_ports.h"
#include "screens/screen.h"
#include "screens/screen_picture.h"
#include "screens/title_screen.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kordevan;
using kordevan::testing::FakeWorld;

TEST(Screens, EscapeClosesNoScreenButTheCloseBoxDoes)
{
    FakeWorld world;
    Game game{world.ports()};
    // A player's Escape on the battle screen must not drop the battle back to the title.
    for (ScreenId id : {ScreenId::Battle, ScreenId::DisplayMode, ScreenId::Loading, ScreenId::Exit}) {
        Screen& screen = game.screen(id);
        screen.show();
        QTest::keyClick(&screen, Qt::Key_Escape);
        EXPECT_TRUE(screen.isVisible()) << screenName(id).toStdString();
        screen.close();
        EXPECT_FALSE(screen.isVisible()) << screenName(id).toStdString();
    }
}

// Pictures decoded ahead are the pictures decoded at once, whether they are
// asked for while the decoder runs, asked for twice, or never asked for
// before it ends.
TEST(ScreenPictures, DecodedAheadTheyAreTheSameWhenEverAskedFor)
{
    const QImage title = screenPicture(kTitlePicture);
    const QImage start = screenPicture(kStartPicture);
    ASSERT_FALSE(title.isNull());
    ASSERT_FALSE(start.isNull());
    {
        const ScreenPicturesAhead ahead{kTitlePicture, kStartPicture};
        EXPECT_EQ(screenPicture(kTitlePicture), title);
        EXPECT_EQ(screenPicture(kTitlePicture), title);
    }
    EXPECT_EQ(screenPicture(kStartPicture), start);
    {
        const ScreenPicturesAhead again{kStartPicture};
    }
    EXPECT_EQ(screenPicture(kStartPicture), start);
}

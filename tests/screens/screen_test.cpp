#include "fake_ports.h"
#include "screens/screen.h"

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

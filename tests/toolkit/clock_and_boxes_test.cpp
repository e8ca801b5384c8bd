/*
 * Runs the clock and the message boxes on a live Qt event loop. The clock tests put timers on a
 * RealClock, let QTest::qWaitFor turn the loop until a handler has run, and read isRunning() to
 * see what the enabled flag and the interval do. The box test queues its inspection before it
 * opens a box, because the call returns only once that queued lambda has pressed Ok.
 */
#include "toolkit/qt_message_boxes.h"
#include "toolkit/real_clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace kordevan {
namespace {

TEST(RealClock, FiresEnabledTimersOnTheEventLoop)
{
    RealClock clock;
    Timer timer2(clock, "Timer2", 20, true);
    int ticks = 0;
    timer2.setHandler([&] { ++ticks; });
    // Waiting for a second tick shows that the timer repeats; 5000 ms is only the upper limit, as
    // the wait ends once the condition holds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));

    timer2.setEnabled(false);
    EXPECT_FALSE(clock.isRunning(timer2));
    Timer timer1(clock, "Timer1", 0, true); // no interval: never runs
    EXPECT_FALSE(clock.isRunning(timer1));
    timer1.setInterval(1000);
    EXPECT_TRUE(clock.isRunning(timer1));
}

TEST(RealClock, TimerMayBeDestroyedByItsOwnTick)
{
    RealClock clock;
    auto timer = std::make_unique<Timer>(clock, "Timer1", 5, true);
    bool fired = false;
    timer->setHandler([&] {
        fired = true;
        // The Timer dies inside its own handler, so nothing after this may use it.
        timer.reset();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, 5000));
    QTest::qWait(20); // the old QTimer goes away on the event loop
    EXPECT_EQ(timer, nullptr);
}

struct BoxCase {
    void (MessageBoxes::*show)(const std::string&);
    QMessageBox::Icon icon;
};

TEST(QtMessageBoxes, PlainTextBoxWithOkTitledWithTheApplication)
{
    const BoxCase cases[] = {{&MessageBoxes::message, QMessageBox::NoIcon},
                             {&MessageBoxes::error, QMessageBox::Critical}};
    for (const BoxCase& c : cases) {
        QtMessageBoxes boxes;
        QString seenText, seenTitle;
        Qt::TextFormat seenFormat = Qt::AutoText;
        // Both starting values differ from what either case expects, so an inspection that never
        // ran cannot pass.
        QMessageBox::Icon seenIcon = QMessageBox::Question;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seenText = box->text();
            seenTitle = box->windowTitle();
            seenFormat = box->textFormat();
            seenIcon = box->icon();
            ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
            box->button(QMessageBox::Ok)->click();
        });
        (boxes.*c.show)("Gracz <b>Ulryk</b> wygrał");
        EXPECT_EQ(seenText, QStringLiteral("Gracz <b>Ulryk</b> wygrał"));
        EXPECT_EQ(seenFormat, Qt::PlainText);
        EXPECT_EQ(seenTitle, QGuiApplication::applicationDisplayName());
        EXPECT_EQ(seenIcon, c.icon);
    }
}

} // namespace
} // namespace kordevan

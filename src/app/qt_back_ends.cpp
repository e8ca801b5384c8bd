#include "app/qt_back_ends.h"

#include "app/game.h"
#include "screens/screen.h"
#include "base/entry_point.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <QTimer>

namespace kordevan {

void QtModalScreens::showModal(ScreenId id)
{
    Screen& screen = game_->screen(id);
    screen.placeOnScreen();
    // The screen's activation runs once it is shown, inside its own loop.
    QTimer::singleShot(0, &screen, [&screen] { runGuarded([&screen] { screen.activate(); }); });
    screen.exec();
}

void QtApplication::requestQuit()
{
    // Every event loop returns once the running handler has finished.
    QCoreApplication::exit(0);
}

namespace {

// "Plik midi|*.mid|Wszystkie|*.*" becomes "Plik midi (*.mid);;Wszystkie (*.*)";
// patterns of one entry are separated by ";" in the game and by blanks in Qt.
QString qtFilter(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace

std::optional<std::string> QtFileDialogs::openFile(const std::string& filter)
{
    const QString chosen =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(), qtFilter(filter));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

} // namespace kordevan

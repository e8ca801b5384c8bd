#include "app/qt_back_ends.h"

#include "app/game.h"
#include "media/picture_loader.h"
#include "screens/screen.h"
#include "toolkit/entry_point.h"

#include <QCoreApplication>
#include <QTimer>

namespace kordevan {

void QtModalScreens::showModal(ScreenId id)
{
    Screen& screen = game_->screen(id);
    screen.placeOnScreen();
    // The screen's activation runs once it is shown, inside its own loop.
    QTimer::singleShot(0, &screen, [&screen] { runGuarded([&screen] { screen.FormActivate(); }); });
    screen.exec();
}

void QtApplication::requestQuit()
{
    // Every event loop returns once the running handler has finished.
    QCoreApplication::exit(0);
}

QImage FilePictures::load(const std::string& path) { return loadPicture(path); }

} // namespace kordevan

#pragma once

// The game's own back-ends for the ports that the screens use: modal screens
// on QDialog::exec(), the end of the program on Qt's event loops, pictures
// from the game's loader, the file-open dialog on QFileDialog.

#include "screens/picture_source.h"
#include "base/ports.h"
#include "media/picture_loader.h"

namespace kordevan {

class Game;

class QtModalScreens : public ModalScreens {
public:
    void setGame(Game* game) { game_ = game; }
    void showModal(ScreenId id) override;

private:
    Game* game_ = nullptr;
};

class QtApplication : public Application {
public:
    void requestQuit() override;
};

class QtFileDialogs : public FileDialogs {
public:
    std::optional<std::string> openFile(const std::string& filter) override;
};

class FilePictures : public PictureSource {
public:
    QImage load(const std::string& path) override { return loader_.load(path); }

private:
    PictureFileLoader loader_;
};

} // namespace kordevan

#pragma once

#include <QImage>

#include <future>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace kordevan {

// A picture that a screen carries with it (":/pictures/..."), decoded by the
// game's own picture loader.
QImage screenPicture(const char* resource);

// Decodes some screen pictures ahead, on a thread of its own, while it lives:
// the program starts it for the title's pictures as soon as the QApplication
// exists, so that they are decoded while the fonts are read rather than after.
// A screenPicture() of one of them meanwhile takes that picture (once; it is
// then forgotten) instead of decoding it again. Make at most one at a time,
// after the QApplication, and let it end before the QApplication does.
class ScreenPicturesAhead {
public:
    explicit ScreenPicturesAhead(std::initializer_list<const char*> resources);
    ~ScreenPicturesAhead();
    ScreenPicturesAhead(const ScreenPicturesAhead&) = delete;
    ScreenPicturesAhead& operator=(const ScreenPicturesAhead&) = delete;

private:
    std::thread thread_;
};

} // namespace kordevan

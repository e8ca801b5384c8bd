#pragma once

#include <QImage>

namespace kordevan {

// A picture that a screen carries with it (":/pictures/..."), decoded by the
// game's own picture loader.
QImage screenPicture(const char* resource);

} // namespace kordevan

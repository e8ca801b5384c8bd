#pragma once

#include <QImage>

namespace kordevan {

// Bitmaps are drawn transparent by the colour of their bottom-left pixel: every
// pixel of that colour becomes fully transparent, everything else is kept.
// The result is ARGB32_Premultiplied; a null image stays null.
QImage withKeyTransparency(const QImage& picture);

} // namespace kordevan

/*
 * Works on a converted copy, so the caller's picture keeps its pixels.
 */
#include "toolkit/key_transparency.h"

namespace kordevan {

QImage withKeyTransparency(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Read before the loop, because the loop clears this very pixel along with the others of its
    // colour.
    const QRgb key = out.pixel(0, out.height() - 1);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return out;
}

} // namespace kordevan

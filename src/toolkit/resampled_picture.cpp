/*
 * Resamples into a cache that the caller owns and must clear when the source changes, since only
 * the size is compared.
 */
#include "toolkit/resampled_picture.h"

namespace kordevan {

bool isResampled(const QImage& cache, QSize size, qreal ratio)
{
    return !cache.isNull() && cache.size() == (QSizeF(size) * ratio).toSize();
}

const QImage& resampled(QImage& cache, const QImage& source, QSize size, qreal ratio)
{
    if (!isResampled(cache, size, ratio)) {
        // A size of 100x50 at ratio 1.5 makes 150x75 physical pixels.
        const QSize physical = (QSizeF(size) * ratio).toSize();
        cache = source.scaled(physical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        cache.setDevicePixelRatio(ratio);
    }
    return cache;
}

} // namespace kordevan

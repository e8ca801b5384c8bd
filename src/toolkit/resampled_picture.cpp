#include "toolkit/resampled_picture.h"

namespace kordevan {

const QImage& resampled(QImage& cache, const QImage& source, QSize size, qreal ratio)
{
    const QSize physical = (QSizeF(size) * ratio).toSize();
    if (cache.isNull() || cache.size() != physical) {
        cache = source.scaled(physical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        cache.setDevicePixelRatio(ratio);
    }
    return cache;
}

} // namespace kordevan

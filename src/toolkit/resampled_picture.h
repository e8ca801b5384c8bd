#pragma once

#include <QImage>
#include <QSize>

namespace kordevan {

// source resampled smoothly to size (widget pixels) at the screen's pixel
// density, kept in cache until the size changes: a picture drawn at a scale
// is resampled once for each size it is shown at.
const QImage& resampled(QImage& cache, const QImage& source, QSize size, qreal ratio);

// Whether the cache already holds a picture resampled to that size.
bool isResampled(const QImage& cache, QSize size, qreal ratio);

} // namespace kordevan

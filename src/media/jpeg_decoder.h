#pragma once

#include <QByteArray>
#include <QImage>

#include <string_view>

namespace kordevan {

// A JPEG picture through libjpeg, in RGB32 (CMYK pictures converted). A
// picture with corrupt or missing data is refused rather than shown grey.
// Throws PlatformError naming the picture when it is refused.
QImage decodeJpeg(const QByteArray& data, std::string_view name);

} // namespace kordevan

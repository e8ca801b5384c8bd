#pragma once

#include <QByteArray>
#include <QImage>

#include <string_view>

namespace kordevan {

// A Windows bitmap, checked by our own reading of its headers, palette and
// run lengths before Qt's reader decodes it: Qt would quietly show a damaged
// file. Throws PlatformError naming the picture when it is refused.
QImage decodeBmp(const QByteArray& data, std::string_view name);

} // namespace kordevan

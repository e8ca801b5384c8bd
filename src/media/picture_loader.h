#pragma once

#include <QByteArray>
#include <QImage>

#include <string>
#include <string_view>

namespace kordevan {

// Largest side, in pixels, of a picture we agree to decode. The header is
// read first, so a file that claims more is refused before any allocation.
inline constexpr int kMaxPictureSide = 4096;

// Loads a picture file. The path is the one the game forms (separators and
// letter case are resolved here). The format follows the extension, whatever
// its case: ".bmp" is a Windows bitmap, ".jpg"/".jpeg" a JPEG picture; any
// other extension is refused. The result is always QImage::Format_RGB32;
// transparency is left to the caller. Throws PlatformError with a message
// naming the file when the picture cannot be loaded.
QImage loadPicture(const std::string& path);

// Decodes a picture held in memory (e.g. a Qt resource). The format follows
// the extension of `nameWithExtension`, which also names the picture in
// error messages.
QImage decodePicture(const QByteArray& bytes, std::string_view nameWithExtension);

} // namespace kordevan

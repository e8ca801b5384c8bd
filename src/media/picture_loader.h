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

// loadPicture() for a run of loads: a file loaded again with the same bytes
// as the load before gives the picture already decoded, shared (the battle
// screen's frame is sixteen tiles of one picture, which then take the memory
// of one). The file is read every time, so a changed file is decoded anew.
class PictureFileLoader {
public:
    QImage load(const std::string& path);

private:
    std::string lastPath_;
    QByteArray lastBytes_;
    QImage last_;
};

// Decodes a picture held in memory (e.g. a Qt resource). The format follows
// the extension of `nameWithExtension`, which also names the picture in
// error messages.
QImage decodePicture(const QByteArray& bytes, std::string_view nameWithExtension);

} // namespace kordevan

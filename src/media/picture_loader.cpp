/*
 * Turns a picture file, or its bytes in memory, into a QImage, choosing the decoder by the
 * extension of the name. Loading from disk goes through readPictureFile(), which resolves the path
 * and checks the size, and then decodePicture(). PictureFileLoader puts a memory of the last
 * picture between these two steps.
 */
#include "media/picture_loader.h"

#include "media/asset_path.h"
#include "media/bmp_decoder.h"
#include "media/jpeg_decoder.h"
#include "media/picture_failures.h"

#include <QFile>

#include <algorithm>

namespace kordevan {
namespace {

// A 4096x4096 bitmap at 32 bits is 64 MiB; nothing we accept can be bigger
// than that plus its headers, so a larger file is refused before reading it.
constexpr qint64 kMaxPictureFileBytes = qint64(kMaxPictureSide) * kMaxPictureSide * 4 + 65536;

enum class PictureKind { Bitmap, Jpeg, Unknown };

// The dot must come after the last separator: "maps.v2/frame" has no extension and is Unknown,
// while "a/Tile.BMP" is a Bitmap.
PictureKind kindOf(std::string_view name)
{
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return PictureKind::Unknown;
    std::string ext(name.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    if (ext == "bmp")
        return PictureKind::Bitmap;
    if (ext == "jpg" || ext == "jpeg")
        return PictureKind::Jpeg;
    return PictureKind::Unknown;
}

} // namespace

QImage decodePicture(const QByteArray& bytes, std::string_view nameWithExtension)
{
    switch (kindOf(nameWithExtension)) {
    case PictureKind::Bitmap: return decodeBmp(bytes, nameWithExtension);
    case PictureKind::Jpeg: return decodeJpeg(bytes, nameWithExtension);
    case PictureKind::Unknown: break;
    }
    failUnsupported(nameWithExtension);
}

namespace {

// The extension is checked before the disk is touched. Messages name the path as it was asked for,
// not the resolved one.
QByteArray readPictureFile(const std::string& path)
{
    if (kindOf(path) == PictureKind::Unknown)
        failUnsupported(path);
    const std::string resolved = resolveAssetPath(path);
    QFile file(QString::fromStdString(resolved));
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists())
            failMissing(path);
        failUnreadable(path);
    }
    if (file.size() > kMaxPictureFileBytes)
        failDamaged(path, "plik jest za duży jak na obraz");
    QByteArray bytes = file.readAll();
    // readAll() reports a failed read only by returning fewer bytes, so the lengths are compared.
    if (bytes.size() != file.size())
        failUnreadable(path);
    return bytes;
}

} // namespace

QImage loadPicture(const std::string& path) { return decodePicture(readPictureFile(path), path); }

QImage PictureFileLoader::load(const std::string& path)
{
    QByteArray bytes = readPictureFile(path);
    // The null test keeps the empty starting state from counting as a match.
    if (path == lastPath_ && bytes == lastBytes_ && !last_.isNull())
        return last_;
    // Decoding may throw, so the members change only afterwards and still describe the last
    // picture that succeeded.
    QImage picture = decodePicture(bytes, path);
    lastPath_ = path;
    lastBytes_ = std::move(bytes);
    last_ = picture;
    return picture;
}

} // namespace kordevan

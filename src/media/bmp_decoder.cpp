/*
 * Turns the bytes of a BMP file into an RGB32 QImage, but only after its own pass over the file
 * has found nothing to refuse. The checking pass reads the headers into a BitmapHeader, settles
 * where palette and pixels lie, and then either walks the run-length data or measures the plain
 * rows against the file size. Each check relies on the ones before it, so their order matters:
 * sizes are proved before the bytes they cover are read. A refusal leaves through one of the fail
 * functions, which the code relies on not to return.
 */
#include "media/bmp_decoder.h"

#include "media/picture_failures.h"
#include "media/picture_loader.h"
#include "base/little_endian.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cstdint>

namespace kordevan {

namespace {

// Borrows the QByteArray's memory and checks no index itself: the array must outlive this view,
// and callers must prove a range lies inside size() before reading it.
class Bytes {
public:
    explicit Bytes(const QByteArray& data)
        : data_(reinterpret_cast<const unsigned char*>(data.constData())),
          size_(data.size())
    {}
    std::int64_t size() const { return size_; }
    unsigned char at(std::int64_t i) const { return data_[i]; }
    std::uint32_t u16(std::int64_t at) const { return readLe16(data_ + at); }
    std::uint32_t u32(std::int64_t at) const { return readLe32(data_ + at); }
    std::int32_t i32(std::int64_t at) const { return static_cast<std::int32_t>(u32(at)); }

private:
    const unsigned char* data_;
    std::int64_t size_;
};

// checkBitmap fills this step by step; pixelOffset is set only once it is known to lie inside the
// file, so the row and run-length checks can start from it directly.
struct BitmapHeader {
    std::int64_t width = 0;
    std::int64_t height = 0; // always positive; topDown says which way the rows run
    bool topDown = false;
    unsigned bitCount = 0;
    std::uint32_t compression = 0;
    std::int64_t pixelOffset = 0;
    std::int64_t colors = 0; // palette entries present (0 for true colour)
};

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6;

bool validMasks(std::uint32_t r, std::uint32_t g, std::uint32_t b, unsigned bitCount)
{
    // The shift is done in 64 bits because bitCount may be 32, which a 32-bit shift could not
    // take. For 16 bits the limit is 65535.
    const std::uint64_t limit = (std::uint64_t(1) << bitCount) - 1;
    return r && g && b && (r & g) == 0 && (r & b) == 0 && (g & b) == 0 && r <= limit && g <= limit && b <= limit;
}

// Every palette index of an uncompressed paletted picture must name an entry
// that exists; Qt would quietly paint such pixels black.
void checkIndices(const Bytes& in, const BitmapHeader& h, std::string_view name)
{
    // Rows are padded to four bytes: 9 pixels of 4 bits are 36 bits, (36 + 31) / 32 = 2 words, so
    // 8 bytes. checkBitmap has already made sure that all rows fit in the file.
    const std::int64_t rowBytes = (h.width * h.bitCount + 31) / 32 * 4;
    const unsigned mask = (1u << h.bitCount) - 1;
    for (std::int64_t y = 0; y < h.height; ++y) {
        const std::int64_t row = h.pixelOffset + y * rowBytes;
        for (std::int64_t x = 0; x < h.width; ++x) {
            const std::int64_t bit = x * h.bitCount;
            // The leftmost pixel sits in the highest bits. With 1 bit per pixel, x = 10 is in byte
            // 1 with shift 8 - 1 - 2 = 5.
            const unsigned shift = 8 - h.bitCount - unsigned(bit % 8);
            const unsigned index = (in.at(row + bit / 8) >> shift) & mask;
            if (index >= h.colors)
                failDamaged(name, "indeks koloru spoza palety");
        }
    }
}

// Walks the run-length data the way a decoder would and refuses anything that
// would write outside the picture, name a missing colour or run off the file.
void checkRunLengths(const Bytes& in, const BitmapHeader& h, std::string_view name)
{
    const bool four = h.compression == kRle4;
    std::int64_t pos = h.pixelOffset;
    std::int64_t x = 0, y = 0;
    // Must be called before each read at pos, since Bytes does not check.
    auto need = [&](std::int64_t n) {
        if (pos + n > in.size())
            failDamaged(name, "dane RLE urywają się przed końcem obrazu");
    };
    auto checkIndex = [&](unsigned index) {
        if (index >= h.colors)
            failDamaged(name, "indeks koloru spoza palety");
    };
    // A row may be filled exactly to its width, but nothing wraps to the next row by itself.
    // Pixels on row y == height are refused here, although the position itself may be reached.
    auto advance = [&](std::int64_t count) {
        if (y >= h.height || x + count > h.width)
            failDamaged(name, "dane RLE wychodzą poza obraz");
        x += count;
    };
    // Only the end-of-picture code leaves this loop normally. Data without it fails in need(2),
    // because each round consumes at least two bytes.
    for (;;) {
        need(2);
        const unsigned first = in.at(pos), second = in.at(pos + 1);
        pos += 2;
        if (first > 0) { // a run of one value (two alternating nibbles for RLE4)
            advance(first);
            checkIndex(four ? second >> 4 : second);
            // A run of one pixel uses only the high nibble, so the low one may hold anything.
            if (four && first > 1)
                checkIndex(second & 15);
            continue;
        }
        switch (second) {
        case 0: // end of line
            x = 0;
            ++y;
            // y may equal the height, because an end of line can follow the last row before the
            // end-of-picture code.
            if (y > h.height)
                failDamaged(name, "dane RLE wychodzą poza obraz");
            break;
        case 1: // end of picture
            return;
        case 2: { // move right and down
            need(2);
            x += in.at(pos);
            y += in.at(pos + 1);
            pos += 2;
            if (x > h.width || y > h.height)
                failDamaged(name, "dane RLE wychodzą poza obraz");
            break;
        }
        default: { // literal pixels, padded to a 16-bit boundary
            const std::int64_t count = second;
            // Five RLE4 pixels take (5 + 1) / 2 = 3 bytes, and the step below skips a fourth as
            // padding. A missing padding byte is caught by the next need(2).
            const std::int64_t bytes = four ? (count + 1) / 2 : count;
            need(bytes);
            advance(count);
            for (std::int64_t i = 0; i < count; ++i) {
                const unsigned byte = in.at(pos + (four ? i / 2 : i));
                checkIndex(four ? (i % 2 ? byte & 15 : byte >> 4) : byte);
            }
            pos += bytes + (bytes % 2);
            break;
        }
        }
    }
}

void checkBitmap(const QByteArray& data, std::string_view name)
{
    const Bytes in(data);
    // 14 bytes of file header plus the smallest info header, 12 bytes; this covers the fixed
    // offsets read before headerSize is known.
    if (in.size() < 26)
        failDamaged(name, "brak pełnego nagłówka");
    if (in.at(0) != 'B' || in.at(1) != 'M')
        failDamaged(name, "brak sygnatury BM");
    if (in.u32(2) > in.size())
        failDamaged(name, "plik jest krótszy, niż podaje nagłówek");

    const std::int64_t headerSize = in.u32(14);
    static constexpr std::int64_t kKnownHeaders[] = {12, 16, 40, 52, 56, 64, 108, 124};
    if (std::find(std::begin(kKnownHeaders), std::end(kKnownHeaders), headerSize) == std::end(kKnownHeaders))
        failDamaged(name, "nieznany rodzaj nagłówka");
    if (14 + headerSize > in.size())
        failDamaged(name, "brak pełnego nagłówka");

    BitmapHeader h;
    unsigned planes = 0;
    std::uint32_t imageSize = 0, colorsUsed = 0;
    std::int64_t xDensity = 0, yDensity = 0;
    // This short header has unsigned 16-bit sizes and no compression field, so such a picture is
    // always bottom-up and uncompressed.
    if (headerSize == 12) {
        h.width = in.u16(18);
        h.height = in.u16(20);
        planes = in.u16(22);
        h.bitCount = in.u16(24);
    } else {
        h.width = in.i32(18);
        h.height = in.i32(22);
        planes = in.u16(26);
        h.bitCount = in.u16(28);
        // The 16-byte header ends after the bit count; the fields below then keep their zeros,
        // meaning no compression and a full palette.
        if (headerSize >= 40) {
            h.compression = in.u32(30);
            imageSize = in.u32(34);
            xDensity = in.i32(38);
            yDensity = in.i32(42);
            colorsUsed = in.u32(46);
        }
    }
    // Negating in 64 bits is sound even for the lowest 32-bit value.
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;
    }
    if (planes != 1)
        failDamaged(name, "niepoprawna liczba płaszczyzn");
    static constexpr unsigned kBitCounts[] = {1, 4, 8, 16, 24, 32};
    if (std::find(std::begin(kBitCounts), std::end(kBitCounts), h.bitCount) == std::end(kBitCounts))
        failDamaged(name, "niepoprawna liczba bitów na piksel");
    if (h.width <= 0 || h.height <= 0)
        failDamaged(name, "niepoprawne wymiary");
    if (h.width > kMaxPictureSide || h.height > kMaxPictureSide)
        failTooLarge(name, h.width, h.height);
    // Densities that make one pixel a hundred times longer than it is wide
    // are not a picture anyone drew: the header is garbage.
    if (xDensity < 0 || yDensity < 0
        || (xDensity > 0 && yDensity > 0 && (xDensity > 100 * yDensity || yDensity > 100 * xDensity)))
        failDamaged(name, "niedorzeczna rozdzielczość");

    std::int64_t paletteStart = 14 + headerSize;
    switch (h.compression) {
    case kRgb: break;
    case kRle8:
    case kRle4:
        // Ties each run-length kind to its depth, so checkRunLengths can tell nibbles from bytes
        // by the compression alone.
        if (h.bitCount != (h.compression == kRle8 ? 8u : 4u))
            failDamaged(name, "kompresja niezgodna z liczbą bitów na piksel");
        if (h.topDown)
            failDamaged(name, "obraz RLE zapisany od góry");
        break;
    case kBitfields:
    case kAlphaBitfields: {
        if (headerSize == 64 || (h.bitCount != 16 && h.bitCount != 32))
            failUnsupported(name);
        // After a 40-byte header the masks are separate, three or four of 4 bytes each, and push
        // the palette back. Longer headers contain them, at the same offset 54.
        if (headerSize == 40)
            paletteStart += h.compression == kBitfields ? 12 : 16;
        if (paletteStart > in.size() || 54 + 12 > in.size())
            failDamaged(name, "brak masek kolorów");
        if (!validMasks(in.u32(54), in.u32(58), in.u32(62), h.bitCount))
            failDamaged(name, "niepoprawne maski kolorów");
        break;
    }
    default: failUnsupported(name); // embedded JPEG/PNG, OS/2 Huffman and RLE24
    }

    const std::int64_t pixelOffset = in.u32(10);
    const std::int64_t entrySize = headerSize == 12 ? 3 : 4;
    if (h.bitCount <= 8) {
        const std::int64_t maxColors = std::int64_t(1) << h.bitCount;
        if (colorsUsed > maxColors)
            failDamaged(name, "za duża paleta");
        // Zero stands for the full palette, 256 entries at 8 bits. With a 12-byte header the gap
        // before the pixels can lower that: an offset of 56 leaves (56 - 26) / 3 = 10 entries.
        h.colors = colorsUsed ? colorsUsed : maxColors;
        // Old OS/2 files may carry a shorter palette than their bit count allows.
        if (headerSize == 12 && pixelOffset > paletteStart)
            h.colors = std::min(h.colors, (pixelOffset - paletteStart) / entrySize);
        if (h.colors == 0)
            failDamaged(name, "pusta paleta");
    } else {
        // A true-colour file may still list colours; they are counted so that the check below
        // covers their bytes.
        h.colors = colorsUsed;
    }
    if (paletteStart + h.colors * entrySize > in.size())
        failDamaged(name, "paleta wykracza poza plik");

    if (pixelOffset < 14 + headerSize || pixelOffset >= in.size())
        failDamaged(name, "niepoprawne położenie danych obrazu");
    h.pixelOffset = pixelOffset;
    const std::int64_t available = in.size() - pixelOffset;
    if (imageSize > available)
        failDamaged(name, "dane obrazu wykraczają poza plik");

    // The length of run-length data does not follow from the dimensions, so it is walked instead
    // of measured.
    if (h.compression == kRle8 || h.compression == kRle4) {
        checkRunLengths(in, h, name);
        return;
    }
    const std::int64_t rowBytes = (h.width * h.bitCount + 31) / 32 * 4;
    if (rowBytes * h.height > available)
        failDamaged(name, "plik obcięty przed końcem danych obrazu");
    // A full palette has an entry for each value the bits can form, so the pixel scan is needed
    // only for a shorter one.
    if (h.bitCount <= 8 && h.colors < (std::int64_t(1) << h.bitCount))
        checkIndices(in, h, name);
}

} // namespace

QImage decodeBmp(const QByteArray& data, std::string_view name)
{
    checkBitmap(data, name);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage image = reader.read();
    // Qt may still refuse a picture that passed the checks; its own message then becomes the
    // reason given.
    if (image.isNull())
        failDamaged(name, reader.errorString().toStdString());
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace kordevan

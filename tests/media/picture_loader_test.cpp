/*
 * Checks that pictures either decode to 32-bit RGB or fail with a PlatformError that names the
 * file. The corpus tests run whole folders of good, doubtful and damaged bitmaps and JPEGs through
 * loadPicture, and skip when the data is absent. The fixture tests need no outside files: they
 * build a tiny bitmap or encode a JPEG in memory, alter chosen header bytes and pass the result to
 * decodePicture. Two helpers turn the exception into a string, empty on success, so a test can
 * check outcome and wording together. The last tests cover names on disk and the sharing of a
 * repeated load.
 */
#include "media/picture_loader.h"

#include "base/platform_error.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kordevan::decodePicture;
using kordevan::loadPicture;
using kordevan::PlatformError;

namespace {

fs::path testData()
{
    // getenv gives null for an unset variable, and a path must not be built from null. Unset and
    // empty both end up as the empty path that the skip macro looks for.
    const char* dir = std::getenv("KORDEVAN_TESTDATA");
    return dir ? fs::path(dir) : fs::path();
}

// Has to expand in the test body itself, since GTEST_SKIP returns only from the function that
// contains it.
#define REQUIRE_TESTDATA()                                                                                             \
    if (testData().empty() || !fs::is_directory(testData())) {                                                         \
        GTEST_SKIP() << "KORDEVAN_TESTDATA is not set or absent";                                                      \
    }

std::vector<fs::path> filesIn(const fs::path& dir, std::initializer_list<const char*> extensions,
                              bool recursive = false)
{
    std::vector<fs::path> files;
    // Extensions are matched exactly, dot and case included, so a file ending in .BMP is not taken
    // for ".bmp".
    auto take = [&](const fs::directory_entry& entry) {
        if (!entry.is_regular_file())
            return;
        for (const char* ext : extensions)
            if (entry.path().extension() == ext)
                files.push_back(entry.path());
    };
    if (recursive)
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            take(entry);
    else
        for (const auto& entry : fs::directory_iterator(dir))
            take(entry);
    std::sort(files.begin(), files.end());
    return files;
}

// The message of the PlatformError a load throws, or "" when it loads.
std::string loadError(const fs::path& file, QImage* picture = nullptr)
{
    try {
        QImage image = loadPicture(file.string());
        // These checks sit in the helper so that every picture that loads, in whichever corpus
        // test, is held to the same format. They do not throw, so the caller still gets its
        // result.
        EXPECT_FALSE(image.isNull()) << file;
        EXPECT_EQ(image.format(), QImage::Format_RGB32) << file;
        if (picture)
            *picture = image;
        return {};
    } catch (const PlatformError& e) {
        // Only PlatformError becomes a message. Another type of exception passes through and fails
        // the test.
        return e.what();
    }
}

TEST(PictureCorpus, ValidBitmapsAllLoad)
{
    REQUIRE_TESTDATA();
    const auto files = filesIn(testData() / "bmpsuite" / "g", {".bmp"});
    // An exact count, and a fatal one: with a missing or partial folder the loop below would pass
    // having checked little or nothing.
    ASSERT_EQ(files.size(), 27u);
    for (const auto& file : files) {
        QImage image;
        EXPECT_EQ(loadError(file, &image), "") << file;
        // A failed load leaves the image null, with width 0, so this fails as well.
        EXPECT_GT(image.width(), 100) << file;
    }
}

TEST(PictureCorpus, InvalidBitmapsAreAllRefusedNamingTheFile)
{
    REQUIRE_TESTDATA();
    const auto files = filesIn(testData() / "bmpsuite" / "b", {".bmp"});
    ASSERT_EQ(files.size(), 20u);
    for (const auto& file : files) {
        const std::string message = loadError(file);
        // Covers refusal and wording at once: a bitmap that loads gives an empty message, in which
        // the path cannot be found.
        EXPECT_NE(message.find(file.string()), std::string::npos) << file << ": " << message;
    }
}

TEST(PictureCorpus, QuestionableBitmapsLoadOrFailCleanly)
{
    REQUIRE_TESTDATA();
    // The recursive walk takes in the good and bad folders again along with the rest. Either
    // outcome is accepted here, as long as a refusal names its file.
    for (const auto& file : filesIn(testData() / "bmpsuite", {".bmp"}, true)) {
        const std::string message = loadError(file);
        if (!message.empty()) {
            EXPECT_NE(message.find(file.filename().string()), std::string::npos) << message;
        }
    }
}

TEST(PictureCorpus, GoodJpegsLoad)
{
    REQUIRE_TESTDATA();
    const fs::path jpeg = testData() / "jpeg";
    // The set includes grey and CMYK files, which loadError also requires to come out as RGB32.
    for (const fs::path& file : {
             jpeg / "libjpeg-turbo/testorig.jpg",
             jpeg / "libjpeg-turbo/testimgint.jpg",
             jpeg / "pillow/hopper.jpg",
             jpeg / "pillow/hopper_gray.jpg",
             jpeg / "pillow/pil_sample_rgb.jpg",
             jpeg / "pillow/pil_sample_cmyk.jpg",
             jpeg / "pillow/hopper_16bit_qtables.jpg",
             jpeg / "pillow/jfif_unit_cm.jpg",
             jpeg / "pillow/multiple_exif.jpg",
             jpeg / "pillow/icc-after-SOF.jpg",
         }) {
        QImage image;
        EXPECT_EQ(loadError(file, &image), "") << file;
    }
}

TEST(PictureCorpus, DamagedJpegsNeverCrashAndTruncationIsAnError)
{
    REQUIRE_TESTDATA();
    int refused = 0;
    for (const auto& file : filesIn(testData() / "jpeg", {".jpg", ".jpeg"}, true)) {
        const std::string message = loadError(file);
        // Adds 1 for each refusal, as the bool converts to 0 or 1.
        refused += !message.empty();
        if (!message.empty()) {
            EXPECT_NE(message.find(file.filename().string()), std::string::npos) << message;
        }
    }
    EXPECT_GT(refused, 20);
    // libjpeg alone would fill these with grey and report success.
    EXPECT_NE(loadError(testData() / "jpeg/pillow/truncated_jpeg.jpg"), "");
}

TEST(PictureCorpus, HugeJpegClaimIsRefusedBeforeDecoding)
{
    REQUIRE_TESTDATA();
    const std::string message =
        loadError(testData() / "jpeg/jpeg-decoder/crashtest/imagetestsuite/6903d4538fd33c8fd0ded32cb30d618e.jpg");
    EXPECT_NE(message.find("za duży"), std::string::npos) << message;
    // The header's claim comes to about 1.35 thousand million pixels, over 5 GB at four bytes
    // each. Finding the dimensions in the message shows that the size was the reason for refusal.
    EXPECT_NE(message.find("49157×27397"), std::string::npos) << message;
}

// ---- small fixtures of our own -----------------------------------------

// A 2x2 24-bit bottom-up bitmap: blue, green / red, white.
QByteArray tinyBitmap()
{
    QByteArray b;
    // Bitmap fields are little-endian, so the low byte goes first; u32 keeps to that by writing
    // its low half first.
    auto u16 = [&](unsigned v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    // Two pixels of 3 bytes make 6, and bitmap rows are padded to a multiple of 4, hence 8. The
    // two rows take 16 bytes.
    const quint32 rowBytes = 8, pixelBytes = rowBytes * 2;
    // The 14-byte file header: signature, file size (54 + 16 = 70), reserved bytes, and the offset
    // of the pixels. Tests patch fields by their byte offset, with the file size at 2, so the
    // order and widths here must not change.
    b.append("BM");
    u32(54 + pixelBytes);
    u32(0);
    u32(54);
    // The 40-byte info header. Width falls at offset 18, height at 22 and the image size at 34,
    // the places the tests overwrite. A positive height means the bottom row is stored first.
    u32(40);
    u32(2);
    u32(2);
    u16(1);
    u16(24);
    u32(0);
    u32(pixelBytes);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // The length is passed because the data holds zero bytes, where a plain string append would
    // stop. Each pixel is stored blue, green, red.
    b.append("\xff\x00\x00\x00\xff\x00\x00\x00", 8); // bottom row: blue, green
    b.append("\x00\x00\xff\xff\xff\xff\x00\x00", 8); // top row: red, white
    return b;
}

void putU32(QByteArray& b, int at, quint32 v)
{
    // Overwrites four existing bytes, lowest first, so at + 3 must lie inside the array. Writing
    // through the non-const index detaches a shared QByteArray, which leaves the bitmap it was
    // copied from unaltered.
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

std::string decodeError(const QByteArray& bytes, std::string_view name)
{
    try {
        decodePicture(bytes, name);
        return {};
    } catch (const PlatformError& e) {
        return e.what();
    }
}

TEST(PictureFixtures, TinyBitmapDecodesToRgb32)
{
    const QImage image = decodePicture(tinyBitmap(), "system\\Tiny.BMP");
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    // Row 1 is the lower one in a QImage but the first in the file, so this also catches a picture
    // loaded upside down.
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 255)); // bottom-left: the key colour the toolkit will read
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
}

TEST(PictureFixtures, EachBitmapHardeningRefusesItsFault)
{
    const QByteArray good = tinyBitmap();
    // Cuts 70 bytes to 65, leaving 11 of the 16 pixel bytes. With the file size corrected and the
    // image size set to 0, which uncompressed bitmaps may have, the header no longer gives the cut
    // away and only the row check can find it.
    QByteArray truncated = good.left(good.size() - 5);
    putU32(truncated, 2, quint32(truncated.size())); // honest size fields, short pixel rows
    putU32(truncated, 34, 0);
    // The same cut with the header left alone: it still says 70 bytes where 65 remain.
    QByteArray shortFile = good.left(good.size() - 5);
    QByteArray oversized = good;
    // 5000 pixels of width would need far more data than the 16 bytes present, yet the case
    // expects the dimensions in the message and not a complaint about missing rows.
    putU32(oversized, 18, 5000);
    QByteArray tall = good;
    // A negative height marks a top-down bitmap. It is stored as 0xFFFFEC78, and the message must
    // give the magnitude, 5000.
    putU32(tall, 22, quint32(-5000));
    const struct {
        const char* what;
        QByteArray bytes;
        const char* expected;
    } cases[] = {
        {"pixel rows cut off", truncated, "obcięty"},
        {"shorter than its header says", shortFile, "krótszy"},
        {"wider than we accept", oversized, "5000×2"},
        {"taller than we accept, top-down", tall, "2×5000"},
        {"no bitmap at all", QByteArray("GIF89a........................"), "sygnatury"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = decodeError(c.bytes, "system/zly.bmp");
        EXPECT_NE(message.find("system/zly.bmp"), std::string::npos) << message;
        // Matching the reason as well as the name catches a file that is refused by some other
        // check than the one it was made for.
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

TEST(PictureFixtures, ExtensionChoosesTheFormatWhateverItsCase)
{
    const QByteArray bmp = tinyBitmap();
    EXPECT_EQ(decodeError(bmp, "a.Bmp"), "");
    // The name picks the decoder, not the content, so a valid bitmap called .jpg has to fail.
    EXPECT_NE(decodeError(bmp, "a.jpg").find("a.jpg"), std::string::npos); // a bitmap is no JPEG
    // Only the last extension of the last path component counts: a dot in a folder's name or an
    // earlier .bmp does not help.
    for (const char* name : {"a.png", "a", "dir.bmp/a", "a.bmp.txt"})
        EXPECT_NE(decodeError(bmp, name).find("Nieobsługiwany format"), std::string::npos) << name;
}

TEST(PictureFixtures, JpegWithAbsurdHeaderIsRefusedAndTruncationIsAnError)
{
    // Encode a real JPEG with Qt, then tamper with it.
    QImage source(64, 48, QImage::Format_RGB32);
    source.fill(qRgb(200, 40, 40));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(source.save(&buffer, "JPG"));
    const QImage decoded = decodePicture(jpeg, "tlo.JPEG");
    ASSERT_EQ(decoded.size(), QSize(64, 48));
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    // JPEG is lossy, so the red of 200 may come back up to 8 off.
    EXPECT_NEAR(qRed(decoded.pixel(10, 10)), 200, 8);

    QByteArray huge = jpeg;
    // FF C0 is the baseline frame header. After the marker come 2 bytes of length and 1 of
    // precision, which puts the height at offset 5, high byte first.
    const qsizetype sof = huge.indexOf("\xff\xc0");
    // Fatal, because a marker not found gives -1 and the writes below would then hit unrelated
    // bytes.
    ASSERT_GT(sof, 0);
    huge[sof + 5] = char(0x30); // height 0x3030 = 12336
    huge[sof + 6] = char(0x30);
    EXPECT_NE(decodeError(huge, "tlo.jpg").find("12336"), std::string::npos);

    EXPECT_NE(decodeError(jpeg.left(jpeg.size() * 2 / 3), "tlo.jpg").find("tlo.jpg"), std::string::npos);
    EXPECT_NE(decodeError(QByteArray(), "tlo.jpg"), "");
}

TEST(PictureFiles, MissingFileAndWrongCaseNames)
{
    const fs::path dir = fs::temp_directory_path() / ("kordevan-pictures-" + std::to_string(::getpid()));
    fs::create_directories(dir / "system");
    {
        const QByteArray bmp = tinyBitmap();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(dir / "system/atak2.bmp", std::ios::binary).write(bmp.constData(), bmp.size());
    }
    const std::string appDir = dir.string() + "/";
    EXPECT_EQ(loadPicture(appDir + "system\\Atak2.bmp").size(), QSize(2, 2));
    EXPECT_EQ(loadPicture(appDir + "system\\atak2.BMP").size(), QSize(2, 2));
    try {
        loadPicture(appDir + "system\\tlo.jpg");
        ADD_FAILURE() << "a missing file loaded";
    } catch (const PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("Nie znaleziono"), std::string::npos) << e.what();
        // The message must repeat the name as it was asked for, backslash included.
        EXPECT_NE(std::string(e.what()).find("system\\tlo.jpg"), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}

// A run of loads shares the picture of a file loaded again unchanged, and
// decodes anew a file that changed or another file in between.
TEST(PictureFiles, ARepeatedLoadSharesTheDecodedPictureUntilTheFileChanges)
{
    const fs::path dir = fs::temp_directory_path() / ("kordevan-repeat-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Opening for output truncates, so a second write under the same name replaces the file. Both
    // bitmaps are 70 bytes long, so the later change cannot be noticed by size.
    auto write = [&](const char* name, const QByteArray& bytes) {
        std::ofstream(dir / name, std::ios::binary).write(bytes.constData(), bytes.size());
    };
    QByteArray redCorner = tinyBitmap();
    // Offset 54 + 8 is the start of the top row. Its first pixel is 00 00 FF, and raising blue and
    // green to FF makes it white.
    redCorner[54 + 8] = char(0xff); // top left: white instead of red
    redCorner[54 + 9] = char(0xff);
    write("a.bmp", tinyBitmap());
    write("b.bmp", tinyBitmap());
    const std::string a = (dir / "a.bmp").string();
    const std::string b = (dir / "b.bmp").string();

    kordevan::PictureFileLoader loader;
    const QImage first = loader.load(a);
    const QImage again = loader.load(a);
    // Equal addresses mean one shared buffer. constBits is needed because bits would detach the
    // image and give it a copy of its own. Keeping first alive also stops its memory from being
    // reused, so a later match of addresses could not be chance.
    EXPECT_EQ(again.constBits(), first.constBits());
    EXPECT_EQ(again, loadPicture(a));

    const QImage other = loader.load(b); // the same bytes under another name
    EXPECT_NE(other.constBits(), first.constBits());
    // Going back to a must not return the picture of b, although the pixels are identical.
    EXPECT_NE(loader.load(a).constBits(), other.constBits());

    write("a.bmp", redCorner);
    const QImage changed = loader.load(a);
    EXPECT_EQ(changed.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(changed, loadPicture(a));
    EXPECT_EQ(first.pixel(0, 0), qRgb(255, 0, 0)); // the earlier picture is untouched

    fs::remove(dir / "a.bmp");
    EXPECT_THROW(loader.load(a), PlatformError); // read again, so a file gone is an error
    fs::remove_all(dir);
}

} // namespace

#include "media/jpeg_decoder.h"

#include "media/picture_failures.h"
#include "media/picture_loader.h"

#include <algorithm>
#include <cstdio> // before jpeglib.h, which uses FILE
#include <csetjmp>
#include <cstring>

#include <jpeglib.h>

namespace kordevan {

namespace {

// libjpeg reports errors by calling error_exit, which must not return; ours
// longjmps back to decodeJpegFrame. Nothing with a destructor lives in that
// frame or in the libjpeg frames it skips: the QImage that receives the rows
// belongs to the caller.

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char* text;
    bool deferWarnings; // while reading the header, so that a size claim is judged first
    bool warned;
};

void jpegErrorExit(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->text);
    std::longjmp(manager->jump, 1);
}

// A warning means corrupt or missing data that libjpeg would paint grey; we
// refuse such a picture instead of showing it damaged.
void jpegMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    if (!manager->deferWarnings)
        jpegErrorExit(cinfo);
    if (!manager->warned)
        (*cinfo->err->format_message)(cinfo, manager->text);
    manager->warned = true;
}

enum class JpegOutcome { Decoded, Failed, TooLarge };

struct JpegJob {
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    unsigned char* (*allocate)(void* context, int width, int height, int* stride) = nullptr;
    void* context = nullptr;
    int width = 0;
    int height = 0;
    bool cmyk = false;
    bool invertedCmyk = false;
    char text[JMSG_LENGTH_MAX] = {};
};

JpegOutcome decodeJpegFrame(JpegJob& job)
{
    jpeg_decompress_struct cinfo;
    JpegErrorManager errors;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegErrorExit;
    errors.base.emit_message = jpegMessage;
    errors.text = job.text;
    errors.deferWarnings = true;
    errors.warned = false;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return JpegOutcome::Failed;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, job.data, job.size);
    jpeg_read_header(&cinfo, TRUE);
    job.width = static_cast<int>(std::min<JDIMENSION>(cinfo.image_width, 1u << 30));
    job.height = static_cast<int>(std::min<JDIMENSION>(cinfo.image_height, 1u << 30));
    if (job.width > kMaxPictureSide || job.height > kMaxPictureSide) {
        jpeg_destroy_decompress(&cinfo);
        return JpegOutcome::TooLarge;
    }
    if (errors.warned) {
        jpeg_destroy_decompress(&cinfo);
        return JpegOutcome::Failed;
    }
    errors.deferWarnings = false;
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        cinfo.out_color_space = JCS_CMYK;
        job.cmyk = true;
        job.invertedCmyk = cinfo.saw_Adobe_marker;
    } else {
        cinfo.out_color_space = JCS_EXT_BGRA; // RGB32's byte order on little-endian, alpha 0xff
    }
    // The integer fast transform: a third quicker, and no visible loss on our pictures.
    cinfo.dct_method = JDCT_IFAST;
    jpeg_start_decompress(&cinfo);
    int stride = 0;
    unsigned char* rows = nullptr;
    if (cinfo.output_components == 4 && int(cinfo.output_width) == job.width && int(cinfo.output_height) == job.height)
        rows = job.allocate(job.context, job.width, job.height, &stride);
    if (!rows) {
        std::snprintf(job.text, sizeof job.text, "nie udało się przygotować obrazu");
        jpeg_destroy_decompress(&cinfo);
        return JpegOutcome::Failed;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rows + std::ptrdiff_t(cinfo.output_scanline) * stride;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
            std::snprintf(job.text, sizeof job.text, "brak danych obrazu");
            jpeg_destroy_decompress(&cinfo);
            return JpegOutcome::Failed;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return JpegOutcome::Decoded;
}

unsigned char* allocateRgb32(void* context, int width, int height, int* stride)
{
    auto* image = static_cast<QImage*>(context);
    *image = QImage(width, height, QImage::Format_RGB32);
    if (image->isNull())
        return nullptr;
    *stride = static_cast<int>(image->bytesPerLine());
    return image->bits();
}

void cmykToRgb32(QImage& image, bool inverted)
{
    for (int y = 0; y < image.height(); ++y) {
        unsigned char* p = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, p += 4) {
            unsigned c = p[0], m = p[1], ye = p[2], k = p[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                ye = 255 - ye;
                k = 255 - k;
            }
            const QRgb rgb = qRgb(int(c * k / 255), int(m * k / 255), int(ye * k / 255));
            std::memcpy(p, &rgb, 4);
        }
    }
}

} // namespace

QImage decodeJpeg(const QByteArray& data, std::string_view name)
{
    QImage image;
    JpegJob job;
    job.data = reinterpret_cast<const unsigned char*>(data.constData());
    job.size = static_cast<unsigned long>(data.size());
    job.allocate = allocateRgb32;
    job.context = &image;
    switch (decodeJpegFrame(job)) {
    case JpegOutcome::TooLarge: failTooLarge(name, job.width, job.height);
    case JpegOutcome::Failed: failDamaged(name, job.text);
    case JpegOutcome::Decoded: break;
    }
    if (job.cmyk)
        cmykToRgb32(image, job.invertedCmyk);
    return image;
}

} // namespace kordevan

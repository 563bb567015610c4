/*
 * Encodes a QImage in memory as an uncompressed 24-bit BMP or, through libjpeg, as a JPEG. Both
 * encoders first convert to three-byte RGB, so their row loops can rely on that layout whatever
 * the source format.
 */
#include "ImageFiles.h"

#include "ByteWriter.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace zobu::mkdata {

std::string EncodeBmp(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const uint32_t width = rgb.width();
    const uint32_t height = rgb.height();
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and gets a stride of 16.
    const uint32_t stride = (width * 3 + 3) & ~3u;
    const uint32_t pixelBytes = stride * height;
    std::string out;
    out.reserve(54 + pixelBytes);
    out += "BM";
    PutLe32(out, 54 + pixelBytes);
    PutLe32(out, 0);
    // Pixels start after the 14-byte file header and the 40-byte info header.
    PutLe32(out, 54);
    PutLe32(out, 40);
    PutLe32(out, width);
    PutLe32(out, height);
    PutLe16(out, 1);
    PutLe16(out, 24);
    PutLe32(out, 0);
    PutLe32(out, pixelBytes);
    PutLe32(out, 2835); // 72 dots per inch
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
    // y is signed so that it can drop below 0 and end the loop.
    for (int y = static_cast<int>(height) - 1; y >= 0; --y) {
        const uchar* row = rgb.constScanLine(y);
        for (uint32_t x = 0; x < width; ++x) {
            // BMP stores blue, green, red, the reverse of the RGB888 order.
            out += static_cast<char>(row[3 * x + 2]);
            out += static_cast<char>(row[3 * x + 1]);
            out += static_cast<char>(row[3 * x]);
        }
        out.append(stride - width * 3, '\0');
    }
    return out;
}

std::string EncodeJpeg(const QImage& image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // Starting from null, libjpeg allocates this buffer and may replace it as it grows. Pointer
    // and size are final only after jpeg_finish_compress, and the caller has to free the memory.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::string out;
    {
        jpeg_mem_dest(&cinfo, &buffer, &size);
        cinfo.image_width = rgb.width();
        cinfo.image_height = rgb.height();
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // The defaults depend on in_color_space, so it must be set first.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, quality, TRUE);
        cinfo.optimize_coding = TRUE;
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW row = const_cast<uchar*>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        out.assign(reinterpret_cast<const char*>(buffer), size);
    }
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

} // namespace zobu::mkdata

#include "platform/core/Picture.h"

#include "platform/core/Errors.h"
#include "platform/core/RegularFile.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace zobu {
namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr, int) {}

// A progressive file may hold any number of scans, each costing a pass over the
// whole coefficient buffer; real pictures have about ten.
constexpr int kMaxScans = 500;

void OnProgress(j_common_ptr cinfo)
{
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
        auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "扫描次数过多 (%d)", d->input_scan_number);
        std::longjmp(err->jump, 1);
    }
}

// Allocates the picture the rows are decoded into; null when it cannot be had.
// Runs between libjpeg calls, so no object with a destructor outlives it.
unsigned char* AllocateImage(QImage& image, unsigned width, unsigned height)
{
    image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB888);
    return image.isNull() ? nullptr : image.bits();
}

// The libjpeg work, in a frame that holds nothing with a destructor, since an
// error leaves it through longjmp. Fills image or returns false with a message.
bool DecodeInto(std::string_view bytes, QImage& image, ErrorManager& err)
{
    jpeg_decompress_struct cinfo{};
    jpeg_progress_mgr progress{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = static_cast<long>(kMaxJpegWorkBytes);
    progress.progress_monitor = OnProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&cinfo);
    const unsigned width = cinfo.output_width;
    const unsigned height = cinfo.output_height;
    if (!PictureSizeAllowed(width, height) || cinfo.output_components != 3) {
        std::snprintf(err.message, sizeof err.message, "图像尺寸 %ux%u 超出范围", width, height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    unsigned char* const base = AllocateImage(image, width, height);
    if (base == nullptr) {
        std::snprintf(err.message, sizeof err.message, "内存不足，无法装入 %ux%u 的图像", width, height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const size_t stride = static_cast<size_t>(image.bytesPerLine());
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = base + static_cast<size_t>(cinfo.output_scanline) * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

bool PictureSizeAllowed(unsigned width, unsigned height)
{
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    // 32-bit pixels: the largest form the picture takes on its way to the screen.
    return static_cast<unsigned long long>(width) * height * 4 <= kMaxPictureBytes;
}

QImage DecodeJpeg(std::string_view bytes)
{
    QImage image;
    ErrorManager err{};
    if (!DecodeInto(bytes, image, err))
        throw FileError(std::string("JPEG 图像有误: ") + err.message);
    return image;
}

QImage LoadPicture(const std::filesystem::path& file)
{
    // No picture file is larger than the largest picture it may decode to.
    const std::string bytes = ReadRegularFile(file, kMaxPictureBytes);
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF
        && static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
        return DecodeJpeg(bytes);
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())))
        throw FileError("无法识别图像文件 " + file.string());
    return image;
}

} // namespace zobu

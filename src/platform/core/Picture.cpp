#include "platform/core/Picture.h"

#include "platform/core/Errors.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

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

// Larger pictures than this are refused rather than allocated.
constexpr unsigned kMaxSide = 16384;

// The libjpeg work, in a frame that holds nothing with a destructor, since an
// error leaves it through longjmp. Fills pixels (RGB rows) or returns false with a message.
bool DecodeRgb(std::string_view bytes, std::vector<unsigned char>& pixels, unsigned& width, unsigned& height,
               ErrorManager& err)
{
    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width == 0 || cinfo.output_height == 0 || cinfo.output_width > kMaxSide
        || cinfo.output_height > kMaxSide || cinfo.output_components != 3) {
        std::snprintf(err.message, sizeof err.message, "size %ux%u", cinfo.output_width, cinfo.output_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    width = cinfo.output_width;
    height = cinfo.output_height;
    pixels.resize(static_cast<size_t>(width) * height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + static_cast<size_t>(cinfo.output_scanline) * width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

QImage DecodeJpeg(std::string_view bytes)
{
    std::vector<unsigned char> pixels;
    unsigned width = 0, height = 0;
    ErrorManager err{};
    if (!DecodeRgb(bytes, pixels, width, height, err))
        throw FileError(std::string("JPEG 图像有误: ") + err.message);
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB888);
    for (unsigned y = 0; y < height; ++y)
        std::memcpy(image.scanLine(static_cast<int>(y)), pixels.data() + static_cast<size_t>(y) * width * 3, width * 3);
    return image;
}

QImage LoadPicture(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw FileError("无法打开图像文件 " + file.string());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF
        && static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
        return DecodeJpeg(bytes);
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())))
        throw FileError("无法识别图像文件 " + file.string());
    return image;
}

} // namespace zobu

#pragma once
// Pictures from files: JPEG through libjpeg (recognised by its content, so that
// ZOBU.BGP needs no .jpg name), everything else through Qt's image loader.
#include <QImage>

#include <filesystem>
#include <string_view>

namespace zobu {

// Pictures larger than this are refused before any pixel memory is taken:
// the allocation limit of Qt's own image readers.
constexpr unsigned long long kMaxPictureBytes = 128ull << 20;
constexpr unsigned kMaxPictureSide = 32767;
// Working memory libjpeg may take besides the picture (a progressive file keeps
// all its coefficients).
constexpr unsigned long long kMaxJpegWorkBytes = 256ull << 20;

// True when a picture of this size may be decoded.
bool PictureSizeAllowed(unsigned width, unsigned height);

// Decodes a JPEG held in memory. Throws FileError for data libjpeg rejects, for
// a size over the limits and when the picture's memory cannot be had.
QImage DecodeJpeg(std::string_view bytes);

// Reads a picture file. Throws FileError when it cannot be read or decoded.
QImage LoadPicture(const std::filesystem::path& file);

} // namespace zobu

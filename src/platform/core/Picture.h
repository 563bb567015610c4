#pragma once
// Pictures from files: JPEG through libjpeg (recognised by its content, so that
// ZOBU.BGP needs no .jpg name), everything else through Qt's image loader.
#include <QImage>

#include <filesystem>
#include <string_view>

namespace zobu {

// Decodes a JPEG held in memory. Throws FileError for data libjpeg rejects.
QImage DecodeJpeg(std::string_view bytes);

// Reads a picture file. Throws FileError when it cannot be read or decoded.
QImage LoadPicture(const std::filesystem::path& file);

} // namespace zobu

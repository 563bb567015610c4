#pragma once
// Encoders for the picture files of the installation: 24-bit BMP for the
// pictures the program loads as bitmaps, baseline JPEG (libjpeg) for ZOBU.BGP.
#include <QImage>

#include <string>

namespace zobu::mkdata {

// A bottom-up 24-bit BMP with a BITMAPINFOHEADER; rows padded to 4 bytes.
std::string EncodeBmp(const QImage& image);

// A baseline JFIF file of the given quality (1..100).
std::string EncodeJpeg(const QImage& image, int quality);

} // namespace zobu::mkdata

#pragma once
// A few hundred bytes of JPEG whose frame header claims any size: a small real
// picture with the width and height of its frame header rewritten.
#include <QBuffer>
#include <QImage>

#include <stdexcept>
#include <string>

namespace zobu::test {

inline std::string SmallJpeg(int width = 16, int height = 16)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(30, 140, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG");
    return bytes.toStdString();
}

// progressive marks the frame as progressive (SOF2); the scans stay baseline, which
// a decoder only finds out after it has set up the whole picture.
inline std::string JpegClaiming(unsigned width, unsigned height, bool progressive = false)
{
    std::string bytes = SmallJpeg();
    const size_t sof = bytes.find("\xFF\xC0");
    if (sof == std::string::npos)
        throw std::logic_error("no baseline frame header");
    if (progressive)
        bytes[sof + 1] = '\xC2';
    bytes[sof + 5] = static_cast<char>(height >> 8);
    bytes[sof + 6] = static_cast<char>(height & 0xFF);
    bytes[sof + 7] = static_cast<char>(width >> 8);
    bytes[sof + 8] = static_cast<char>(width & 0xFF);
    return bytes;
}

} // namespace zobu::test

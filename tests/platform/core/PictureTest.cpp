#include "platform/core/Errors.h"
#include "platform/core/Picture.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>

#include <fstream>
#include <random>

using namespace zobu;

namespace {

std::string Encode(const QImage& img, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes.toStdString();
}

void Write(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace

TEST(Picture, JpegByContentAndBmpThroughQt)
{
    TempDir dir;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(200, 60, 20));
    Write(dir / "ZOBU.BGP", Encode(img, "JPG"));
    Write(dir / "a.bmp", Encode(img, "BMP"));

    const QImage jpeg = LoadPicture(dir / "ZOBU.BGP");
    ASSERT_EQ(jpeg.size(), QSize(40, 30));
    const QColor c = jpeg.pixelColor(20, 15);
    EXPECT_NEAR(c.red(), 200, 6);
    EXPECT_NEAR(c.green(), 60, 6);
    EXPECT_NEAR(c.blue(), 20, 6);
    EXPECT_EQ(LoadPicture(dir / "a.bmp").pixelColor(3, 3), QColor(200, 60, 20));
}

TEST(Picture, BrokenFilesFailCleanly)
{
    TempDir dir;
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const std::string jpeg = Encode(img, "JPG");
    std::mt19937 rng(7);
    std::string noise(500, '\0');
    for (char& ch : noise)
        ch = static_cast<char>(rng());
    const std::string cases[] = {
        "",
        std::string("\xFF\xD8\xFF", 3),
        jpeg.substr(0, jpeg.size() / 3),
        std::string("\xFF\xD8\xFF", 3) + noise,
        noise,
    };
    int n = 0;
    for (const std::string& bytes : cases) {
        const auto file = dir / ("bad" + std::to_string(n++));
        Write(file, bytes);
        try {
            const QImage result = LoadPicture(file);
            EXPECT_FALSE(result.isNull()); // a truncated JPEG may still decode partly
        } catch (const FileError&) {
        }
    }
    EXPECT_THROW(LoadPicture(dir / "missing.jpg"), FileError);
}

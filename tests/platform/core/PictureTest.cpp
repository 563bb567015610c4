#include "platform/core/Errors.h"
#include "platform/core/Picture.h"
#include "common/CraftedJpeg.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(Picture, HeadersClaimingHugeSizesAreRefusedBeforeDecoding)
{
    struct Case { unsigned width, height; bool progressive; };
    const Case cases[] = {
        {16384, 16384, false}, // 1 GB of pixels
        {65296, 65496, true},  // a progressive frame keeps every coefficient
        {8193, 4096, false},   // just over the pixel limit
        {40000, 8, false},     // a side no screen has
        {0, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string bytes = test::JpegClaiming(c.width, c.height, c.progressive);
        ASSERT_LT(bytes.size(), 1000u);
        EXPECT_THROW(DecodeJpeg(bytes), FileError);
    }
    // The largest allowed picture still decodes (its body is missing, so it comes out grey).
    EXPECT_EQ(DecodeJpeg(test::JpegClaiming(4096, 4096)).size(), QSize(4096, 4096));
}

TEST(Picture, PictureMemoryThatCannotBeHadIsAnError)
{
    // In a child whose address space leaves no room for the 96 MB of pixels (the freed
    // memory malloc keeps is handed back first, so that none of it can serve).
    const std::string bytes = test::JpegClaiming(8192, 4096);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        malloc_trim(0);
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (32 << 20);
        const rlimit rl{limit, limit};
        setrlimit(RLIMIT_AS, &rl);
        try {
            DecodeJpeg(bytes);
            _exit(1);
        } catch (const FileError&) {
            _exit(0);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A background named in ZOBU.CFG may be any path: a device or a pipe is refused at once,
// not read until memory runs out (in a child with a bounded address space and time).
TEST(Picture, DevicesAndPipesAreRefused)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(20);
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (256 << 20);
        const rlimit rl{limit, limit};
        setrlimit(RLIMIT_AS, &rl);
        int refused = 0;
        for (const std::filesystem::path& path : {std::filesystem::path("/dev/zero"), dir / "pipe"}) {
            try {
                LoadPicture(path);
            } catch (const FileError&) {
                ++refused;
            }
        }
        _exit(refused == 2 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

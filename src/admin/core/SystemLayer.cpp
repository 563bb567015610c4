/*
 * Turns the text of settings.conf into a SystemLayer and back. Reading runs from ReadSystemLayer
 * through ParseSystemLayer, which cuts the text into lines, to TakeLine, which checks one line and
 * stores either a value or a problem. Writing formats the values that are set and replaces the
 * file as a whole. The same limits bind both directions, but only the reading side checks them, so
 * a caller must fill a layer with values that TakeLine would accept.
 */
#include "admin/core/SystemLayer.h"

#include "admin/core/SysSetting.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TrimBlanks.h"

#include <unistd.h>

namespace zobu {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMaxLayerBytes = 64 * 1024;
// The messages and the header comment written to the file spell out 60 and 7200 as text, so they
// must change together with these two.
constexpr int32_t kMinSeconds = 60;
constexpr int32_t kMaxSeconds = 7200;

bool PrintableAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c < 0x21 || c > 0x7e)
            return false;
    return true;
}

void TakeLine(SystemLayer& layer, std::string_view line, int number)
{
    const std::string where = "第 " + std::to_string(number) + " 行";
    // Splits at the first "=", because the hash text of a password contains more of them
    // ("$argon2id$v=19$m=...").
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
        layer.problems.push_back(where + "没有“=”，不是“名称=值”的形式");
        return;
    }
    const std::string_view name = TrimBlanks(line.substr(0, eq));
    const std::string_view value = TrimBlanks(line.substr(eq + 1));
    if (name == "LxTime" || name == "TestTime") {
        int64_t seconds = 0;
        // The range is checked on the 64-bit number, before the cast: 4294967356 would otherwise
        // narrow to 60 and pass.
        if (!ParseInteger(value, seconds) || seconds < kMinSeconds || seconds > kMaxSeconds) {
            layer.problems.push_back(where + "：" + std::string(name) + " 应是 60 到 7200 之间的秒数");
            return;
        }
        (name == "LxTime" ? layer.LxTime : layer.TestTime) = static_cast<int32_t>(seconds);
    } else if (name == "PassWord") {
        // The hash text of libsodium: "$argon2id$..." in printable ASCII.
        if (value.substr(0, 10) != "$argon2id$" || !PrintableAscii(value) || value.size() > 127) {
            layer.problems.push_back(where + "：PassWord 不是本程序生成的口令散列");
            return;
        }
        // A name given twice takes the later good line; a later bad line leaves the earlier value
        // in place.
        layer.PassWord = std::string(value);
    } else {
        layer.problems.push_back(where + "：不认识的名称“" + std::string(name.substr(0, 40)) + "”");
    }
}

} // namespace

SystemLayer ParseSystemLayer(std::string_view text)
{
    SystemLayer layer;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = TrimBlanks(text.substr(0, end));
        // The end of the text needs its own case: npos + 1 wraps to 0, so substr would return the
        // same text again and the loop would not end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines count too, so the number in a message matches the line an editor
        // shows.
        ++number;
        if (line.empty() || line.front() == '#')
            continue;
        TakeLine(layer, line, number);
    }
    return layer;
}

// A value that is not set gets no line, and problems are not written: reading a file and writing
// it back drops refused lines and an administrator's own comments.
std::string FormatSystemLayer(const SystemLayer& layer)
{
    // Written by the program run as root; the comment says what an administrator may edit.
    std::string out = "# 云梯录入教程（ZOBU2005）本机设置：对本机的每个用户都有效，用户自己不能更改。\n"
                      "# LxTime、TestTime：练习和测试时间（秒，60 到 7200）；PassWord：管理员口令的散列，\n"
                      "# 请以 root 身份运行本程序，在“设置”中更改。\n";
    if (layer.LxTime)
        out += "LxTime=" + std::to_string(*layer.LxTime) + "\n";
    if (layer.TestTime)
        out += "TestTime=" + std::to_string(*layer.TestTime) + "\n";
    if (layer.PassWord)
        out += "PassWord=" + *layer.PassWord + "\n";
    return out;
}

SystemLayer ReadSystemLayer(const fs::path& dir)
{
    const fs::path file = dir / kSystemLayerFile;
    std::error_code ec;
    // symlink_status does not follow a link, so a dangling link counts as present and goes on to
    // the read instead of passing for a missing file.
    if (!fs::exists(fs::symlink_status(file, ec)))
        return {};
    try {
        return ParseSystemLayer(ReadRegularFile(file, kMaxLayerBytes));
    } catch (const std::exception& e) {
        SystemLayer layer;
        layer.problems.push_back(std::string("不能读取 ") + file.string() + "：" + e.what());
        return layer;
    }
}

void WriteSystemLayer(const fs::path& dir, const SystemLayer& layer)
{
    WriteFileAtomically(dir / kSystemLayerFile, FormatSystemLayer(layer));
}

bool SystemLayerWritable(const fs::path& dir)
{
    // Replacing a file by rename needs write and search permission on the folder, not on the file.
    // An empty dir is refused because the file name would then be relative to the current
    // directory.
    return !dir.empty() && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

} // namespace zobu

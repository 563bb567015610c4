// The launcher of a program in any folder: the entry is UTF-8, and its Exec, read back as a
// desktop reads it (key-file escapes, field codes, g_shell_parse_argv), starts exactly that
// program: as the one argument, or, for a path that is not UTF-8, through sh and printf.
#include "FuzzSupport.h"

#include "admin/core/DesktopEntry.h"
#include "common/DesktopExec.h"

#include <QUtf8StringView>

using namespace zobu;

namespace {

std::optional<std::string> Line(const std::string& entry, const std::string& key)
{
    const std::size_t at = entry.find("\n" + key + "=");
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t start = at + key.size() + 2;
    return entry.substr(start, entry.find('\n', start) - start);
}

// The bytes printf writes for a format of plain characters and \NNN octal escapes.
std::optional<std::string> PrintfBytes(std::string_view format)
{
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '\\') {
            out += format[i];
            continue;
        }
        if (i + 3 >= format.size())
            return std::nullopt;
        int value = 0;
        for (int k = 1; k <= 3; ++k) {
            const char d = format[i + static_cast<std::size_t>(k)];
            if (d < '0' || d > '7')
                return std::nullopt;
            value = value * 8 + (d - '0');
        }
        out += static_cast<char>(value);
        i += 3;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string folder(fuzz::Bytes(data, size));
    for (char& c : folder)
        if (c == '\0')
            c = '_';
    const std::string program = "/" + folder + "/ZOBU2005";
    const std::string entry = LauncherEntry(program);
    FUZZ_CHECK(QUtf8StringView(entry).isValidUtf8());

    const auto exec = Line(entry, "Exec");
    FUZZ_CHECK(exec.has_value());
    const auto argv = desktopexec::ReadExec(*exec);
    FUZZ_CHECK(argv.has_value());
    if (QUtf8StringView(program).isValidUtf8()) {
        FUZZ_CHECK(*argv == std::vector<std::string>{program});
        const auto path = Line(entry, "Path");
        FUZZ_CHECK(path && desktopexec::KeyFileValue(*path) == std::filesystem::path(program).parent_path().string());
        return 0;
    }
    FUZZ_CHECK(!Line(entry, "Path"));
    FUZZ_CHECK(argv->size() == 3 && (*argv)[0] == "sh" && (*argv)[1] == "-c");
    const std::string& command = (*argv)[2];
    const std::string head = "p=\"$(printf '", tail = "x')\"; exec \"${p%x}\"";
    FUZZ_CHECK(command.starts_with(head) && command.ends_with(tail));
    const std::string_view format(command.data() + head.size(), command.size() - head.size() - tail.size());
    FUZZ_CHECK(format.find('\'') == std::string_view::npos && format.find('%') == std::string_view::npos);
    FUZZ_CHECK(PrintfBytes(format) == program);
    return 0;
}

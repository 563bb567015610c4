#include "admin/core/DesktopEntry.h"

namespace zobu {

std::string EscapeValue(std::string_view value)
{
    std::string out;
    for (const char c : value) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string ExecArgument(std::string_view argument)
{
    constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string arg;
    // A literal percent sign is doubled wherever it stands.
    for (const char c : argument) {
        arg += c;
        if (c == '%')
            arg += '%';
    }
    if (!arg.empty() && arg.find_first_of(reserved) == std::string::npos)
        return EscapeValue(arg);
    std::string quoted = "\"";
    for (const char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return EscapeValue(quoted);
}

std::string LauncherEntry(const std::filesystem::path& executable)
{
    return std::string("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.4\n"
                       "Name=") + kShortcutName + "\n"
           + "Comment=" + kShortcutComment + "\n"
           + "Exec=" + ExecArgument(executable.string()) + "\n"
           + "Path=" + EscapeValue(executable.parent_path().string()) + "\n"
           + "Icon=" + kIconName + "\n"
           + "Terminal=false\n"
             "Categories=Education;Languages;\n";
}

std::string SubmenuDirectoryEntry()
{
    return std::string("[Desktop Entry]\n"
                       "Type=Directory\n"
                       "Version=1.4\n"
                       "Name=云梯录入教程\n"
                       "Icon=") + kIconName + "\n";
}

std::string SubmenuMergeFile(std::string_view launcherId)
{
    return std::string("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
                       "<Menu>\n"
                       "  <Name>Applications</Name>\n"
                       "  <Menu>\n"
                       "    <Name>") + kSubmenuName + "</Name>\n"
           + "    <Directory>" + kSubmenuName + ".directory</Directory>\n"
           + "    <Include><Filename>" + std::string(launcherId) + "</Filename></Include>\n"
           + "  </Menu>\n"
             "</Menu>\n";
}

} // namespace zobu

/*
 * Builds the text of desktop-menu files as strings and writes nothing to disk itself.
 * LauncherEntry sets the value from ExecLine among mostly fixed keys; ExecLine relies on
 * ExecArgument, which quotes for the Exec syntax and then hands the result to EscapeValue for the
 * key-file syntax. That order has to stay, because a reader undoes the layers in reverse: string
 * escapes first, quoting second.
 */
#include "admin/core/DesktopEntry.h"

#include <QUtf8StringView>

#include <cstdio>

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
    // An empty argument also goes on to the quoting below, since without quotes it would disappear
    // from the command line.
    if (!arg.empty() && arg.find_first_of(reserved) == std::string::npos)
        return EscapeValue(arg);
    std::string quoted = "\"";
    for (const char c : arg) {
        // For example a$b is quoted as "a\$b", and EscapeValue then doubles the backslash, so the
        // entry holds "a\\$b".
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return EscapeValue(quoted);
}

namespace {

// Path= only for a folder name in UTF-8: the entry's strings must be UTF-8, and the program
// finds its folder from its own file, not from the folder it is started in.
std::string WorkingFolderLine(const std::string& folder)
{
    if (!QUtf8StringView(folder).isValidUtf8())
        return {};
    return "Path=" + EscapeValue(folder) + "\n";
}

} // namespace

std::string ExecLine(std::string_view executable)
{
    if (QUtf8StringView(executable).isValidUtf8())
        return ExecArgument(executable);
    // printf writes the path's bytes back; the "x" keeps a trailing newline from being cut.
    std::string bytes;
    for (const unsigned char c : executable) {
        // Only characters that mean themselves both to printf and inside the shell's single quotes
        // are copied, so a percent sign, a quote or a space takes the octal way.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '_') {
            bytes += static_cast<char>(c);
        } else {
            char octal[8];
            // Byte 0xE9 becomes \351. The width is fixed at three digits so that a digit following
            // in the path is not read as part of the escape.
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            bytes += octal;
        }
    }
    // ExecArgument doubles the percent sign of ${p%x} and escapes the dollar signs and quotes, so
    // sh receives the script as written here. The quotes around ${p%x} keep a path with spaces one
    // word, and exec replaces the shell with the program.
    return "sh -c " + ExecArgument("p=\"$(printf '" + bytes + "x')\"; exec \"${p%x}\"");
}

std::string LauncherEntry(const std::filesystem::path& executable)
{
    return std::string("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.4\n"
                       "Name=") + kShortcutName + "\n"
           + "Comment=" + kShortcutComment + "\n"
           + "Exec=" + ExecLine(executable.string()) + "\n"
           + WorkingFolderLine(executable.parent_path().string())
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

// The Directory element refers to kSubmenuName with the ending .directory, so the text of
// SubmenuDirectoryEntry must be stored under that file name for the submenu to get its title and
// icon.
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

/*
 * Copies the help pages and keyboard pictures both into the installation and into a temporary
 * build folder, and compiles them there into ZobuHelp.chm with chmcmd. WriteHelp drives the rest:
 * it gathers file names for the project, reads page titles for the contents, runs the compiler
 * through the shell and clears the build times before it stores the result. Pictures must already
 * be in the installation folder to be included.
 */
#include "HelpFile.h"

#include "KeyboardPictures.h"
#include "OutputFile.h"

#include "platform/core/Cp936.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace zobu::mkdata {
namespace {

const char* const HelpTitle = "云梯录入教程（ZOBU2005）帮助";

// A folder under the system's temporary folder, removed with the object.
class BuildFolder {
public:
    BuildFolder()
    {
        // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
        // afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "zobu-help-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw FileError("cannot make a folder for the help build");
        path_ = pattern;
    }
    ~BuildFolder()
    {
        // With an error_code a failed removal is not thrown; an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Overwrites four bytes in place, lowest byte first. The caller must make sure that at + 4 does
// not pass the end.
void PutLe32At(std::string& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace

// The order here becomes the order of the contents, and each page needs a title or WriteHelp
// throws.
const std::vector<std::string>& HelpPages()
{
    static const std::vector<std::string> pages = {"index.html", "english.html", "keys.html", "roots.html",
        "codes.html", "practice.html", "test.html", "record.html", "settings.html"};
    return pages;
}

const std::vector<const char*>& HelpPictures()
{
    static const std::vector<const char*> pictures = {EnglishKeyboardFile, RootKeyboardFile};
    return pictures;
}

std::string PageTitle(std::string_view html)
{
    const size_t start = html.find("<title>");
    const size_t end = html.find("</title>");
    // The last test catches a closing tag that stands before the opening one, where the length
    // below would wrap around.
    if (start == std::string_view::npos || end == std::string_view::npos || end < start)
        return {};
    // 7 is the length of the opening tag. With the tag at 0, the title Keys and the closing tag at
    // 11, this takes 4 bytes from position 7.
    return std::string(html.substr(start + 7, end - start - 7));
}

std::string HelpProject(const std::vector<std::string>& files)
{
    std::string hhp = "[OPTIONS]\r\nCompatibility=1.1 or later\r\nCompiled file=ZobuHelp.chm\r\n"
                      "Contents file=toc.hhc\r\nDefault topic=index.html\r\nDefault Window=main\r\n"
                      "Display compile progress=No\r\nFull-text search=Yes\r\nLanguage=0x804 Chinese (PRC)\r\n"
                      "Title=" + Utf8ToCp936(HelpTitle) + "\r\n\r\n[WINDOWS]\r\nmain=\"" + Utf8ToCp936(HelpTitle)
        + "\",\"toc.hhc\",,\"index.html\",\"index.html\",,,,,0x2520,,0x387e,,,,,,,,0\r\n\r\n[FILES]\r\n";
    for (const std::string& f : files)
        hhp += f + "\r\n";
    return hhp;
}

std::string HelpContents(const std::vector<std::pair<std::string, std::string>>& pages)
{
    std::string hhc = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n<html><head>"
                      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head><body>\r\n"
                      "<ul>\r\n";
    for (const auto& [file, title] : pages)
        hhc += "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" + Utf8ToCp936(title)
            + "\"><param name=\"Local\" value=\"" + file + "\"></object>\r\n";
    return hhc + "</ul>\r\n</body></html>\r\n";
}

void ClearChmTimes(std::string& chm)
{
    if (chm.size() >= 0x18 && chm.compare(0, 4, "ITSF") == 0)
        PutLe32At(chm, 0x10, 0);
    // #SYSTEM entry 10 (build time, 4 bytes), followed by entry 9 (the compiler's name).
    const std::string entry("\x0A\x00\x04\x00", 4);
    // The four bytes of the pattern can also occur by chance, so a match counts only when entry 9
    // follows directly. For a match at 100 the time is in bytes 104 to 107, and 09 00 must stand
    // at 108 and 109.
    for (size_t at = chm.find(entry); at != std::string::npos; at = chm.find(entry, at + 1)) {
        if (at + 10 <= chm.size() && chm[at + 8] == '\x09' && chm[at + 9] == '\x00') {
            PutLe32At(chm, at + 4, 0);
            break;
        }
    }
}

void WriteHelp(const std::filesystem::path& dataDir, const std::filesystem::path& installDir)
{
    const std::filesystem::path source = dataDir / "help";
    BuildFolder build;
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> contents;
    for (const auto& entry : std::filesystem::directory_iterator(source))
        files.push_back(entry.path().filename().string());
    // A directory iterator promises no order; sorting keeps the project's file list the same from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& name : files) {
        const std::string bytes = ReadWholeFile(source / name);
        WriteIfChanged(installDir / "Help" / name, bytes);
        WriteIfChanged(build.path() / name, bytes);
    }
    // The keyboard pictures of the program's own windows, drawn before the help.
    for (const char* picture : HelpPictures()) {
        // A picture not drawn yet is left out of the help and does not stop the build.
        if (!std::filesystem::exists(installDir / picture))
            continue;
        const std::string bytes = ReadWholeFile(installDir / picture);
        WriteIfChanged(installDir / "Help" / picture, bytes);
        WriteIfChanged(build.path() / picture, bytes);
        files.push_back(picture);
    }
    // The contents follow the reading order of HelpPages, not the sorted file list.
    for (const std::string& page : HelpPages()) {
        const std::string title = PageTitle(ReadWholeFile(source / page));
        if (title.empty())
            throw ZobuError("help page " + page + " has no title");
        contents.emplace_back(page, title);
    }
    WriteIfChanged(build.path() / "ZobuHelp.hhp", HelpProject(files));
    WriteIfChanged(build.path() / "toc.hhc", HelpContents(contents));
    // The shell enters the build folder first, because the project names its files without a path
    // and the compiled file is expected there.
    const std::string command = "cd '" + build.path().string() + "' && chmcmd --no-html-scan ZobuHelp.hhp >chmcmd.log 2>&1";
    // Exit status 0 is not enough: the compiled file must exist as well.
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(build.path() / "ZobuHelp.chm"))
        throw ZobuError("chmcmd (Debian package fp-utils) could not compile the help; see its log in "
            + build.path().string());
    std::string chm = ReadWholeFile(build.path() / "ZobuHelp.chm");
    ClearChmTimes(chm);
    WriteIfChanged(installDir / "ZobuHelp.chm", chm);
}

} // namespace zobu::mkdata

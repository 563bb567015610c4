/*
 * Loads the contents and start page of a help archive and proves, before the constructor returns,
 * that the start page and the pages the contents link to can be read. The system record names
 * both; fallbacks apply where it does not.
 */
#include "about/core/HelpBook.h"

#include "platform/core/Errors.h"

namespace zobu {

HelpBook::HelpBook(const std::filesystem::path& chm) : archive_(chm)
{
    const ChmSystemInfo system = ParseChmSystem(archive_.Read("/#SYSTEM").value_or(std::string()));
    std::string contents = NormaliseChmPath(system.ContentsFile);
    // An absent or unreadable "/#SYSTEM" arrives here as an empty name as well.
    if (contents.empty())
        contents = archive_.FindBySuffix(".hhc");
    const std::optional<std::string> hhc = contents.empty() ? std::nullopt : archive_.Read(contents);
    if (!hhc)
        throw FileError("文件已损坏：读不出帮助的目录");
    for (HelpTopic& topic : ParseSitemap(*hhc)) {
        topic.Local = NormaliseChmPath(topic.Local);
        topics_.push_back(std::move(topic));
    }
    if (topics_.empty())
        throw FileError("帮助的目录是空的");
    startPage_ = NormaliseChmPath(system.DefaultTopic);
    if (startPage_.empty())
        startPage_ = topics_.front().Local;
    // A truncated file loses its last pages first: every page of the contents must read.
    if (!archive_.Read(startPage_))
        throw FileError("文件已损坏：读不出帮助的首页");
    // A topic without a page, such as a mere heading, is allowed.
    for (const HelpTopic& topic : topics_)
        if (!topic.Local.empty() && !archive_.Read(topic.Local))
            throw FileError("文件已损坏：读不出页面 " + topic.Local);
}

} // namespace zobu

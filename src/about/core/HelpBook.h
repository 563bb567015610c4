#pragma once
// A compiled help file opened for reading: its table of contents, its start page
// and its files.
#include "about/core/ChmArchive.h"
#include "about/core/HelpContents.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zobu {

class HelpBook {
public:
    // Throws FileError with the reason (in the user's language) when the file is
    // missing, is not a CHM, or its contents or start page cannot be read.
    explicit HelpBook(const std::filesystem::path& chm);

    // Topics of the contents; Local is turned into a path inside the archive.
    const std::vector<HelpTopic>& Topics() const { return topics_; }
    const std::string& StartPage() const { return startPage_; }
    // A file by its path inside the archive ("/index.html").
    std::optional<std::string> Read(const std::string& path) const { return archive_.Read(path); }

private:
    ChmArchive archive_;
    std::vector<HelpTopic> topics_;
    std::string startPage_;
};

} // namespace zobu

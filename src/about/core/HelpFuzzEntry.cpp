#include "about/core/HelpFuzzEntry.h"

#include "about/core/HelpBook.h"
#include "platform/core/Errors.h"
#include "platform/core/UniqueFd.h"

#include <string>
#include <sys/mman.h>

namespace zobu {

int ExploreHelpBytes(const std::uint8_t* data, std::size_t size)
{
    // chmlib opens files by name only: the bytes go into an anonymous memory file
    // reached through /proc.
    UniqueFd fd(::memfd_create("zobu-help", MFD_CLOEXEC));
    if (!fd.Valid() || !WriteFull(fd.Get(), data, size))
        return 0;
    try {
        const HelpBook book("/proc/self/fd/" + std::to_string(fd.Get()));
        for (const HelpTopic& topic : book.Topics())
            (void)book.Read(topic.Local);
    } catch (const FileError&) {
    }
    return 0;
}

} // namespace zobu

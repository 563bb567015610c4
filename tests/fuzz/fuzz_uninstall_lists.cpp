// The two lists the uninstall reads, as any bytes. First byte even: the installation's
// manifest, whose names never reach outside the folder and survive being written again.
// Odd: fcitx5's profile, from which 松风五笔 goes in one edit (a second finds nothing).
#include "FuzzSupport.h"

#include "admin/core/FcitxProfile.h"
#include "admin/core/InstallManifest.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace zobu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view body = fuzz::Bytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        fuzz::WriteInput(kManifestName, body);
        const auto names = ReadManifest(fuzz::Folder());
        if (!names) {
            FUZZ_CHECK(body.size() > kManifestMaxBytes);
            return 0;
        }
        std::vector<std::string> texts;
        for (const std::filesystem::path& name : *names) {
            FUZZ_CHECK(name.is_relative() && !name.empty());
            for (const std::filesystem::path& part : name)
                FUZZ_CHECK(part != ".." && part != "." && !part.empty());
            texts.push_back(name.string());
        }
        const auto again = ParseManifest(ManifestText(texts));
        FUZZ_CHECK(again.size() <= names->size());
        for (const std::filesystem::path& name : again)
            FUZZ_CHECK(std::find(names->begin(), names->end(), name) != names->end());
        return 0;
    }
    const auto edited = FcitxProfileWithout(body, "korin");
    if (edited)
        FUZZ_CHECK(!FcitxProfileWithout(*edited, "korin"));
    return 0;
}

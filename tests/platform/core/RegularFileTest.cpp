/*
 * Runs ReadRegularFile over a table of paths and byte caps. A case with content must return
 * exactly that text. A case without it must throw a FileError whose message contains the path, so
 * a user can tell which file was refused.
 */
#include "platform/core/Errors.h"
#include "platform/core/RegularFile.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

using namespace zobu;

TEST(RegularFile, OnlyRegularFilesWithinTheCapAreRead)
{
    TempDir dir;
    WriteBytes(dir / "text", "twelve bytes");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        const char* what;
        std::filesystem::path path;
        std::uint64_t cap;
        std::optional<std::string> content; // nothing: refused
    };
    // The text is twelve bytes long, so a cap of 12 lets it through and a cap of 11 refuses it:
    // the cap is inclusive. The other refusals have a cap of 1 MiB.
    const Case cases[] = {
        {"a regular file", dir / "text", 12, "twelve bytes"},
        {"a regular file over the cap", dir / "text", 11, std::nullopt},
        {"an endless device", "/dev/zero", 1u << 20, std::nullopt},
        {"a pipe without a writer", dir / "pipe", 1u << 20, std::nullopt},
        {"a folder", dir / "folder", 1u << 20, std::nullopt},
        {"a missing file", dir / "missing", 1u << 20, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.content) {
            EXPECT_EQ(ReadRegularFile(c.path, c.cap), *c.content);
            continue;
        }
        try {
            ReadRegularFile(c.path, c.cap);
            ADD_FAILURE() << "read";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.path.string()), std::string::npos) << e.what();
        }
    }
}

#include "admin/core/InputMethodInstall.h"
#include "common/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// ibus-table lists the engines of the user's folder it scans; the installed table must
// be there, named 松风五笔 even in the C locale, so that the configured name finds it.
TEST(InputMethodInstall, IbusTableListsTheInstalledTableAsSongfengWubiInTheCLocale)
{
    test::UserFolders user;
    const ImeInstallResult r = InstallImeFiles(fs::path(ZOBU_BINARY_DIR) / "ZOBU2005", UserImeInstallPlaces());
    ASSERT_TRUE(r.ibus) << r.problem;
    const std::string listing = Output("env LC_ALL=C LANGUAGE= /usr/libexec/ibus-engine-table --xml 2>/dev/null");
    const auto engine = listing.find("<name>table:korin</name>");
    ASSERT_NE(engine, std::string::npos) << listing;
    EXPECT_EQ(listing.find("<longname>松风五笔</longname>", engine), listing.find("<longname>", engine)) << listing;
}

} // namespace

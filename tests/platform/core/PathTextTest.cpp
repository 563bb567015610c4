/*
 * Checks that paths turned into code page 936 bytes come back unchanged, including characters the
 * page lacks, which take a four-byte form.
 */
#include "platform/core/PathText.h"

#include "platform/core/Cp936.h"

#include <gtest/gtest.h>

using namespace zobu;

TEST(PathText, EveryPathSurvivesAndCodePage936TextIsUnchanged)
{
    const struct {
        const char* path;
        bool fourByte; // holds a character code page 936 lacks
    } cases[] = {
        {"/opt/ZOBU2005/Background/LYZMUSIC1.MID", false},
        {"/home/林/云梯/乗.mid", false},
        {"/tmp/云梯😀/x.jpg", true},
        {"/tmp/ㄱ", true},
        {"/tmp/😀😀", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string bytes = PathToCp936(c.path);
        EXPECT_EQ(Cp936ToPath(bytes), std::filesystem::path(c.path));
        EXPECT_EQ(HasFourByteForm(bytes), c.fourByte);
        // Without such characters the bytes must equal the ordinary conversion. With them they
        // can't, as Utf8ToCp936 puts a question mark in their place and the path would be lost.
        if (!c.fourByte) {
            EXPECT_EQ(bytes, Utf8ToCp936(c.path));
        }
    }
    // The pair B1 81, "0", 81 "0": the bytes 81 30 81 30 inside are not a four-byte form.
    EXPECT_FALSE(HasFourByteForm("\xB1\x81" "0\x81" "0"));
}

/*
 * Checks how the maker's addresses are read from Name = value lines and how a mail address becomes
 * a mailto link with a fixed subject. The parser takes its text directly, so most checks need no
 * disk; the last test goes through the file reader in a temporary folder. On both paths bad input
 * has to end in a FileError.
 */
#include "about/core/MailLink.h"
#include "about/core/MakerContact.h"
#include "platform/core/Errors.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

using namespace zobu;

TEST(MailLink, SubjectIsPercentEncodedUtf8)
{
    EXPECT_EQ(MailtoUrl("author@example.org"),
        "mailto:author@example.org?subject=%E4%BA%91%E6%A2%AF%E5%BD%95%E5%85%A5%E6%95%99%E7%A8%8B%EF%BC%88ZOBU2005%EF"
        "%BC%89%E7%94%A8%E6%88%B7%E7%9A%84%E6%9D%A5%E4%BF%A1");
    // Characters that mean something inside a URL, such as & and #, must be escaped or they would
    // cut the subject short. The slash is escaped too, while ~-._ stay as they are.
    EXPECT_EQ(PercentEncode("a b&c=d?e#f/~-._"), "a%20b%26c%3Dd%3Fe%23f%2F~-._");
}

TEST(MakerContact, ReadsBothAddressesAndRefusesMalformedOnes)
{
    // One input covers a comment line, a blank line, CR LF ends, and spaces around the equals sign
    // and after the value; none of these may end up in the addresses.
    const MakerContact c = ParseMakerContact("# comment\r\nHomePage = https://x.example.org/zobu \r\n\r\n"
                                             "Email=lin.yz+zobu@x.example.org\r\n");
    EXPECT_EQ(c.HomePage, "https://x.example.org/zobu");
    EXPECT_EQ(c.Email, "lin.yz+zobu@x.example.org");

    const std::pair<const char*, const char*> bad[] = {
        {"no e-mail", "HomePage=http://x.org/\n"},
        {"no home page", "Email=a@x.org\n"},
        {"not a web address", "HomePage=file:///etc/passwd\nEmail=a@x.org\n"},
        {"scheme alone", "HomePage=https://\nEmail=a@x.org\n"},
        {"space in address", "HomePage=http://x.org/a b\nEmail=a@x.org\n"},
        // Addresses that Qt, which opens them, reads otherwise or not at all.
        {"no host", "HomePage=http://:80/zobu\nEmail=a@x.org\n"},
        {"only a user", "HomePage=http://me@/\nEmail=a@x.org\n"},
        {"unclosed bracket", "HomePage=http://[::1/\nEmail=a@x.org\n"},
        {"port out of range", "HomePage=http://x.org:99999/\nEmail=a@x.org\n"},
        {"broken percent", "HomePage=http://x.org/%zz\nEmail=a@x.org\n"},
        {"query in e-mail", "HomePage=http://x.org/\nEmail=a@x.org?cc=b@y.org\n"},
        {"two @", "HomePage=http://x.org/\nEmail=a@b@x.org\n"},
        {"empty local part", "HomePage=http://x.org/\nEmail=@x.org\n"},
    };
    for (const auto& [what, text] : bad)
        EXPECT_THROW(ParseMakerContact(text), FileError) << what;
}

TEST(MakerContact, MissingFileIsAFileError)
{
    TempDir dir;
    // The folder is still empty here, so the same call has to fail first and succeed once the file
    // is written.
    EXPECT_THROW(ReadMakerContact(dir.path()), FileError);
    WriteBytes(dir / kContactFile, "HomePage=http://x.org/\nEmail=a@x.org\n");
    EXPECT_EQ(ReadMakerContact(dir.path()).Email, "a@x.org");
}

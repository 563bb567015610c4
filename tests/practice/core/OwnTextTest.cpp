/*
 * Runs LoadOwnText on files and on clipboard strings against a small code table, then reads back
 * the practice text it leaves in the run folder. The tests cover decoding, the counts of dropped
 * and uncoded characters, the message for the user, and refusals, which must leave the earlier
 * practice text as it was.
 */
#include "practice/core/OwnText.h"

#include "platform/core/Cp936.h"
#include "platform/core/ReadOnlyFile.h"
#include "wubi/core/CodeTable.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace zobu {
namespace {

namespace fs = std::filesystem;

std::string Utf16(const char* utf8, bool bigEndian)
{
    // The byte order mark is written first, so the file itself tells its byte order.
    QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                           QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(QString::fromUtf8(utf8));
    // The result holds zero bytes, so it is copied by length and not as a C string.
    return bytes.toStdString();
}

class OwnTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The four-character word has a code of its own, which lets a text reach one key per
        // character; 囯 and the comma are left out on purpose.
        const std::vector<CodeRecord> records = {{Utf8ToCp936("中"), "k"},
                                                 {Utf8ToCp936("国"), "l"},
                                                 {Utf8ToCp936("人"), "w"},
                                                 {Utf8ToCp936("民"), "n"},
                                                 {Utf8ToCp936("中国人民"), "kllw"}};
        WriteBytes(dir_ / "ZOBU.FSW", EncodeCodeTable(records));
        // The table is opened here and not in the member list because its file has to be written
        // first.
        table_.emplace(dir_ / "ZOBU.FSW");
        fs::create_directories(run_);
    }
    std::string Practised() const { return Cp936ToUtf8(ReadBytes(OwnTextFile(run_))); }

    // dir_ must be declared first: run_ is built from it, and table_ is destroyed before it.
    TempDir dir_;
    fs::path run_ = dir_ / "run";
    std::optional<ReadOnlyFile> table_;
};

TEST_F(OwnTextTest, EveryEncodingOfAFileGivesTheSameText)
{
    // The UTF-8 mark is a literal of its own, since the digits of 2026 would otherwise be read as
    // part of the last hex escape.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-8", "2026 中国人民，abc\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "2026 中国人民，abc\r\n"},
        {"GBK", Utf8ToCp936("2026 中国人民，abc\r\n")},
        {"UTF-16LE", Utf16("2026 中国人民，abc\r\n", false)},
        {"UTF-16BE", Utf16("2026 中国人民，abc\r\n", true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir_ / "mine.txt", c.bytes);
        const OwnText text = LoadOwnText(dir_ / "mine.txt", run_, &*table_);
        // Stops here on failure, because Practised would otherwise read the text left by the case
        // before. The dropped count below is the same with and without a mark, so a mark is not
        // counted as a character.
        ASSERT_EQ(text.status, OwnTextStatus::Ready);
        EXPECT_EQ(Practised(), "中国人民，");
        EXPECT_EQ(text.characters, 5u);
        EXPECT_EQ(text.dropped, 10u); // four digits, a space, three letters, CR and LF
        EXPECT_DOUBLE_EQ(text.fewestPerCharacter, 1.0); // the word code, then one key for the comma
        EXPECT_FALSE(OwnTextMessage(text, "mine.txt").isEmpty());
    }
}

TEST_F(OwnTextTest, TheClipboardKeepsWhatAPracticeHoldsAndCountsCharactersWithoutACode)
{
    // The picture character takes two UTF-16 units in the QString but counts as one dropped
    // character.
    const OwnText text = LoadOwnText(QStringLiteral("中国😀囯人民"), run_, &*table_);
    ASSERT_EQ(text.status, OwnTextStatus::Ready);
    EXPECT_EQ(Practised(), "中国囯人民");
    EXPECT_EQ(text.dropped, 1u);   // the picture character has no place in code page 936
    EXPECT_EQ(text.uncoded, 1);    // 囯 is in code page 936 but not in the table
    EXPECT_TRUE(OwnTextMessage(text, "剪贴板").contains(QStringLiteral("没有编码")));
    EXPECT_FALSE(fs::exists(run_ / "Clipboard.txt"));

    const OwnText whole = LoadOwnText(QStringLiteral("中国人民"), run_, &*table_);
    EXPECT_EQ(whole.status, OwnTextStatus::Ready);
    // Four keys of kllw over four characters. Nothing was dropped or uncoded either, which is why
    // the message is empty.
    EXPECT_EQ(whole.fewestPerCharacter, 1.0);
    EXPECT_TRUE(OwnTextMessage(whole, "剪贴板").isEmpty()); // nothing to tell: the lesson just starts
}

TEST_F(OwnTextTest, WhatCannotBePractisedIsRefusedWithItsReasonAndLeavesTheLastTextAlone)
{
    // A good text goes in first, so that the end of the test can show it survived the refusals.
    WriteBytes(dir_ / "good.txt", "中国");
    ASSERT_EQ(LoadOwnText(dir_ / "good.txt", run_, &*table_).status, OwnTextStatus::Ready);

    WriteBytes(dir_ / "english.txt", "only English words here\n");
    // The length 16 is needed because the literal holds zero bytes and would otherwise end at the
    // first one.
    WriteBytes(dir_ / "binary.dat", std::string("\x7F" "ELF\0\0\0\0\x01\x02\x03\0\0\0\0\0", 16) + std::string(4096, '\0'));
    // All five loads run while this array is being built, before the loop checks any of them.
    const struct {
        const char* name;
        OwnText text;
        OwnTextStatus status;
        const char* says;
    } cases[] = {
        {"no Chinese", LoadOwnText(dir_ / "english.txt", run_, &*table_), OwnTextStatus::NoChinese, "没有可以练习的汉字"},
        {"not text", LoadOwnText(dir_ / "binary.dat", run_, &*table_), OwnTextStatus::NotText, "不是文本文件"},
        {"missing", LoadOwnText(dir_ / "gone.txt", run_, &*table_), OwnTextStatus::Unreadable, "无法读取"},
        {"a folder", LoadOwnText(dir_.path(), run_, &*table_), OwnTextStatus::Unreadable, "无法读取"},
        {"empty clipboard", LoadOwnText(QStringLiteral(" \n"), run_, &*table_), OwnTextStatus::NoChinese, "没有可以练习的汉字"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text.status, c.status);
        EXPECT_TRUE(OwnTextMessage(c.text, "x").contains(QString::fromUtf8(c.says)));
    }
    EXPECT_EQ(Practised(), "中国");
    // One entry means the refused loads left no partial or extra file beside the practice text.
    EXPECT_EQ(std::distance(fs::directory_iterator(run_), fs::directory_iterator()), 1);
}

} // namespace
} // namespace zobu

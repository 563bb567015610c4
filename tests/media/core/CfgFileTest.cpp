#include "media/core/CfgFile.h"
#include "media/core/DefaultMedia.h"

#include "common/FileBytes.h"
#include "common/KillWhileWriting.h"
#include "common/TempDir.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// Builds a record with the music in the given order; MusicCount grows with each entry. Nothing
// checks the bound, so a caller must not pass more entries than Music holds. Nine is the longest
// list used here.
TCfgData Record(std::string background, std::initializer_list<std::string> music)
{
    TCfgData d;
    d.BackgroundPath = std::move(background);
    for (const auto& m : music)
        d.Music[d.MusicCount++] = m;
    return d;
}

} // namespace

TEST(CfgFile, RoundTripsAndFieldLimits)
{
    struct Case {
        const char* name;
        TCfgData written;
        std::size_t fileSize;
        TCfgData read; // what comes back
    };
    // Texts in the record are code page 936 bytes, not UTF-8, so these two characters take four
    // bytes.
    const std::string gbkPath = "/opt/zobu/Background/\xB1\xB3\xBE\xB0.jpg"; // 背景
    // Full paths outside the file's folder are stored as they stand.
    const std::string p255 = "/" + std::string(254, 'b'), m510 = "/" + std::string(509, 'm');
    const Case cases[] = {
        {"one piece", Record(gbkPath, {"/opt/zobu/Background/LYZMUSIC1.MID"}), 772,
         Record(gbkPath, {"/opt/zobu/Background/LYZMUSIC1.MID"})},
        {"no music", Record("/x.bmp", {}), 260, Record("/x.bmp", {})},
        {"empty record", TCfgData{}, 260, TCfgData{}},
        {"255-byte background", Record(p255, {"/a"}), 772, Record(p255, {"/a"})},
        {"510-byte music", Record("/b", {m510, "/c"}), 1284, Record("/b", {m510, "/c"})},
        {"nine pieces", Record("/b", {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"}), 260 + 9 * 512,
         Record("/b", {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"})},
    };
    TempDir dir;
    const auto path = dir / "ZOBU.CFG";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so "no music" with its 260 bytes also replaces a longer file
        // of 772.
        WriteCfg(c.written, path);
        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(bytes.size(), c.fileSize);
        // The reserved byte lies right behind the background field, so a 255-byte path written one
        // byte too far would show here.
        EXPECT_EQ(bytes[257], '\0');
        EXPECT_EQ(ReadCfg(path), c.read);
    }
}

TEST(CfgFile, LayoutAndFillerAreAsStored)
{
    const std::string bytes = EncodeCfg(Record("/A", {"/C"}));
    // The length is passed because the literal contains a zero, where a plain conversion to
    // std::string would stop.
    EXPECT_EQ(bytes.substr(0, 5), std::string("/A*/\0", 5));
    // Byte 256 ends the background field, 257 is reserved, and 258 and 259 hold the count with the
    // low byte first: 01 00 is one piece.
    EXPECT_EQ(bytes.substr(256, 4), std::string("\0\0\x01\0", 4));
    EXPECT_EQ(bytes.substr(260, 5), std::string("/C*/\0", 5));

    // Filler after a terminator, whatever its value, and the reserved byte are ignored;
    // a second "*/" does not move the end of the text.
    std::string garbled = bytes;
    for (std::size_t i = 4; i < 257; ++i)
        garbled[i] = static_cast<char>(i);
    garbled.replace(10, 2, "*/");
    garbled[257] = '\x7F';
    garbled.replace(264, 4, "x*/y");
    TempDir dir;
    WriteBytes(dir / "ZOBU.CFG", garbled);
    EXPECT_EQ(ReadCfg(dir / "ZOBU.CFG"), Record("/A", {"/C"}));
}

TEST(CfgFile, DamagedFilesFailAsMissingOnes)
{
    const std::string one = EncodeCfg(Record("/b", {"/m"}));
    std::string count10 = EncodeCfg(Record("/b", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // Together with the 512 bytes appended next, the file is long enough for ten entries, so only
    // the count itself can be the reason for refusing it.
    count10[258] = 10;
    count10 += std::string(512, '\0');
    std::string countHuge = one;
    // The low byte stays 1, which makes the count 0xFF01. As a signed 16-bit number that is -255,
    // so a check against the upper limit alone would not catch it.
    countHuge[259] = '\xFF';
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"259 bytes", one.substr(0, 259)},
        {"record cut short", one.substr(0, 771)},
        {"count 10", count10},
        {"count 0xFF01", countHuge},
    };
    TempDir dir;
    // A missing file throws the same type as the damaged ones below, so a caller can handle both
    // in one place.
    EXPECT_THROW(ReadCfg(dir / "missing.cfg"), FileError);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "ZOBU.CFG", c.bytes);
        EXPECT_THROW(ReadCfg(dir / "ZOBU.CFG"), FileError);
    }
    // Extra bytes after the last record are not part of the record.
    WriteBytes(dir / "ZOBU.CFG", one + "tail");
    EXPECT_EQ(ReadCfg(dir / "ZOBU.CFG"), Record("/b", {"/m"}));
}

TEST(CfgFile, TruncatedAndRandomFilesGiveARecordOrAFileError)
{
    const std::string full = EncodeCfg(Record("/b", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    std::vector<std::string> inputs;
    // The full file has 260 + 9 * 512 = 4868 bytes and the longest prefix taken is 695 * 7 = 4865,
    // so even that one lacks the end of its last entry.
    for (std::size_t n = 0; n <= full.size(); n += 7)
        inputs.push_back(full.substr(0, n));
    // The fixed seed gives the same inputs in every run, so a failure can be repeated.
    std::mt19937 rng(5);
    for (int i = 0; i < 200; ++i) {
        std::string r(rng() % 5000, '\0');
        for (char& ch : r)
            ch = static_cast<char>(rng() % 4 == 0 ? '*' : rng() % 4 == 0 ? '/' : rng());
        if (r.size() > 259) { // mostly plausible counts, so that records get read
            // Counts run from 0 to 11, so some lie above the limit.
            r[258] = static_cast<char>(rng() % 12);
            r[259] = 0;
        }
        inputs.push_back(r);
    }
    TempDir dir;
    // A relative path is joined to the folder: at most that much longer than its field.
    const std::size_t folderBytes = dir.path().string().size() + 1;
    for (const auto& bytes : inputs) {
        WriteBytes(dir / "ZOBU.CFG", bytes);
        // Either outcome passes: a record that keeps the bounds below, or a FileError. Any other
        // exception escapes and fails the test.
        try {
            const TCfgData d = ReadCfg(dir / "ZOBU.CFG");
            ASSERT_GE(d.MusicCount, 0);
            ASSERT_LE(d.MusicCount, MaxMusic);
            // A count is accepted only when the file really holds that many entries.
            ASSERT_GE(bytes.size(), 260u + 512u * d.MusicCount);
            ASSERT_LE(d.BackgroundPath.size(), 255u + folderBytes);
        } catch (const FileError&) {
        }
    }
}

TEST(CfgFile, FailedWriteLeavesNoTraceAndTheOldFileWhole)
{
    TempDir dir;
    EXPECT_THROW(WriteCfg(Record("/b", {"/m"}), dir / "no-such-folder" / "ZOBU.CFG"), FileError);

    // A folder in the file's place cannot be replaced: it stays, and no temporary file remains.
    std::filesystem::create_directory(dir / "ZOBU.CFG");
    WriteBytes(dir / "ZOBU.CFG" / "inside", "x");
    EXPECT_THROW(WriteCfg(Record("/b", {"/m"}), dir / "ZOBU.CFG"), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "ZOBU.CFG"));
    // The one entry is the folder ZOBU.CFG itself; a temporary file left beside it would make two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);


    TCfgData tooMany;
    // A count beyond the array is a mistake of the caller, not of the disk, so it has an exception
    // of its own and no file is created.
    tooMany.MusicCount = MaxMusic + 1;
    EXPECT_THROW(WriteCfg(tooMany, dir / "other.cfg"), std::out_of_range);
    EXPECT_FALSE(std::filesystem::exists(dir / "other.cfg"));
}

TEST(CfgFile, WriteReplacesAnExistingFile)
{
    TempDir dir;
    WriteCfg(Record("/old", {"1", "2", "3"}), dir / "ZOBU.CFG");
    WriteCfg(Record("/new", {"/4"}), dir / "ZOBU.CFG");
    EXPECT_EQ(ReadCfg(dir / "ZOBU.CFG"), Record("/new", {"/4"}));
    // The old file had 260 + 3 * 512 = 1796 bytes; none of its tail may remain.
    EXPECT_EQ(std::filesystem::file_size(dir / "ZOBU.CFG"), 772u);
}

namespace {

// An installation folder below the temporary one, with the default picture and music.
fs::path MakeInstall(const TempDir& dir, const fs::path& name)
{
    const fs::path root = dir / name;
    // The name may be several folders deep, as in the "long path" case, so the parents have to be
    // created too.
    fs::create_directories(root);
    WriteBytes(root / "ZOBU.BGP", "picture");
    for (int k = 1; k <= 8; ++k)
        WriteBytes(root / ("ZOBU.MU" + std::to_string(k)), "music");
    return root;
}

} // namespace

TEST(CfgFile, DefaultsAreStoredRelativeToTheFolderWhateverItIsCalled)
{
    // 60 characters of 3 UTF-8 bytes a folder: the full paths outgrow both fields.
    std::string longName;
    // One name is 60 * 3 = 180 bytes, within the 255 that common file systems allow, while three
    // of them together come to 540.
    for (int i = 0; i < 60; ++i)
        longName += "长";
    const struct {
        const char* name;
        fs::path folder;
    } cases[] = {
        {"plain", "ZOBU2005"},
        {"emoji", "云梯😀"},
        {"hangul jamo", "ㄱ"},
        {"long path", fs::path(longName) / longName / longName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path root = MakeInstall(dir, c.folder);
        TCfgData data;
        RestoreDefaultMedia(root, data);

        const std::string bytes = ReadBytes(root / "ZOBU.CFG");
        ASSERT_EQ(bytes.size(), 260u + 8 * 512);
        // The stored separator is a backslash on every platform. The 35 bytes are 32 of path, 2 of
        // terminator and one zero of filler.
        EXPECT_EQ(bytes.substr(0, 35), "Background\\BackgroundPicture.jpg*/" + std::string(1, '\0'));
        // Entry k, counted from 0, begins at 260 + k * 512, so this is the eighth and last one.
        EXPECT_EQ(bytes.substr(260 + 7 * 512, 27), "Background\\LYZMUSIC8.MID*/" + std::string(1, '\0'));

        const TCfgData read = ReadCfg(root / "ZOBU.CFG");
        // Reading joins the short stored texts to the folder again and must arrive at the same
        // entries that RestoreDefaultMedia left in memory.
        EXPECT_EQ(read, data);
        // The path has to come back exact even where the folder's name has no form in code page
        // 936, as with the emoji.
        EXPECT_EQ(CfgEntryPath(read.BackgroundPath), root / "Background" / "BackgroundPicture.jpg");
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(ReadBytes(CfgEntryPath(read.Music[k])), "music") << k;
    }
}

TEST(CfgFile, StoredPathsAreResolvedAgainstTheFolder)
{
    TempDir dir;
    const struct {
        const char* name;
        std::string stored;
        fs::path read;
    } cases[] = {
        {"relative", "Background\\LYZMUSIC1.MID", dir / "Background" / "LYZMUSIC1.MID"},
        // 乗 is 81 5C: its second byte is a backslash, not a separator.
        {"second byte 5C", "Background\\\x81\x5C.mid", dir / "Background" / "乗.mid"},
        {"full path of an older file", "/old/ZOBU2005/Background/LYZMUSIC2.MID", "/old/ZOBU2005/Background/LYZMUSIC2.MID"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCfgData stored;
        stored.MusicCount = 1;
        stored.Music[0] = c.stored;
        // EncodeCfg is given no folder, so the text reaches the field exactly as listed above, and
        // resolving it is left to ReadCfg.
        WriteBytes(dir / "ZOBU.CFG", EncodeCfg(stored));
        // An empty text has to stay an empty path; simply joined to the folder, it would name the
        // folder itself.
        EXPECT_EQ(CfgEntryPath(ReadCfg(dir / "ZOBU.CFG").Music[0]), c.read);
    }
}

TEST(CfgFile, PathsThatCannotBeStoredAreRefusedAndTheOldFileStays)
{
    TempDir dir;
    const fs::path root = MakeInstall(dir, "云梯😀");
    // One byte over each limit: 1 + 255 = 256 and 1 + 510 = 511.
    const std::string outside256 = "/" + std::string(255, 'b'), outside511 = "/" + std::string(510, 'm');
    const struct {
        const char* name;
        TCfgData data;
        const char* says;
    } cases[] = {
        {"256-byte background", Record(outside256, {"/m"}), "最多 255 字节"},
        {"511-byte music", Record("/b", {"/m", outside511}), "最多 510 字节"},
        {"emoji in a copied file's name", Record("/b", {CfgEntry(root / "Background" / "歌😀.mid")}), "GBK"},
        {"jamo outside the folder", Record(CfgEntry("/ㄱ/sky.jpg"), {"/m"}), "GBK"},
    };
    WriteCfg(Record("/b", {"/m"}), root / "ZOBU.CFG");
    const std::string before = ReadBytes(root / "ZOBU.CFG");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The records were built before this point, so CfgEntry has to accept names that code page
        // 936 lacks; the refusal comes only from WriteCfg.
        try {
            WriteCfg(c.data, root / "ZOBU.CFG");
            ADD_FAILURE() << "stored";
        } catch (const CfgPathError& e) {
            // The message must give the reason, either the limit in bytes or the character set,
            // and not just report a failure.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadBytes(root / "ZOBU.CFG"), before);
    }
}

// A relative field whose backslash becomes "/" after a "*": the resolved path cannot be
// stored, so writing it back is refused and the file stays as it was.
TEST(CfgFile, AFieldThatWouldReadBackCutShortIsRefused)
{
    TempDir dir;
    const fs::path root = MakeInstall(dir, "install");
    std::string bytes = std::string("..\\a*\\b.jpg*/");
    // The zeros also make the music count 0, so the header alone is a complete file and ReadCfg
    // accepts it.
    bytes.resize(CfgHeaderSize, '\0');
    WriteBytes(root / "ZOBU.CFG", bytes);
    const TCfgData cfg = ReadCfg(root / "ZOBU.CFG");
    EXPECT_THROW(WriteCfg(cfg, root / "ZOBU.CFG"), CfgPathError);
    EXPECT_EQ(ReadBytes(root / "ZOBU.CFG"), bytes);
}

TEST(CfgFile, WriteKilledAtAnyMomentLeavesTheOldOrTheNewFile)
{
    TempDir dir;
    const auto file = dir / "ZOBU.CFG";
    const TCfgData a = Record("/pictures/bg.jpg", {"/music/a.mid", "/music/b.mid"});
    // The two records differ in count and in size, 1284 bytes against 4868, so a mixture of them
    // would equal neither.
    const TCfgData b = Record("/" + std::string(200, 'x'), {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"});
    // A complete file has to exist first, since the check may run before any later write has
    // finished.
    WriteCfg(a, file);
    // Odd turns write a and even ones b, so successive writes replace one record by the other and
    // not by itself.
    const int caught = test::KillWhileWriting([&](unsigned i) { WriteCfg(i % 2 ? a : b, file); }, [&] {
        const TCfgData now = ReadCfg(file);
        EXPECT_TRUE(now == a || now == b) << now.MusicCount;
    });
    EXPECT_GT(caught, 0);
}

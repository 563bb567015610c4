// Writes the seed inputs of every harness from an installation folder:
//   make_seeds INSTALL_DIR OUT_DIR   ->  OUT_DIR/<harness>/<seed>
// Seeds are slices of the installed files, in the shape each harness reads them.
#include "admin/core/InstallManifest.h"
#include "admin/core/SysSetting.h"
#include "common/HelpFiles.h"
#include "media/core/CfgFile.h"
#include "platform/core/Cp936.h"
#include "progress/core/ProgressRecord.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;
using namespace zobu;

namespace {

// Set once in main before MakeSeeds runs and not changed after. Read and the path seeds take names
// from gInstall; Seed and the two temporary databases write under gOut, so no helper may run
// before main has filled both.
fs::path gInstall, gOut;

// Reads in binary so that CR, LF and zero bytes arrive unchanged. A missing file throws, which
// ends the whole run through the catch in main; seeds already written stay on disk.
std::string Read(const char* name)
{
    std::ifstream in(gInstall / name, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("missing installed file ") + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A second seed of the same name replaces the first. The bytes may hold zeros, but a plain literal
// turned into a string stops at its first zero, so callers with a zero lead byte build the string
// with an explicit length.
void Seed(const char* harness, const std::string& name, const std::string& bytes)
{
    fs::create_directories(gOut / harness);
    std::ofstream(gOut / harness / name, std::ios::binary) << bytes;
}

// count records of recordSize from the start, the middle and the end of a table.
void TableSlices(const char* harness, const char* file, std::size_t recordSize, std::size_t count)
{
    const std::string table = Read(file);
    // The division drops a partial record at the end, so each slice starts on a record boundary.
    const std::size_t records = table.size() / recordSize;
    // With 1000 records and a count of 100 the slices start at 0, 500 and 900. A table of no more
    // than count records gives 0 for the last start, which rewrites the first seed with the same
    // bytes; substr shortens a slice that would run over the end.
    const std::size_t starts[] = {0, records / 2, records > count ? records - count : 0};
    for (std::size_t start : starts)
        Seed(harness, std::string(file) + "." + std::to_string(start), table.substr(start * recordSize, count * recordSize));
}

std::string Jpeg(const QImage& image, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to tell it.
    QImageWriter writer(&buffer, "JPG");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes.toStdString();
}

// No byte order mark is put in front, and a surrogate pair passes through as two units, each in
// the chosen byte order.
std::string Utf16(const std::u16string& text, bool bigEndian)
{
    std::string out;
    for (char16_t u : text) {
        // For U+6211, hi is 0x62 and lo is 0x11: little-endian output is 11 62, big-endian 62 11.
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

// A learner's record with a practice of each group and every kind of sum.
void ProgressSeed()
{
    const fs::path file = gOut / "progress.tmp";
    // A file left by a run that stopped early would otherwise be opened again and gain a second
    // set of practices.
    fs::remove(file);
    {
        // The inner block ends the record's life before its file is read as bytes below; while it
        // is open, the file on disk need not be complete.
        ProgressRecord record(file);
        PageTally page;
        page.Key('a', false, 300);
        page.Key(',', true, 200);
        page.Character(QStringLiteral("我"), false);
        page.RootAnswer("3101", false);
        page.RootAnswer("1101", true);
        page.CharacterKeys(QStringLiteral("经济"), 8, 4);
        page.Review({QStringLiteral("我"), 1, 600000, 1});
        record.SetLessonState("open-keys", 8);
        const PracticeGroup groups[] = {PracticeGroup::English, PracticeGroup::Chinese, PracticeGroup::Roots,
                                        PracticeGroup::Test};
        for (PracticeGroup g : groups) {
            const PracticeRecord figures{
                .seconds = 60, .typed = 20, .right = 18, .wrong = 2, .speed = 18, .accuracy = 90,
                .keysUsed = 50, .fewestKeys = 40, .corrections = 3, .keysCounted = true};
            // The same tally is written once for each group, all with one start time.
            record.WriteFirstPage(static_cast<int>(g), g, QDateTime(QDate(2026, 12, 15), QTime(9, 0)), figures, page);
        }
    }
    std::ifstream in(file, std::ios::binary);
    Seed("fuzz_progress_record", "record", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    fs::remove(file);
}

// Goes from the highest byte down: 10 02 00 00 gives 0x210, or 528. The cast keeps bytes from 0x80
// up from being sign-extended. The caller must make sure four bytes exist at the offset.
std::uint32_t Le32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// A RIFF chunk: id, little-endian length, body, and a zero byte after an odd body. The length
// leaves the padding out: a body of 5 bytes writes 5 but takes 14 bytes in all. The id must be
// four characters long, as nothing here pads or cuts it.
std::string Chunk(const std::string& id, const std::string& body)
{
    std::string out = id;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(body.size() >> (8 * i) & 0xFF);
    return out + body + (body.size() % 2 ? std::string(1, '\0') : std::string());
}

// The General MIDI SoundFont with its sample data cut to a few bytes: every list and
// preset record stays, so the subset reader meets a real preset section.
void SoundFontSeed()
{
    // Unlike Read, a missing file is no error: the string stays empty, fails the size test below,
    // and the run goes on without these two seeds.
    std::ifstream in("/usr/share/sounds/sf2/TimGM6mb.sf2", std::ios::binary);
    const std::string font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (font.size() < 12 || font.compare(0, 4, "RIFF") != 0 || font.compare(8, 4, "sfbk") != 0)
        return;
    std::string body = "sfbk";
    // Starts after "RIFF", the length and "sfbk". The condition guarantees the 12 bytes of id,
    // length and list type that the loop reads.
    for (std::size_t at = 12; at + 12 <= font.size();) {
        const std::uint32_t size = Le32(font, at + 4);
        // Written as a subtraction, which cannot wrap because at + 12 is within the file. A chunk
        // that claims more than is left drops both seeds.
        if (size > font.size() - at - 8)
            return;
        const std::string type = font.substr(at + 8, 4);
        // The sample list is rebuilt with 256 zero bytes, 276 bytes with all its headers; every
        // other chunk is copied with its header and padding.
        body += type == "sdta" ? Chunk("LIST", "sdta" + Chunk("smpl", std::string(256, '\0')))
                               : font.substr(at, 8 + size + size % 2);
        at += 8 + size + size % 2;
    }
    // The outer length is computed anew, since the body is now shorter than the installed one.
    const std::string file = Chunk("RIFF", body);
    Seed("fuzz_soundfont_subset", "gm-piano-drums", std::string("\0\0", 2) + file);
    // The harness reads these two bytes as melodic program 48 and drum kit 25; both are below
    // 0x80, so its mask leaves them as they are.
    Seed("fuzz_soundfont_subset", "gm-strings", std::string("\x30\x19", 2) + file);
}

// The installed help, and copies with its second block offset moved past the third,
// past the stream's end and back to the start.
void HelpSeeds()
{
    const std::string help = Read("ZobuHelp.chm");
    Seed("fuzz_help_file", "ZobuHelp.chm", help);
    const helpfiles::ResetTable table = helpfiles::FindResetTable(help);
    // Offsets are 8 bytes each, and the code below reads the third and overwrites the second, so a
    // shorter table yields only the undamaged seed.
    if (table.count < 3)
        return;
    const std::pair<const char*, std::uint64_t> moves[] = {{"past-next", helpfiles::Le64(help, table.offsets + 16) + 1},
        {"past-end", table.compressed + 0x8000}, {"to-start", 0}};
    for (const auto& [name, value] : moves) {
        // A fresh copy each time, so that each seed carries just one wrong offset.
        std::string damaged = help;
        helpfiles::PutLe64(damaged, table.offsets + 8, value);
        Seed("fuzz_help_file", name, damaged);
    }
}

void MakeSeeds()
{
    TableSlices("fuzz_code_table", "ZOBU.FSW", 20, 100);
    TableSlices("fuzz_code_table", "ZOBU.CFT", 10, 100);

    const std::string font = Read("ZOBU.ZGF");
    Seed("fuzz_glyph_font", "font", std::string(1, '\0') + font);
    // The literal is split because a hex escape takes in every hex digit that follows: "\x041101"
    // would be one escape, not byte 4 and the text 1101.
    Seed("fuzz_glyph_font", "font-code", "\x04" "1101" + font);
    Seed("fuzz_key_rects", "kpf", Read("ZOBU.KPF") + "AZaz09 ~!");

    TCfgData cfg;
    cfg.BackgroundPath = Utf8ToCp936((gInstall / "Background" / "BackgroundPicture.jpg").string());
    cfg.MusicCount = 8;
    for (int i = 0; i < cfg.MusicCount; ++i)
        cfg.Music[i] = Utf8ToCp936((gInstall / "Background" / ("背景音乐" + std::to_string(i + 1) + ".mid")).string());
    Seed("fuzz_cfg_file", "default", EncodeCfg(cfg));
    // Only the count changes; the eight names are still in cfg when it is encoded.
    cfg.MusicCount = 0;
    Seed("fuzz_cfg_file", "no-music", EncodeCfg(cfg));
    // A relative field whose "\\" after a "*" would make a "*/" in the resolved path.
    std::string starSlash = "..\\a*\\b.jpg*/";
    // Fills the rest of the header with zeros up to its fixed size.
    starSlash.resize(CfgHeaderSize, '\0');
    Seed("fuzz_cfg_file", "star-slash", starSlash);

    Seed("fuzz_contact", "installed", Read("Contact.txt"));
    Seed("fuzz_contact", "odd", "# maker\r\nHomePage = https://x.example.org:8080/a?b=c#d\r\nEmail=a.b+c@x.example.org\r\n");

    // Folder names: UTF-8 with every character the Exec quoting reserves, and bytes that are
    // not UTF-8.
    Seed("fuzz_launcher_exec", "reserved", (gInstall / "云梯 it's a $dir `x` \"q\" 100% \\ #~").string());
    Seed("fuzz_launcher_exec", "latin1", "home/caf\xe9 100%\n\xff'$");
    // First byte: whether a file of the user's stays in the folder; then the folder name.
    Seed("fuzz_uninstall_script", "quotes", std::string(1, '\0') + "it's a $HOME `dir`\nwith \"quotes\" $(touch pwned)");
    // An odd first byte makes the harness put a file of the user's in the folder. It skips inputs
    // over 200 bytes, so the name has to stay short.
    Seed("fuzz_uninstall_script", "foreign", "\x01" + gInstall.filename().string() + " 安装");

    // Fields split at 0x1F; the same bytes as UTF-16 characters of the record.
    Seed("fuzz_record_csv", "fields", "a,b\x1F\"q\"\x1F \xEF\xBB\xBF\xE8\xAF\xBE\x1F\r\n\x1F\xE3\x80\x80");
    // Little-endian, as the harness puts the low byte first. U+1F600 becomes two units, which it
    // joins again into one character.
    Seed("fuzz_record_csv", "characters", Utf16(u"键\uFEFF,\" \r\U0001F600\u3000", false));

    const std::string lesson = Read("Lesson.Dat").substr(0, 1200);
    const std::string english = Read("ZOBU.OV1").substr(0, 1200);
    // Draw 0x2710 (10000) and count 0x0258 (600), low byte first; the harness then breaks lines at
    // 600 % 80 + 1 = 41.
    Seed("fuzz_text_source", "lesson", std::string("\x10\x27\0\0\x58\x02", 6) + lesson);
    // Draw 1 and count 300, for lines of 61. The odd draw passes 1 to SeekWordStart where the
    // lesson seed passes 0.
    Seed("fuzz_text_source", "english", std::string("\x01\0\0\0\x2C\x01", 6) + english);
    // Three keys above the first open ones, and 16 * 64 = 1024 bytes of the text read, so a full
    // 1200-byte slice is cut.
    Seed("fuzz_record_lessons", "english", "\x03\x10" + english);
    // 20 % 20 is 0, so just the first open keys, with 8 * 64 = 512 bytes read.
    Seed("fuzz_record_lessons", "frequent", "\x14\x08" + Read("ZOBU.OV5").substr(0, 1200));

    const std::u16string text = Cp936ToUtf16(lesson);
    const std::string utf8 = Cp936ToUtf8(lesson);
    Seed("fuzz_convert_text", "ansi", std::string(1, '\0') + lesson);
    Seed("fuzz_convert_text", "ansi-english", "\x04" + english);
    Seed("fuzz_convert_text", "utf16le", "\x01" + Utf16(text, false));
    Seed("fuzz_convert_text", "utf16be", "\x02" + Utf16(text, true));
    Seed("fuzz_convert_text", "utf8-bom", "\x03" + utf8);
    Seed("fuzz_convert_text", "utf8-found", std::string(1, '\0') + utf8);
    Seed("fuzz_convert_text", "utf8-english", "\x07" + utf8);

    const std::string picture = Read("ZOBU.BGP");
    Seed("fuzz_picture", "ZOBU.BGP", picture);
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(picture.data()), static_cast<int>(picture.size()));
    // Stretched to exactly 48 by 32, as scaled ignores the aspect ratio by default.
    const QImage small = image.scaled(48, 32);
    Seed("fuzz_picture", "small", Jpeg(small, false));
    Seed("fuzz_picture", "small-progressive", Jpeg(small, true));
    Seed("fuzz_picture", "grey", Jpeg(small.convertToFormat(QImage::Format_Grayscale8), false));

    for (const char* music : {"ZOBU.MU1", "ZOBU.MU2", "ZOBU.MU6", "About.mid"})
        Seed("fuzz_midi_check", music, Read(music));

    Seed("fuzz_cp936", "lesson", lesson);
    Seed("fuzz_cp936", "words", Read("ZOBU.FSW").substr(0, 1000));
    Seed("fuzz_cp936", "utf16", Utf16(text.substr(0, 200), false));

    const fs::path store = gOut / "registry.tmp";
    // Makes InitSettings start without a store, even after a run that stopped before the removal
    // below.
    fs::remove(store);
    InitSettings({store, [] { return std::string("admin"); }});
    std::ifstream in(store, std::ios::binary);
    Seed("fuzz_registry", "settings", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    fs::remove(store);
    ProgressSeed();
    SoundFontSeed();
    HelpSeeds();

    Seed("fuzz_system_layer", "all", "# lab\nLxTime=1800\r\nTestTime = 600\nPassWord=$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\n");
    // 59 is one below the lowest time the harness accepts; the other lines have an unknown name
    // and no equals sign.
    Seed("fuzz_system_layer", "bad", "LxTime=59\nColour=red\nno equals\n");
    // The zero byte is even, which selects the manifest branch.
    Seed("fuzz_uninstall_lists", "manifest", std::string(1, '\0') + Read(kManifestName));
    // The odd byte selects the profile branch. korin, the name the harness removes, is both the
    // default and the middle item, so another item follows the one taken out.
    Seed("fuzz_uninstall_lists", "profile",
         "\x01[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=korin\n\n"
         "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n[Groups/0/Items/1]\nName=korin\nLayout=\n\n"
         "[Groups/0/Items/2]\nName=pinyin\nLayout=\n\n[GroupOrder]\n0=Default\n");
}

} // namespace

// Returns 2 for a wrong argument count, 1 when a seed cannot be made and an exception arrives
// here, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds INSTALL_DIR OUT_DIR\n");
        return 2;
    }
    gInstall = argv[1];
    gOut = argv[2];
    try {
        MakeSeeds();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}

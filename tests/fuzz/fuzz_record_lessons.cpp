// A practice text of any bytes as the lessons made from the record take it: its start
// read back as it stands; the English words of it on "智能练习" lines of open keys
// only, each line within its width and ending with a space; its characters filling
// "薄弱汉字" pages of whole items within their width, answered for any typing.
#include "FuzzSupport.h"

#include "platform/core/Cp936.h"
#include "practice/core/TextSource.h"
#include "progress/core/KeyUnlock.h"
#include "progress/core/SmartText.h"
#include "progress/core/WeakChars.h"

using namespace zobu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One byte of open keys and seed, one of how much of the text is read; the rest is the text.
    if (size < 2)
        return 0;
    const int open = kFirstOpenKeys + data[0] % 20;
    const std::size_t most = data[1] * 64u;
    const std::string_view text = fuzz::Bytes(data + 2, size - 2);

    const std::string start = ReadTextStart(fuzz::WriteInput("ZOBU.OV2", text), most);
    FUZZ_CHECK(start == text.substr(0, most));

    const std::string_view keys = OpenKeys(open);
    const EnglishWords words = EnglishWords::FromText(text);
    const std::string page = SmartPage(words, keys, keys.back(), data[0]);
    for (const std::string& line : WordLines(page, 3, 60)) {
        FUZZ_CHECK(line.size() <= 60 && !line.empty() && line.back() == ' ');
        for (char c : line)
            FUZZ_CHECK(c == ' ' || keys.find(c) != std::string_view::npos);
    }

    constexpr std::int64_t kNow = 1'800'000'000'000;
    WeakCharDrill drill({{QStringLiteral("文"), 0, kNow, 1}, {QStringLiteral("人民"), 1, kNow + 1, 0}});
    drill.SetFiller(std::string(text));
    std::mt19937 rng(data[0]);
    const std::vector<std::string> lines = drill.NextPage(6, 60, kNow, rng);
    FUZZ_CHECK(!lines.empty() && lines.size() <= 6);
    std::vector<std::string> typed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        FUZZ_CHECK(line.size() <= 60 && line.size() % 2 == 0);
        for (std::size_t b = 0; b < line.size(); b += 2)
            FUZZ_CHECK(IsLeadByte(static_cast<unsigned char>(line[b])));
        // Typed up to a point the text decides, at a pace it decides.
        const std::size_t upTo = text.empty() ? line.size() : static_cast<unsigned char>(text[i % text.size()]) % (line.size() + 1);
        for (std::size_t n = 0; n <= upTo; n += 2)
            drill.LineTyped(i, n, kNow + static_cast<std::int64_t>(n) * data[0]);
        typed.push_back(line.substr(0, upTo));
    }
    for (const CharReview& r : drill.Grade(typed, kNow + 60000))
        FUZZ_CHECK((r.text == QStringLiteral("文") || r.text == QStringLiteral("人民")) && r.step <= kLearnedStep);
    FUZZ_CHECK(drill.Grade(typed, kNow + 60000).empty());
    return 0;
}

/*
 * Builds the Chinese practice texts from the dictionary, the root chart, the decompositions and
 * the poems. ReadPoems parses poem files into the records that TextSources carries, and
 * BuildChineseTexts has one TextBuilder make each text. The drills select characters or words, put
 * them in order and, except for FrequentChars, let RepeatInRounds fill the text to its minimum
 * size. Poems are filtered whole and joined once. The seeds are fixed, so equal input gives equal
 * texts.
 */
#include "PracticeTexts.h"

#include "Gb2312.h"
#include "TextFiles.h"
#include "Utf8.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace zobu::mkdata {

namespace {

const std::string kSpace = "\xA1\xA1"; // full-width space between pieces (U+3000)

bool IsHanzi(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }

// Drops everything from an escape character through the next 'm', so "\x1b[32mabc\x1b[m" leaves
// "abc". A sequence without an 'm' drops the rest of the line.
std::string StripColours(const std::string& line)
{
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\x1b') {
            const size_t m = line.find('m', i);
            if (m == std::string::npos)
                break;
            i = m;
            continue;
        }
        out += line[i];
    }
    return out;
}

// Full-width forms for the few single-byte and non-code-page marks the poems use.
std::u32string FullWidth(std::u32string text)
{
    for (char32_t& c : text) {
        switch (c) {
        case U',': c = U'，'; break;
        case U'.': c = U'。'; break;
        case U'?': c = U'？'; break;
        case U'!': c = U'！'; break;
        case U':': c = U'：'; break;
        case U';': c = U'；'; break;
        case U'\u30FB': c = U'\u00B7'; break;
        default: break;
        }
    }
    return text;
}

// Characters in descending weight, ties by code point.
std::vector<char32_t> ByFrequency(const WubiDict& dict, const std::function<bool(char32_t, const CharCodes&)>& keep)
{
    // The negated weight lets the plain ascending sort of pairs put the heaviest first while equal
    // weights still rise by code point.
    std::vector<std::pair<double, char32_t>> ranked;
    for (const auto& [c, codes] : dict.chars)
        if (keep(c, codes))
            ranked.emplace_back(-codes.weight, c);
    std::sort(ranked.begin(), ranked.end());
    std::vector<char32_t> out;
    for (const auto& r : ranked)
        out.push_back(r.second);
    return out;
}

std::vector<std::string> AsItems(const std::vector<char32_t>& chars, size_t limit)
{
    std::vector<std::string> items;
    for (char32_t c : chars)
        if (items.size() < limit)
            items.push_back(GbkChar(c));
    return items;
}

class TextBuilder {
public:
    explicit TextBuilder(const TextSources& src) : src_(src) {}

    // A hanzi needs an entry in the decomposition table, which is keyed by its encoded bytes; any
    // other character only has to be encodable, an empty GbkChar result meaning that it is not.
    bool Passes(char32_t c) const
    {
        return !IsHanzi(c) ? !GbkChar(c).empty() : src_.decompositions.entries.count(GbkChar(c)) > 0;
    }
    bool PassesAll(std::u32string_view text) const
    {
        return std::all_of(text.begin(), text.end(), [this](char32_t c) { return Passes(c); });
    }
    // The character and word drills teach simplified Chinese: GB2312 characters only.
    bool Drillable(char32_t c) const { return IsGb2312Hanzi(c) && Passes(c) && !src_.variants.IsStandIn(c); }

    std::vector<char32_t> Chars(const std::function<bool(char32_t, const CharCodes&)>& keep) const
    {
        return ByFrequency(src_.dict, [&](char32_t c, const CharCodes& cc) { return Drillable(c) && keep(c, cc); });
    }

    // The characters by how often running text uses them; those it never uses by the
    // code table's weight after them.
    std::string FrequentChars() const
    {
        std::vector<char32_t> all = Chars([](char32_t, const CharCodes&) { return true; });
        // The sort must be stable: Chars delivers weight order, and characters of equal usage,
        // including those with none, have to keep it.
        std::stable_sort(all.begin(), all.end(), [this](char32_t a, char32_t b) { return Usage(a) > Usage(b); });
        std::string text;
        // The blocks overlap, so common characters recur: the first 500 appear in all five, those
        // ranked 3001 to 4000 only in the last. With 4000 or more characters this makes 10500 in
        // the text; a shorter list just ends the larger blocks early.
        for (size_t block : {500, 1000, 2000, 3000, 4000})
            for (size_t i = 0; i < block && i < all.size(); ++i)
                text += GbkChar(all[i]);
        return text;
    }

    std::string ShortCodeChars(size_t codeLength, size_t limit, bool byCode, unsigned seed) const
    {
        std::vector<char32_t> chars = Chars([&](char32_t, const CharCodes& cc) {
            return cc.shortCode.size() == codeLength;
        });
        // Cut while still in weight order, so that the heaviest characters survive; sorting by
        // code first would keep those at the front of the key table instead.
        if (chars.size() > limit)
            chars.resize(limit);
        if (byCode)
            std::stable_sort(chars.begin(), chars.end(), [this](char32_t a, char32_t b) {
                return CodeOrder(src_.dict.chars.at(a).shortCode) < CodeOrder(src_.dict.chars.at(b).shortCode);
            });
        return RepeatInRounds(AsItems(chars, limit), "", kMinTextBytes, seed);
    }

    // Lengths count characters, not bytes. A word is used only if each of its characters is
    // drillable and the whole word can be encoded.
    std::string Words(size_t minLen, size_t maxLen, unsigned seed) const
    {
        std::vector<std::pair<double, std::string>> ranked;
        for (const auto& [word, code] : src_.dict.words)
            if (word.size() >= minLen && word.size() <= maxLen
                && std::all_of(word.begin(), word.end(), [this](char32_t c) { return Drillable(c); }))
                if (std::string gbk = GbkText(word); !gbk.empty())
                    ranked.emplace_back(-code.weight, std::move(gbk));
        std::sort(ranked.begin(), ranked.end());
        std::vector<std::string> items;
        size_t bytes = 0;
        for (auto& r : ranked) {
            // Stops at 36000 bytes, twice the minimum, so with enough words RepeatInRounds needs a
            // single round and no word repeats. Two-character words take 4 bytes plus 2 for the
            // space, which makes 6000 of them.
            if (bytes >= 2 * kMinTextBytes)
                break;
            bytes += r.second.size() + kSpace.size();
            items.push_back(std::move(r.second));
        }
        return RepeatInRounds(items, kSpace, kMinTextBytes, seed);
    }

    std::string IdentChars(unsigned seed) const
    {
        // Chars calls this only for characters that passed Drillable, and that requires a
        // decomposition entry for a hanzi, so the lookup with at() finds one. A character is kept
        // if at least one non-empty reference has root 0.
        const std::vector<char32_t> chars = Chars([this](char32_t c, const CharCodes&) {
            const auto& refs = src_.decompositions.entries.at(GbkChar(c));
            return std::any_of(refs.begin(), refs.end(), [](const RootRef& r) { return !r.IsEmpty() && r.root == 0; });
        });
        return RepeatInRounds(AsItems(chars, 2000), "", kMinTextBytes, seed);
    }

    // Takes the roots that are characters by themselves, in chart order, and then the hard
    // characters. A character in both lists is entered twice and so comes up twice as often.
    std::string RootAndHardChars(unsigned seed) const
    {
        std::vector<std::string> items;
        for (const Root& r : src_.chart.roots)
            if (r.kind != RootKind::Shape && r.name.size() == 1 && Passes(r.name[0]) && !GbkChar(r.name[0]).empty()
                && !src_.variants.IsTraditional(r.name[0]))
                items.push_back(GbkChar(r.name[0]));
        for (char32_t c : src_.hardChars)
            if (Passes(c) && !GbkChar(c).empty() && !src_.variants.IsStandIn(c))
                items.push_back(GbkChar(c));
        return RepeatInRounds(items, "", kMinTextBytes, seed);
    }

    std::string Poems(const std::vector<Poem>& poems, TextReport& report) const
    {
        std::string text;
        for (const Poem& p : poems) {
            // The marks are widened before the checks, so an ASCII comma does not reach the text
            // as a single byte.
            const std::u32string piece = FullWidth(U"《" + p.title + U"》" + p.author + U"\u3000" + p.body);
            // Tested first, so such a poem is counted only here and its characters do not enter
            // report.missing.
            if (src_.variants.AnyStandIn(piece)) {
                ++report.poemsStandIn;
                continue;
            }
            const std::string gbk = GbkText(piece);
            // One failing character drops the whole poem. Each character that fails is added to
            // report.missing once, however many poems it affects.
            if (gbk.empty() || !PassesAll(piece)) {
                ++report.poemsDropped;
                for (char32_t c : piece)
                    if (!Passes(c) && report.missing.find(c) == std::u32string::npos)
                        report.missing += c;
                continue;
            }
            ++report.poemsKept;
            text += gbk + kSpace;
        }
        return text;
    }

private:
    double Usage(char32_t c) const
    {
        const auto it = src_.usage.find(c);
        return it == src_.usage.end() ? 0.0 : it->second;
    }

    // Orders codes by key table position rather than by letter. A one-letter code gets -1 as its
    // second part and so precedes longer codes on the same key; letters after the second are
    // ignored.
    static std::pair<int, int> CodeOrder(const std::string& code)
    {
        return {KeyIndexOf(code[0]), code.size() > 1 ? KeyIndexOf(code[1]) : -1};
    }

    const TextSources& src_;
};

} // namespace

std::vector<Poem> ReadPoems(const std::filesystem::path& path)
{
    std::ifstream in = OpenText(path);
    std::vector<Poem> poems;
    std::vector<std::u32string> lines;
    auto flush = [&] {
        // A piece needs a title, an author and at least one verse line; anything shorter is
        // discarded, and the lines are cleared either way.
        if (lines.size() >= 3) {
            Poem p;
            p.title = lines[0];
            // Poems puts its own brackets around the title, so those in the source would be
            // doubled.
            std::erase(p.title, U'《');
            std::erase(p.title, U'》');
            p.author = lines[1];
            if (p.author.rfind(U"作者：", 0) == 0)
                p.author = p.author.substr(3);
            for (size_t i = 2; i < lines.size(); ++i)
                p.body += lines[i];
            poems.push_back(std::move(p));
        }
        lines.clear();
    };
    std::string line;
    while (std::getline(in, line)) {
        if (line == "%") {
            flush();
            continue;
        }
        std::u32string text = DecodeUtf8(StripColours(line));
        // Lines left empty by this are skipped, so a blank line before the title or author does
        // not shift the fields.
        std::erase_if(text, [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\u3000'; });
        if (!text.empty())
            lines.push_back(std::move(text));
    }
    // The last piece may have no "%" line after it.
    flush();
    return poems;
}

// The size is tested only after a full round, so each item occurs equally often: ten 2-byte items
// without a separator need 900 rounds for 18000 bytes. No items give an empty text. Otherwise sep
// or some item must hold bytes, because only growth ends the loop.
std::string RepeatInRounds(const std::vector<std::string>& items, const std::string& sep, size_t minBytes,
                           unsigned seed)
{
    std::string text;
    if (items.empty())
        return text;
    std::vector<std::string> order = items;
    std::mt19937 random(seed);
    while (true) {
        for (const std::string& item : order)
            text += item + sep;
        if (text.size() >= minBytes)
            return text;
        // A hand-written shuffle over mt19937, whose sequence the standard fixes, gives the same
        // order with each standard library; std::shuffle does not promise that. The list is not
        // empty here, so size() - 1 cannot wrap.
        for (size_t i = order.size() - 1; i > 0; --i)
            std::swap(order[i], order[random() % (i + 1)]);
    }
}

std::map<std::string, std::string> BuildChineseTexts(const TextSources& src, TextReport& report)
{
    const TextBuilder b(src);
    std::map<std::string, std::string> texts;
    texts["ZOBU.OV5"] = b.FrequentChars();
    texts["ZOBU.OV6"] = b.ShortCodeChars(2, 1000, true, 6);
    texts["ZOBU.OV7"] = b.ShortCodeChars(3, 1500, false, 7);
    texts["ZOBU.OV8"] = b.Words(2, 2, 8);
    texts["ZOBU.OV9"] = b.Words(3, 3, 9);
    texts["ZOBU.OVA"] = b.Words(4, 4, 10);
    texts["ZOBU.OVB"] = b.Words(5, 8, 11);
    texts["ZOBU.OVC"] = b.IdentChars(12);
    texts["ZOBU.OVD"] = b.RootAndHardChars(13);
    // One call fills both names, so each poem is counted once. The report adds up over the lesson
    // and the test poems.
    texts["Lesson.Dat"] = texts["Lesson.Dam"] = b.Poems(src.lessonPoems, report);
    texts["Test.Dat"] = texts["Test.Dam"] = b.Poems(src.testPoems, report);
    return texts;
}

} // namespace zobu::mkdata

/*
 * Learns from a dictionary and a hand-made list which characters are variants of a simplified one.
 * AddDictionary sorts its entries into words, simplifications, Japanese variants, plain variants
 * and characters with a meaning of their own; SimplifiedOf and Simplified then answer from these
 * maps. The list must be added last, because it overrules what the dictionary said.
 */
#include "VariantForms.h"

#include "Gb2312.h"
#include "Stamp.h"
#include "Utf8.h"

#include <algorithm>
#include <vector>

namespace zobu::mkdata {

namespace {

// Keeps empty parts, so "a//b" gives three and an empty text gives one. The parts are views into
// text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(sep, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The simplified character a definition "… variant of 圓|圆[yuan2]" points to, or 0.
char32_t VariantTarget(std::string_view definition, std::string_view marker)
{
    const size_t at = definition.find(marker);
    if (at == std::string_view::npos)
        return 0;
    std::string_view target = definition.substr(at + marker.size());
    // From 圓|圆[yuan2] this leaves 圓|圆, and the bar below selects 圆; without a bar the single form
    // is used.
    target = target.substr(0, target.find('['));
    if (const size_t bar = target.find('|'); bar != std::string_view::npos)
        target = target.substr(bar + 1);
    const std::u32string chars = DecodeUtf8(target);
    return chars.empty() ? 0 : chars[0];
}

} // namespace

char32_t VariantForms::SimplifiedOf(char32_t c) const
{
    const auto it = candidates_.find(c);
    // A character that means something itself, or is the simplified form of another, is not
    // replaced even when a candidate is known.
    if (it == candidates_.end() || ownMeaning_.count(c) || simplifiedForms_.count(c))
        return 0;
    // A plain variant that GB2312 holds is a standard character of its own (棹, 斌).
    if (plainVariants_.count(c) && IsGb2312Hanzi(c))
        return 0;
    return it->second;
}

bool VariantForms::AnyStandIn(std::u32string_view text) const
{
    return std::any_of(text.begin(), text.end(), [this](char32_t c) { return IsStandIn(c); });
}

std::u32string VariantForms::Simplified(std::u32string_view word) const
{
    // A whole-word entry wins, since the same character may simplify differently from word to
    // word.
    if (const auto it = words_.find(std::u32string(word)); it != words_.end())
        return it->second;
    std::u32string out(word);
    for (char32_t& c : out) {
        const auto it = firstSimplified_.find(c);
        if (it != firstSimplified_.end() && !simplifiedForms_.count(c))
            c = it->second;
    }
    return out;
}

// A line is "TRADITIONAL SIMPLIFIED [pinyin] /definition/definition/".
void VariantForms::AddDictionary(std::string_view text)
{
    for (std::string_view line : Split(text, '\n')) {
        const size_t space1 = line.find(' ');
        const size_t space2 = space1 == std::string_view::npos ? space1 : line.find(' ', space1 + 1);
        const size_t slash = line.find('/');
        if (line.empty() || line[0] == '#' || space2 == std::string_view::npos || slash == std::string_view::npos)
            continue;
        const std::u32string form = DecodeUtf8(line.substr(0, space1));
        const std::u32string simplified = DecodeUtf8(line.substr(space1 + 1, space2 - space1 - 1));
        // Equal lengths keep the characters paired one to one.
        if (simplified.size() != form.size() || simplified.empty())
            continue;
        if (form.size() > 1) {
            // emplace keeps the first entry when a word is listed again.
            words_.emplace(form, simplified);
            continue;
        }
        const char32_t c = form[0];
        if (simplified != form) {
            if (simplified.size() == 1 && GbkChar(simplified[0]).size() == 2) {
                // This map keeps the first simplification for Simplified, while candidates_ takes
                // the latest for SimplifiedOf.
                firstSimplified_.emplace(c, simplified[0]);
                candidates_[c] = simplified[0];
                plainVariants_.erase(c);
                simplifiedForms_[simplified[0]] = true;
            }
            continue;
        }
        std::vector<std::string_view> definitions = Split(line.substr(slash + 1), '/');
        std::erase_if(definitions, [](std::string_view d) { return d.empty() || d.find('`') == 0; });
        char32_t target = 0;
        for (std::string_view d : definitions)
            if (!target)
                target = VariantTarget(d, "Japanese variant of ");
        // One definition of any other kind is enough to make this false, and the character then
        // counts as having its own meaning.
        const bool onlyVariant = !definitions.empty()
            && std::all_of(definitions.begin(), definitions.end(), [](std::string_view d) { return d.rfind("variant of ", 0) == 0; });
        const bool plain = !target && onlyVariant;
        // definitions cannot be empty here, because onlyVariant requires at least one.
        if (plain)
            target = VariantTarget(definitions[0], "variant of ");
        if (!target || target == c || GbkChar(target).size() != 2) {
            ownMeaning_[c] = true;
        } else if (!plain) {
            // A Japanese variant replaces an earlier candidate and clears the plain mark, which
            // must describe the candidate now stored.
            candidates_[c] = target;
            // A plain variant is the weakest evidence: it is taken only when no candidate exists,
            // so the order of entries does not let it displace a stronger one.
            plainVariants_.erase(c);
        } else if (candidates_.emplace(c, target).second) {
            plainVariants_[c] = true;
        }
    }
}

void VariantForms::AddList(std::string_view text)
{
    for (std::string_view line : Split(text, '\n')) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string_view> fields = Split(line, '\t');
        if (fields.size() < 2)
            continue;
        const std::u32string form = DecodeUtf8(fields[0]), simplified = DecodeUtf8(fields[1]);
        if (form.size() == 1 && simplified.size() == 1) {
            candidates_[form[0]] = simplified[0];
            // Clearing both marks lets the listed form pass the tests in SimplifiedOf, though
            // simplifiedForms_ still applies.
            ownMeaning_.erase(form[0]);
            plainVariants_.erase(form[0]);
        }
    }
}

VariantForms ReadVariantForms(const std::filesystem::path& cedict, const std::filesystem::path& handList)
{
    VariantForms forms;
    forms.AddDictionary(ReadFileBytes(cedict));
    forms.AddList(ReadFileBytes(handList));
    return forms;
}

} // namespace zobu::mkdata

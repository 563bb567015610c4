/*
 * Spreads the weights of words over their characters. SumCharWeights walks the text line by line
 * through a shrinking view, and ReadCharWeights feeds it a whole file and treats an empty result
 * as an error.
 */
#include "CharWeights.h"

#include "Stamp.h"
#include "Utf8.h"
#include "platform/core/Errors.h"

#include <charconv>

namespace zobu::mkdata {

CharWeights SumCharWeights(std::string_view essay, const VariantForms& variants)
{
    CharWeights weights;
    while (!essay.empty()) {
        const size_t end = std::min(essay.find('\n'), essay.size());
        std::string_view line = essay.substr(0, end);
        // A last line without a newline has end equal to the size, so end + 1 must be clamped;
        // removing more than the view holds is undefined.
        essay.remove_prefix(std::min(end + 1, essay.size()));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0)
            continue;
        const std::string_view number = line.substr(tab + 1);
        unsigned long long weight = 0;
        const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), weight);
        // The number must fill the rest of the line, so "12a" is skipped as well as an empty
        // field.
        if (error != std::errc() || rest != number.data() + number.size())
            continue;
        // A character that occurs twice in a word of weight 5 gains 10.
        for (char32_t c : variants.Simplified(DecodeUtf8(line.substr(0, tab))))
            weights[c] += static_cast<double>(weight);
    }
    return weights;
}

CharWeights ReadCharWeights(const std::filesystem::path& essay, const VariantForms& variants)
{
    CharWeights weights = SumCharWeights(ReadFileBytes(essay), variants);
    if (weights.empty())
        throw FileError("no word weights in " + essay.string());
    return weights;
}

} // namespace zobu::mkdata

/*
 * Matches what the input method committed with the steps of the cheapest way through the same
 * text, by byte position, and sums the keys per item. EndPage drives this: it takes the
 * compositions from the key count, gets a plan from FewestKeys, pairs the two in AttributeKeys and
 * adds the results to the running totals. RightCompositions first drops what does not stand in the
 * text, and the pairing walk relies on its order by place. EndPractice settles the count before it
 * ends the last page.
 */
#include "practice/core/PracticeKeys.h"

#include <algorithm>

namespace zobu {
namespace {

// The compositions that typed text as it stands, by place; where the learner
// typed a place again, the later composition holds it.
std::vector<Composition> RightCompositions(std::string_view text, std::vector<Composition> compositions)
{
    std::vector<Composition> kept;
    for (Composition& c : compositions) {
        const auto at = static_cast<std::size_t>(c.at);
        if (c.at < 0 || c.text.empty() || at + c.text.size() > text.size() || text.substr(at, c.text.size()) != c.text)
            continue;
        const int end = c.at + static_cast<int>(c.text.size());
        // Ranges are half open, so neighbours do not clash. An overlap removes the older
        // composition whole: after one over bytes 0 to 4, a new one over 2 to 4 leaves bytes 0 to
        // 2 without a composition.
        std::erase_if(
            kept, [&](const Composition& k) { return k.at < end && c.at < k.at + static_cast<int>(k.text.size()); });
        kept.push_back(std::move(c));
    }
    std::sort(kept.begin(), kept.end(), [](const Composition& a, const Composition& b) { return a.at < b.at; });
    return kept;
}

} // namespace

std::vector<ItemKeys> AttributeKeys(const KeyPlan& plan, std::string_view text, std::vector<Composition> compositions)
{
    const std::vector<Composition> typed = RightCompositions(text, std::move(compositions));
    std::vector<int> starts; // where each step starts, and the end
    int at = 0;
    for (const KeyStep& s : plan.steps) {
        starts.push_back(at);
        at += static_cast<int>(s.text.size());
    }
    // The extra entry keeps starts[k + 1] valid for the last step.
    starts.push_back(at);

    std::vector<ItemKeys> items;
    std::size_t k = 0, j = 0;
    while (k < plan.steps.size() && j < typed.size()) {
        if (typed[j].at < starts[k]) {
            ++j;
            continue;
        }
        if (typed[j].at > starts[k]) {
            ++k;
            continue;
        }
        const auto fullCode = [](const KeyStep& s) { return s.code.size() == kAutoCommitLength ? 1 : 0; };
        ItemKeys item{{}, plan.steps[k].code, typed[j].keys, plan.steps[k].keys, fullCode(plan.steps[k])};
        int stepEnd = starts[k + 1];
        int typedEnd = typed[j].at + static_cast<int>(typed[j].text.size());
        std::size_t kk = k + 1, jj = j + 1;
        bool whole = true;
        // The side that ends first is extended. A 4-byte step typed as two 2-byte compositions
        // begins with the ends 4 and 2; the second composition brings both to 4.
        while (whole && stepEnd != typedEnd) {
            if (stepEnd < typedEnd) {
                whole = kk < plan.steps.size();
                if (whole) {
                    const KeyStep& s = plan.steps[kk++];
                    item.codes += (item.codes.empty() || s.code.empty() ? "" : " ") + s.code;
                    item.fewestKeys += s.keys;
                    item.fullCodes += fullCode(s);
                    stepEnd = starts[kk];
                }
            } else {
                // A gap in the typing cannot be bridged: the item is then dropped.
                whole = jj < typed.size() && typed[jj].at == typedEnd;
                if (whole) {
                    item.keysUsed += typed[jj].keys;
                    typedEnd += static_cast<int>(typed[jj++].text.size());
                }
            }
        }
        if (whole) {
            item.text = std::string(
                text.substr(static_cast<std::size_t>(starts[k]), static_cast<std::size_t>(stepEnd - starts[k])));
            items.push_back(std::move(item));
        }
        // After a dropped item too, the steps and compositions it used up are not tried again.
        k = kk;
        j = jj;
    }
    return items;
}

void PracticeKeys::Begin(const std::filesystem::path& codeTable)
{
    Clear();
    try {
        table_.emplace(codeTable);
    } catch (const std::exception&) {
        // Without the table the keys are still counted, the fewest not.
    }
}

void PracticeKeys::Clear()
{
    count_.Clear();
    table_.reset();
    fewest_ = 0;
    items_.clear();
    longer_.clear();
}

void PracticeKeys::EndPage(std::string_view typed)
{
    std::vector<Composition> compositions = count_.TakeCompositions();
    if (!table_)
        return;
    const KeyPlan plan = FewestKeys(*table_, typed);
    fewest_ += plan.keys;
    const std::vector<ItemKeys> page = AttributeKeys(plan, typed, std::move(compositions));
    items_.insert(items_.end(), page.begin(), page.end());
    for (const ItemKeys& item : page) {
        if (!item.Longer(count_.ShowsCandidates()))
            continue;
        // Only occurrences that were longer themselves are summed: 5 keys against 4, then 6
        // against 4, give 11 against 8.
        auto [sum, added] = longer_.try_emplace(item.text, item);
        if (!added) {
            sum->second.keysUsed += item.keysUsed;
            sum->second.fewestKeys += item.fewestKeys;
            sum->second.fullCodes += item.fullCodes;
        }
    }
}

void PracticeKeys::EndPractice(std::string_view typed)
{
    count_.Settle();
    EndPage(typed);
}

std::vector<ItemKeys> PracticeKeys::Longer() const
{
    std::vector<ItemKeys> items;
    for (const auto& [text, item] : longer_)
        items.push_back(item);
    // Ties keep the map's order, by the bytes of the text.
    std::stable_sort(items.begin(), items.end(), [](const ItemKeys& a, const ItemKeys& b) {
        return a.keysUsed - a.fewestKeys > b.keysUsed - b.fewestKeys;
    });
    return items;
}

} // namespace zobu

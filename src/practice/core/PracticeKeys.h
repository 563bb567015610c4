#pragma once
// The keys of a Chinese practice against the fewest its text needs: the key
// count of the input method's compositions, the fewest keys of the text typed
// on each page (理论码长, from the code table), the corrections, and the
// characters and words that took more keys than their shortest code.
#include "platform/core/ReadOnlyFile.h"
#include "practice/core/ImeKeyCount.h"
#include "wubi/core/FewestKeys.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

// A character or word of the text as it was typed: the keys of the compositions
// that typed it, the fewest it needs and the code or codes that give them
// (space between).
struct ItemKeys {
    std::string text; // code page 936 bytes
    std::string codes;
    int keysUsed = 0;
    int fewestKeys = 0;
    int fullCodes = 0; // codes of kAutoCommitLength keys among the codes

    // More keys than the codes need. A full code commits by itself where the input
    // method selects automatically (fcitx5); where it waits for a commit key (IBus),
    // fullCodeCommits: that key is not counted against the learner.
    bool Longer(bool fullCodeCommits) const
    {
        return !codes.empty() && keysUsed > fewestKeys + (fullCodeCommits ? fullCodes : 0);
    }
};

// Pairs the compositions that typed text right (each where it landed) with the
// steps of the cheapest way through text. Where a composition and a step start
// at one place, both are extended until they end at one place: the characters
// between are one item (a word typed character by character is one item, as is
// a word and a character committed together). Compositions of wrong text, and
// steps no composition typed, are left out. Items come in the order of the
// text.
std::vector<ItemKeys> AttributeKeys(const KeyPlan& plan, std::string_view text, std::vector<Composition> compositions);

class PracticeKeys {
public:
    // A new practice; the fewest keys come from the code table at codeTable (none
    // when it cannot be opened: then HasFewest() is false).
    void Begin(const std::filesystem::path& codeTable);
    void Clear();

    ImeKeyCount& Count() { return count_; }
    const ImeKeyCount& Count() const { return count_; }
    // A page ended; typed: its text as far as the learner typed it (code page
    // 936).
    void EndPage(std::string_view typed);
    // The practice ended: what waits for a next event is decided first.
    void EndPractice(std::string_view typed);

    bool Counted() const { return count_.Counted(); }
    int Keys() const { return count_.Keys(); }
    int Corrections() const { return count_.Corrections(); }
    bool HasFewest() const { return table_.has_value(); }
    int Fewest() const { return fewest_; }
    // The items of every page that ended, in order.
    const std::vector<ItemKeys>& Items() const { return items_; }
    // The items of the practice typed with more keys than needed, each once with
    // its sums, most keys over first.
    std::vector<ItemKeys> Longer() const;

private:
    ImeKeyCount count_;
    std::optional<ReadOnlyFile> table_;
    int fewest_ = 0;
    std::vector<ItemKeys> items_;
    std::map<std::string, ItemKeys> longer_;
};

} // namespace zobu

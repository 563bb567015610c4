#pragma once
// The keys of a Chinese practice, counted from what the edit sees: the input
// method's composition (its preedit) and the keys that reach the edit itself.
// Keys the input method takes never reach the edit, so each change of the
// composition stands for one key, and a commit that ends a composition for the
// key that committed it (a space, a number, Enter, or the letter that completes
// a code and commits it by itself).
//
// What the frameworks show differs: fcitx5 shows the typed code as the preedit
// and commits in one event; IBus shows the first candidate, empties the preedit
// first and commits in a second event. So an emptied preedit is decided by what
// follows it: a commit makes it the commit key, anything else a correction
// (Backspace or Esc). A letter that commits the composition before it and
// starts the next one (a fifth letter after a full code with several
// candidates) arrives as a commit and, within moments, a new composition: it
// counts once, for the new one.
//
// A commit of Chinese text without any composition before it means the
// framework shows none in the application: keys cannot be counted, and
// Counted() says so.
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace zobu {

// One composition: the text it committed (code page 936 bytes), where in the
// page it landed (byte offset), and the keys typed for it, its commit key
// included.
struct Composition {
    std::string text;
    int at = 0;
    int keys = 0;
};

class ImeKeyCount {
public:
    // A commit and a new composition this close together came from one key press.
    static constexpr std::int64_t kSameKeyMs = 25;

    // An input method event: its commit string and the preedit after it, at ms on
    // a monotonic clock; at: the page offset where a commit lands.
    void InputMethod(const QString& commit, const QString& preedit, std::int64_t ms, int at);
    // A key that reached the edit: Backspace and Delete are corrections, a key
    // that types text counts, other keys (modifiers, arrows, F1) do not. A key
    // that arrives with a character beyond ASCII already composed was composed
    // where the application cannot see it (XIM, a typing tool): keys cannot be
    // counted.
    enum class EditKey { Correction, Text, Composed, Other };
    void Key(EditKey key);
    // Decides whatever waits for a next event (an emptied preedit): at a page's
    // end.
    void Settle();

    int Keys() const { return keys_; }
    int Corrections() const { return corrections_; }
    bool Counted() const { return counted_; }
    // The framework shows the candidate, not the code, while composing (IBus): its
    // full codes wait for a commit key instead of committing by themselves.
    bool ShowsCandidates() const { return showsCandidates_; }
    // The compositions committed since the last call.
    std::vector<Composition> TakeCompositions();
    // A new practice.
    void Clear() { *this = ImeKeyCount(); }

private:
    void PreeditChanged(const QString& preedit, std::int64_t ms);
    void Correction();

    int keys_ = 0;
    int corrections_ = 0;
    bool counted_ = true;
    bool showsCandidates_ = false;
    QString preedit_;
    int composing_ = 0;          // keys of the composition being typed
    bool emptied_ = false;       // the preedit went empty without a commit (yet)
    bool commitKeyOpen_ = false; // the last commit's key may start the next composition
    std::int64_t commitMs_ = 0;
    std::vector<Composition> compositions_;
};

} // namespace zobu

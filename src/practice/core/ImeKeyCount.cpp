#include "practice/core/ImeKeyCount.h"

#include "platform/core/Cp936.h"

namespace zobu {
namespace {

// Punctuation, symbols, digits and letters: what one key gives without
// composing. Rows A1..A9 of the code page hold the full-width punctuation and
// symbols.
bool TypedWithoutComposing(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (!IsLeadByte(lead))
            continue;
        if (lead < 0xA1 || lead > 0xA9)
            return false;
        ++i;
    }
    return true;
}

} // namespace

void ImeKeyCount::InputMethod(const QString& commit, const QString& preedit, std::int64_t ms, int at)
{
    if (!commit.isEmpty()) {
        std::string bytes = Utf16ToCp936(commit.toStdU16String());
        commitKeyOpen_ = false;
        if (!preedit_.isEmpty() || emptied_) {
            // The key that ended the composition (with IBus, the emptied preedit).
            ++keys_;
            compositions_.push_back({std::move(bytes), at, composing_ + 1});
            composing_ = 0;
            preedit_.clear();
            emptied_ = false;
            commitKeyOpen_ = true;
            commitMs_ = ms;
        } else if (TypedWithoutComposing(bytes)) {
            ++keys_;
            compositions_.push_back({std::move(bytes), at, 1});
        } else {
            counted_ = false;
        }
    }
    // IBus shows the first candidate, which may stay the same for the next key:
    // every event with a preedit and no commit is a key.
    if (preedit != preedit_ || (!preedit.isEmpty() && commit.isEmpty()))
        PreeditChanged(preedit, ms);
}

void ImeKeyCount::PreeditChanged(const QString& preedit, std::int64_t ms)
{
    if (preedit.isEmpty()) {
        if (!preedit_.isEmpty()) {
            emptied_ = true;
            preedit_.clear();
        }
        return;
    }
    if (preedit.front().unicode() > 0x7F)
        showsCandidates_ = true;
    if (emptied_) {
        Correction(); // the composition was wiped, not committed
        composing_ = 0;
    }
    if (preedit_.isEmpty() && commitKeyOpen_ && ms - commitMs_ <= kSameKeyMs) {
        // One key committed the last composition and starts this one: it is this
        // one's.
        if (!compositions_.empty())
            --compositions_.back().keys;
        commitKeyOpen_ = false;
        composing_ = 1;
        preedit_ = preedit;
        return;
    }
    commitKeyOpen_ = false;
    // A shorter code is a Backspace inside the composition (fcitx5 shows the
    // code).
    if (preedit.size() < preedit_.size() && preedit_.startsWith(preedit))
        ++corrections_;
    ++keys_;
    ++composing_;
    preedit_ = preedit;
}

void ImeKeyCount::Key(EditKey key)
{
    if (key == EditKey::Other)
        return;
    if (key == EditKey::Composed)
        counted_ = false;
    Settle();
    commitKeyOpen_ = false;
    if (key == EditKey::Correction)
        Correction();
    else
        ++keys_;
}

void ImeKeyCount::Settle()
{
    if (emptied_)
        Correction();
}

void ImeKeyCount::Correction()
{
    ++keys_;
    ++corrections_;
    emptied_ = false;
}

std::vector<Composition> ImeKeyCount::TakeCompositions()
{
    return std::exchange(compositions_, {});
}

} // namespace zobu

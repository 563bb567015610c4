/*
 * Picks the characters and words to practise, lays them out on pages of code page 936 bytes and
 * turns what was typed into schedule answers. WeakCharItems merges the schedule with the error and
 * key figures into one list, which the drill then owns beside the encoded bytes of each item.
 * NextPage notes in placed_ where each copy stands and resets the timing; LineTyped collects a
 * time for each typed byte; Grade needs both, so it belongs after the typing and before the next
 * NextPage.
 */
#include "progress/core/WeakChars.h"

#include "platform/core/Cp936.h"
#include "progress/core/WeakRoots.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace zobu {
namespace {

const std::string kSeparator = "\xA1\xA1"; // full-width space
// Filler characters between two drawn items.
constexpr int kFillerBetween = 4;

bool ChineseOnly(const QString& text)
{
    // all_of is true for an empty text, hence the separate test. The script is asked of each
    // UTF-16 unit, so a character stored as a surrogate pair does not pass.
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

// The item's code page 936 bytes; empty when the code page lacks a character of it.
std::string ItemBytes(const QString& text)
{
    // Two bytes a character are required: a two-character word must give 4. An empty result keeps
    // the item off the pages.
    const std::string bytes = ToCp936(text);
    return bytes.size() == 2 * static_cast<std::size_t>(text.size()) ? bytes : std::string();
}

double Weight(const CharReview& r)
{
    // Step 0 with 2 misses gives the rate 3/4 and a weight of about 0.188; step 3 without a miss
    // gives 1/5 and barely more than the floor of 0.01.
    RootFigure figure;
    figure.right = r.step;
    figure.wrong = r.misses;
    return RootWeight(figure);
}

} // namespace

std::vector<CharReview> WeakCharItems(const std::vector<CharReview>& reviews, const std::vector<CharFigure>& wrong,
                                      const std::vector<CharKeyFigure>& keys, std::int64_t nowMs)
{
    std::map<QString, CharReview> items;
    for (const CharReview& r : reviews)
        if (ChineseOnly(r.text))
            items[r.text] = r;
    for (const CharFigure& c : wrong) {
        if (!ChineseOnly(c.character))
            continue;
        // An item already scheduled is left as it is here; only a new one starts at step 0, due
        // now.
        auto [it, added] = items.try_emplace(c.character, CharReview{c.character, 0, nowMs, c.wrong});
        CharReview& r = it->second;
        // With 2 misses on the schedule and 3 in the figures, the item starts over and takes 3 as
        // its misses. Raising the count keeps the same figure from resetting that review again.
        if (!added && c.wrong > r.misses) {
            r.step = 0;
            r.dueMs = std::min(r.dueMs, nowMs);
            r.misses = c.wrong;
        }
    }
    for (const CharKeyFigure& k : keys)
        if (k.keysUsed > k.fewestKeys && ChineseOnly(k.item))
            items.try_emplace(k.item, CharReview{k.item, 0, nowMs, 0});
    std::vector<CharReview> out;
    // Learned items are dropped only now, after the figures had their chance to reset one of them.
    for (auto& [text, r] : items)
        if (!Learned(r))
            out.push_back(std::move(r));
    return out;
}

WeakCharDrill::WeakCharDrill(std::vector<CharReview> items) : items_(std::move(items))
{
    // bytes_[i] belongs to items_[i]. The list is never reordered or resized afterwards, so one
    // index serves both and the entries of placed_.
    for (const CharReview& r : items_)
        bytes_.push_back(ItemBytes(r.text));
}

bool WeakCharDrill::Empty() const
{
    // An item without bytes cannot be put on a page, so it does not count as practice left.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!Learned(items_[i]) && !bytes_[i].empty())
            return false;
    return true;
}

std::vector<std::string> WeakCharDrill::NextPage(std::size_t lines, std::size_t lineBytes, std::int64_t nowMs,
                                                 std::mt19937& rng)
{
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!Learned(items_[i]) && !bytes_[i].empty() && bytes_[i].size() <= lineBytes)
            open.push_back(i);
    // The due ones once each, in the schedule's order of urgency; then draws by
    // weight, up to kMostCopies of an item in all, spread out among the filler.
    std::vector<std::size_t> due, drawn;
    std::map<QString, std::size_t> indexOf;
    std::vector<CharReview> openReviews;
    for (std::size_t i : open) {
        indexOf[items_[i].text] = i;
        openReviews.push_back(items_[i]);
    }
    std::map<std::size_t, int> copies;
    // ReviewPage gives texts, which indexOf turns back into positions; those not due yet are left
    // to the weighted draw.
    for (const QString& text : ReviewPage(openReviews, nowMs, openReviews.size()))
        if (items_[indexOf[text]].dueMs <= nowMs) {
            due.push_back(indexOf[text]);
            ++copies[indexOf[text]];
        }
    std::vector<double> weights;
    // Parallel to open, not to items_. A due item already has one copy and can be drawn once more,
    // another one twice.
    for (std::size_t i : open)
        weights.push_back(copies[i] < kMostCopies ? Weight(items_[i]) : 0.0);
    const auto anyLeft = [&weights] { return std::any_of(weights.begin(), weights.end(), [](double w) { return w > 0; }); };
    // discrete_distribution needs a positive weight. Each draw adds a copy and a full item drops
    // to 0, so n open items end the loop after at most 2n draws.
    while (anyLeft()) {
        std::discrete_distribution<std::size_t> draw(weights.begin(), weights.end());
        const std::size_t at = draw(rng);
        drawn.push_back(open[at]);
        if (++copies[open[at]] >= kMostCopies)
            weights[at] = 0;
    }

    std::vector<std::string> page(1);
    placed_.clear();
    // Puts bytes on the page: false when the last line has no room for them.
    const auto put = [&](const std::string& bytes) {
        std::string* line = &page.back();
        const std::size_t gap = line->empty() ? 0 : kSeparator.size();
        // With lineBytes 10, two words of 4 bytes and the 2-byte separator fill the line exactly;
        // the next item opens a new line, which starts without a separator.
        if (line->size() + gap + bytes.size() > lineBytes) {
            if (page.size() >= lines)
                return false;
            line = &page.emplace_back();
        } else if (gap) {
            *line += kSeparator;
        }
        *line += bytes;
        return true;
    };
    const auto putItem = [&](std::size_t item) {
        // The offset is taken after the bytes went in, so it includes a separator: a second 2-byte
        // item on a line stands at 4.
        if (put(bytes_[item])) // one that does not fit leaves room for a shorter one
            placed_.push_back({item, page.size() - 1, page.back().size() - bytes_[item].size()});
    };
    for (std::size_t item : due)
        putItem(item);
    // Characters of the filler text, where it left off, with a drawn item after every
    // few; a whole round of the text without a usable character ends the filler.
    std::size_t nextDrawn = 0, idle = 0;
    int sinceItem = 0;
    while (true) {
        const bool fillerLeft = idle < filler_.size();
        // Four filler characters go between drawn items; once the filler has run out, the
        // remaining drawn items follow one another. One that finds no room is passed over, not
        // tried again.
        if (nextDrawn < drawn.size() && (sinceItem >= kFillerBetween || !fillerLeft)) {
            putItem(drawn[nextDrawn++]);
            sinceItem = 0;
            continue;
        }
        if (!fillerLeft)
            break;
        const std::string c = NextFiller();
        if (c.empty()) {
            // Each call of NextFiller moves on by at least one byte, so this many empty results in
            // a row cover the whole text.
            ++idle;
            continue;
        }
        idle = 0;
        // No item is shorter than a filler character, so nothing drawn later could fit either.
        if (!put(c))
            break;
        ++sinceItem;
    }
    if (page.size() == 1 && page[0].empty())
        page.clear();
    // One empty list of times for each line; -1 marks that no bytes of this page have come yet.
    byteMs_.assign(page.size(), {});
    carry_.clear();
    lastMs_ = -1;
    return page;
}

void WeakCharDrill::SetFiller(std::string text)
{
    filler_ = std::move(text);
    fillerAt_ = 0;
    itemBytes_.clear();
    // The entries are whole items and filler comes one character at a time, so only
    // single-character items are kept out; the characters of a word may still appear.
    for (const std::string& b : bytes_)
        itemBytes_.insert(b);
}

std::string WeakCharDrill::NextFiller()
{
    if (fillerAt_ >= filler_.size())
        fillerAt_ = 0;
    const auto lead = static_cast<unsigned char>(filler_[fillerAt_]);
    // A single-byte character, or a lead byte at the very end, is stepped over alone to keep the
    // pairs aligned.
    if (!IsLeadByte(lead) || fillerAt_ + 1 >= filler_.size()) {
        ++fillerAt_;
        return {};
    }
    std::string c = filler_.substr(fillerAt_, 2);
    fillerAt_ += 2;
    // Full-width spaces and punctuation (rows A1-A9) and the items themselves are no filler.
    if (lead <= 0xA9 || itemBytes_.count(c))
        return {};
    return c;
}

void WeakCharDrill::LineTyped(std::size_t line, std::size_t typedBytes, std::int64_t nowMs)
{
    if (line >= byteMs_.size())
        return;
    std::vector<double>& times = byteMs_[line];
    if (typedBytes < times.size()) {
        // Cutting a line from 6 bytes to 4 moves the last two times to carry_. lastMs_ stays, so
        // the time spent deleting also falls to the next bytes.
        carry_.insert(carry_.end(), times.begin() + static_cast<std::ptrdiff_t>(typedBytes), times.end());
        times.resize(typedBytes);
        return;
    }
    const std::size_t came = typedBytes - times.size();
    if (came == 0)
        return;
    // Four bytes arriving 800 ms after the last ones get 200 ms each, plus what carry_ holds for
    // them in order; carried times beyond the fourth wait for later bytes.
    const double share = lastMs_ < 0 ? 0.0 : double(nowMs - lastMs_) / double(came);
    for (std::size_t k = 0; k < came; ++k)
        times.push_back(share + (k < carry_.size() ? carry_[k] : 0.0));
    carry_.erase(carry_.begin(), carry_.begin() + static_cast<std::ptrdiff_t>(std::min(came, carry_.size())));
    lastMs_ = nowMs;
}

std::vector<CharReview> WeakCharDrill::Grade(const std::vector<std::string>& typed, std::int64_t nowMs)
{
    struct Verdict {
        bool answered = false, right = true, quick = true;
    };
    std::map<std::size_t, Verdict> verdicts;
    for (const Placed& p : placed_) {
        const std::string& bytes = bytes_[p.item];
        // A copy not typed through to its last byte gives no answer.
        if (p.line >= typed.size() || typed[p.line].size() < p.offset + bytes.size())
            continue;
        Verdict& v = verdicts[p.item];
        v.answered = true;
        v.right = v.right && typed[p.line].compare(p.offset, bytes.size(), bytes) == 0;
        const std::vector<double>& times = byteMs_[p.line];
        // Clamped, because the typed line may hold more bytes than LineTyped was told of.
        const auto from = std::min(p.offset, times.size()), to = std::min(p.offset + bytes.size(), times.size());
        const double ms = std::accumulate(times.begin() + static_cast<std::ptrdiff_t>(from),
                                          times.begin() + static_cast<std::ptrdiff_t>(to), 0.0);
        // A two-character word has 4 bytes and so 4000 ms. One slow or wrong copy settles the
        // verdict for the item.
        v.quick = v.quick && ms <= double(kQuickCharMs) * double(bytes.size() / 2);
    }
    // Emptied so that a second call for the same page answers nothing.
    placed_.clear();
    std::vector<CharReview> changed;
    for (const auto& [item, v] : verdicts) {
        CharReview& r = items_[item];
        // Tested before Answer: extra copies drawn ahead of their time must not push an item up
        // the schedule.
        if (v.right && v.quick && r.dueMs > nowMs)
            continue;
        Answer(r, v.right, v.quick, nowMs);
        changed.push_back(r);
    }
    return changed;
}

} // namespace zobu

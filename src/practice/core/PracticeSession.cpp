/*
 * Holds the state of one practice and moves it from Begin through the page layout and the line
 * changes to a single end. ChangeLine rescores the whole line and tells the page whether to move
 * on; EndPage and Finish add the line counts to the statistics and, for a Chinese practice, pass
 * the typed part of the targets to the key count. The listener is called after the state it may
 * read has been updated.
 */
#include "practice/core/PracticeSession.h"

#include "platform/core/Cp936.h"

#include <algorithm>

namespace zobu {

// The listener, the page's tags and the serial stay; Begin relies on the last to number practices.
void PracticeSession::Clear()
{
    text_.reset();
    for (Line& line : lines_)
        line = Line{};
    on_ = ended_ = paused_ = ownSeconds_ = false;
    HintChar = 0;
    total_ = remain_ = seconds_ = 0;
    stat_ = TLxStat{};
    keys_.Clear();
}

void PracticeSession::Begin(SessionCounts counts)
{
    Clear();
    counts_ = counts;
    on_ = true;
    ++serial_;
}

TextSource& PracticeSession::OpenText(const std::filesystem::path& path, bool random)
{
    text_ = std::make_unique<TextSource>(OpenTextSource(path, random));
    return *text_;
}

void PracticeSession::SetTarget(int tag, std::string target)
{
    Line& line = lines_[Index(tag)];
    line.target = DecodeTarget(std::move(target));
    line.typed.clear();
    line.score = LineScore{};
}

void PracticeSession::SetPage(int firstTag, int lastTag)
{
    firstTag_ = firstTag;
    lastTag_ = lastTag;
}

PracticeSession::Next PracticeSession::ChangeLine(int tag, const QString& text)
{
    Line& line = lines_[Index(tag)];
    line.typed = ToCp936(text);
    line.score = Score(line.typed, line.target.bytes);
    if (listener_)
        listener_->LineChanged(*this, tag, text);
    const std::size_t full = line.target.bytes.size();
    if (!on_ || paused_ || full == 0 || line.typed.size() < full)
        return Next::Stay;
    return tag == lastTag_ ? Next::TurnPage : Next::PassSurplus;
}

std::vector<LineCounts> PracticeSession::PageCounts() const
{
    std::vector<LineCounts> counts;
    for (int tag = firstTag_; tag <= lastTag_; ++tag)
        counts.push_back(CountsOf(tag));
    return counts;
}

void PracticeSession::StartCountdown(std::uint32_t secs)
{
    total_ = remain_ = secs;
}

bool PracticeSession::Tick()
{
    // At 0 further ticks return false, so the end of the time is reported once; after RunOut no
    // tick reports it.
    if (remain_ == 0)
        return false;
    --remain_;
    return remain_ == 0 && on_;
}

void PracticeSession::AddLines(const std::vector<LineCounts>& lines)
{
    for (const LineCounts& c : lines)
        AddLxStat(c.typed, c.right, c.wrong, Elapsed(), stat_);
}

int PracticeSession::PageOffset(int tag, std::size_t bytes) const
{
    // Earlier lines count with their targets' length, however much was typed: with 40-byte
    // targets, byte 3 of the third line is at 83.
    std::size_t at = bytes;
    for (int t = firstTag_; t < tag && t < kTags; ++t)
        at += Target(t).size();
    return static_cast<int>(at);
}

std::string PracticeSession::TypedPageText() const
{
    std::string text;
    std::size_t typedEnd = 0;
    for (int tag = firstTag_; tag <= lastTag_; ++tag) {
        if (!Typed(tag).empty())
            typedEnd = text.size() + Typed(tag).size();
        text += Target(tag);
    }
    // A line typed beyond its target may put typedEnd past the text.
    text.resize(std::min(typedEnd, text.size()));
    return text;
}

void PracticeSession::EndPage()
{
    if (counts_ == SessionCounts::Characters)
        keys_.EndPage(TypedPageText());
    AddLines(PageCounts());
    if (listener_)
        listener_->PageEnded(*this);
}

void PracticeSession::AddCounts(const LineCounts& counts, std::uint32_t seconds)
{
    AddLxStat(counts.typed, counts.right, counts.wrong, seconds, stat_);
}

bool PracticeSession::Stop()
{
    if (!on_ || ended_)
        return false;
    on_ = false;
    return true;
}

void PracticeSession::Finish(const std::vector<LineCounts>& lastPage)
{
    if (ended_)
        return;
    ended_ = true;
    on_ = false;
    if (!ownSeconds_)
        seconds_ = Elapsed();
    AddLines(lastPage);
    // The last page must be added first, since its counts are still in bytes.
    if (counts_ == SessionCounts::Characters) {
        keys_.EndPractice(TypedPageText());
        BytesToCharacters(stat_);
    }
    if (listener_)
        listener_->PracticeEnded(*this);
}

bool PracticeSession::End(const std::vector<LineCounts>& lastPage)
{
    if (!Stop())
        return false;
    Finish(lastPage);
    return true;
}

} // namespace zobu

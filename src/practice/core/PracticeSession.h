#pragma once
// One practice or test: its text, the target lines by edit Tag, the bytes typed on
// each line, the countdown, the statistics and the end, which counts once. A page
// hands every change of a line to the session, which converts it to code page 936
// once and scores it once; the page draws what comes back and does what it says.
#include "practice/core/LxStat.h"
#include "practice/core/MarkLine.h"
#include "practice/core/PracticeKeys.h"
#include "practice/core/Score.h"
#include "practice/core/TextSource.h"

#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

class PracticeSession;

// What a practice counts, and so how its end is counted and recorded.
enum class SessionCounts {
    Lines,      // English lines: bytes are characters
    Characters, // Chinese lines and the test: bytes, turned into characters at the end
    Answers,    // a root drill: its answers, counted by the drill
};

// Told what the session went through; the learner's record listens so.
class SessionListener {
public:
    virtual ~SessionListener() = default;
    // Line tag now holds text (bytes: its code page 936 form).
    virtual void LineChanged(const PracticeSession&, int /*tag*/, const QString& /*text*/) {}
    // A page was counted and the next follows.
    virtual void PageEnded(const PracticeSession&) {}
    // The practice ended: its last page is counted and the figures are final.
    virtual void PracticeEnded(const PracticeSession&) {}
};

class PracticeSession {
public:
    static constexpr int kTags = 10; // edit Tags 1-3 English, 4-9 Chinese

    // What the page does after a change of a line.
    enum class Next {
        Stay,        // the line is not full
        PassSurplus, // the line is full: the caret and any surplus go to the next line
        TurnPage,    // the last line of the page is full: the page turns
    };

    // A new practice: everything of the last one goes, the session is on.
    void Begin(SessionCounts counts);
    // Back to nothing: off, no text, no lines, no figures. The lesson's file stays
    // until another lesson names one.
    void Clear();
    bool On() const { return on_; }
    // Counts every Begin: a caller that let events run sees whether another began.
    unsigned Serial() const { return serial_; }
    SessionCounts Counts() const { return counts_; }

    // The lesson's file (relative to the installation folder, with a leading "/") and
    // where it starts.
    std::string LessonFile;
    bool RandomStart = false;
    // The code table of the hints.
    std::filesystem::path CodeTablePath;
    // The key of a root or English drill that the page shows as the next one.
    char HintChar = 0;

    // The practice text: open from here until Clear. Throws FileError.
    TextSource& OpenText(const std::filesystem::path& path, bool random);
    TextSource* Text() { return text_.get(); }
    bool HasText() const { return text_ != nullptr; }
    void CloseText() { text_.reset(); }

    // Page layout: the target of line tag; its typed bytes start empty.
    void SetTarget(int tag, std::string target);
    const std::string& Target(int tag) const { return lines_[Index(tag)].target.bytes; }
    const MarkTarget& Marking(int tag) const { return lines_[Index(tag)].target; }
    // Tags first..last form a page: the last of them turns it.
    void SetPage(int firstTag, int lastTag);

    // Line tag now holds text: converted, scored and kept; the listener hears of it.
    // A full line asks to move on only while the session is on and not paused.
    Next ChangeLine(int tag, const QString& text);
    const std::string& Typed(int tag) const { return lines_[Index(tag)].typed; }
    // The verdict of every typed byte of line tag, and its counts.
    const LineScore& ScoreOf(int tag) const { return lines_[Index(tag)].score; }
    LineCounts CountsOf(int tag) const { return lines_[Index(tag)].score.counts; }
    // The counts of the page's lines as they stand, in line order.
    std::vector<LineCounts> PageCounts() const;
    // While a page is laid out, full lines do not move on.
    void SetPaused(bool paused) { paused_ = paused; }

    // The countdown: from secs down to 0, one Tick a second.
    void StartCountdown(std::uint32_t secs);
    // True when this tick used up the time of a practice that is on.
    bool Tick();
    // The time is up whatever the ticks said.
    void RunOut() { remain_ = 0; }
    std::uint32_t Total() const { return total_; }
    std::uint32_t Remain() const { return remain_; }
    std::uint32_t Elapsed() const { return total_ - remain_; }
    // Sets the time left (the clock of a test run by hand).
    void SetRemain(std::uint32_t secs) { remain_ = secs; }

    // The statistics: pages counted so far (in bytes until a Chinese practice ends).
    const TLxStat& Stat() const { return stat_; }
    // Adds the lines of the page as they stand at the elapsed time, and tells the
    // listener the page ended.
    void EndPage();
    // Adds counts at seconds (a drill's answers on its own clock).
    void AddCounts(const LineCounts& counts, std::uint32_t seconds);
    // The end comes in two steps, so that what the learner typed while the page was
    // taken down still counts. Stop: the practice is off; only the first call of a
    // practice that was on returns true, and only it goes on to Finish.
    bool Stop();
    // Counts the end once: the lines of the last page (a drill counts its answers
    // with AddCounts and SetSeconds first), bytes turned into characters for a
    // Chinese practice, and the listener told.
    void Finish(const std::vector<LineCounts>& lastPage);
    // Stop and Finish in one; false when the practice had already stopped.
    bool End(const std::vector<LineCounts>& lastPage);
    bool Ended() const { return ended_; }
    // The seconds the final figures stand for: the elapsed time, or a drill's own.
    std::uint32_t Seconds() const { return seconds_; }
    void SetSeconds(std::uint32_t secs) { seconds_ = secs; ownSeconds_ = true; }

    // The keys of a Chinese practice: the page's edits feed the count, each page's
    // end adds the fewest keys of what was typed on it.
    PracticeKeys& Keys() { return keys_; }
    const PracticeKeys& Keys() const { return keys_; }
    // Expires when the session is destroyed: a hook that may run later (an edit's
    // input method events while the window that owns both is torn down) checks it.
    std::weak_ptr<const int> Lifetime() const { return lifetime_; }
    // Where byte `bytes` of line tag lies in the page's text.
    int PageOffset(int tag, std::size_t bytes) const;

    void SetListener(SessionListener* listener) { listener_ = listener; }

private:
    struct Line {
        MarkTarget target;
        std::string typed;
        LineScore score;
    };
    static std::size_t Index(int tag) { return static_cast<std::size_t>(tag); }
    void AddLines(const std::vector<LineCounts>& lines);
    // The page's text as far as it was typed: up to the end of the last typed line's text.
    std::string TypedPageText() const;

    std::array<Line, kTags> lines_;
    int firstTag_ = 1;
    int lastTag_ = 1;
    std::unique_ptr<TextSource> text_;
    SessionCounts counts_ = SessionCounts::Lines;
    bool on_ = false;
    bool ended_ = false;
    bool paused_ = false;
    bool ownSeconds_ = false;
    unsigned serial_ = 0;
    std::uint32_t total_ = 0;
    std::uint32_t remain_ = 0;
    std::uint32_t seconds_ = 0;
    TLxStat stat_;
    PracticeKeys keys_;
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
    SessionListener* listener_ = nullptr;
};

} // namespace zobu

#pragma once
// A practice page of the main window (English or Chinese). The main window starts
// the lesson and runs the countdown and the end action; the page lays out its
// lines, reacts to typing and scores what is on screen when the practice ends.
#include "practice/core/Score.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zobu {

// What a drill that asks for keys counts instead of typed lines.
struct DrillAnswers {
    LineCounts counts;         // answers given, right, wrong
    std::uint32_t seconds = 0; // how long the drill ran (it may go on after the countdown)
};

class PracticePage {
public:
    virtual ~PracticePage() = default;
    // The page's show handler: lays out the first page of text, starts the countdown.
    virtual void PageShow() = 0;
    // End of practice: redraws every line of the page on screen and returns their
    // counts, in line order.
    virtual std::vector<LineCounts> MarkAllLines() = 0;
    // The lesson caption shown on the page (EnglishLabel / ChLabel with its shadow).
    virtual void SetLessonCaption(const QString& caption) = 0;
    virtual QString LessonCaption() const = 0;
    // Releases the files the page opened for itself (key positions, code table).
    virtual void ReleaseFiles() = 0;
    // The Tag of the page's end button: 7777 English, 8888 Chinese.
    virtual int EndTag() const = 0;
    // A drill's answers at the end of the practice; nothing on the pages of typed lines.
    virtual std::optional<DrillAnswers> Answers() const { return std::nullopt; }
};

} // namespace zobu

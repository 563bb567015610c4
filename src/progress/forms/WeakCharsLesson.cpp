/*
 * Makes practice pages from the characters the record shows as weak and feeds the results back.
 * Begin loads the drill and registers this object as grader; NextPage lays out a page, LineChanged
 * passes on progress while typing, and GradePage turns the finished page into reviews for the
 * tally.
 */
#include "progress/forms/WeakCharsLesson.h"

#include "practice/core/LessonKind.h"
#include "practice/core/PracticeSession.h"
#include "practice/core/Random.h"
#include "practice/core/TextSource.h"

#include <QDateTime>

#include <stdexcept>

namespace zobu {
namespace {

constexpr int kFirstTag = 4;
constexpr int kLastTag = 9;
// The most frequent characters fill up a page: the first few thousand are plenty.
constexpr std::size_t kFillerBytes = 8000;

} // namespace

WeakCharsLesson::WeakCharsLesson(std::function<PracticeRecording&()> recording,
                                 std::function<std::filesystem::path(const std::string&)> textOf)
    : Now([] { return QDateTime::currentMSecsSinceEpoch(); }), recording_(std::move(recording)),
      textOf_(std::move(textOf))
{
}

// Builds a fresh drill and leaves drill_ alone, so HasItems can ask during a lesson without
// disturbing it.
WeakCharDrill WeakCharsLesson::Read()
{
    ProgressRecord* record = recording_().Record();
    if (!record)
        return WeakCharDrill();
    try {
        return WeakCharDrill(WeakCharItems(record->CharReviews(), record->Characters(), record->CharKeys(), Now()));
    } catch (const std::exception&) {
        return WeakCharDrill(); // a record that cannot be read offers nothing to practise
    }
}

bool WeakCharsLesson::HasItems()
{
    return !Read().Empty();
}

void WeakCharsLesson::Begin()
{
    drill_ = Read();
    // Checked before SetGrader, so a lesson that cannot start does not become the grader.
    if (drill_.Empty())
        throw std::runtime_error("学习记录里没有要练习的薄弱汉字。");
    drill_.SetFiller(ReadTextStart(textOf_(LessonOf(TLessonKind::FrequentChars).lessonFile()), kFillerBytes));
    recording_().SetGrader(this);
}

std::vector<std::string> WeakCharsLesson::NextPage(std::size_t lines, std::size_t lineBytes)
{
    return drill_.NextPage(lines, lineBytes, Now(), RandomGenerator());
}

void WeakCharsLesson::LineChanged(const PracticeSession& session, int tag)
{
    // Other tags would give an index outside the page's lines.
    if (tag >= kFirstTag && tag <= kLastTag)
        drill_.LineTyped(static_cast<std::size_t>(tag - kFirstTag), session.Typed(tag).size(), Now());
}

void WeakCharsLesson::GradePage(const PracticeSession& session, PageTally& tally)
{
    std::vector<std::string> typed;
    // Collected in tag order, so each text has the same index as in LineChanged.
    for (int tag = kFirstTag; tag <= kLastTag; ++tag)
        typed.push_back(session.Typed(tag));
    for (const CharReview& review : drill_.Grade(typed, Now()))
        tally.Review(review);
}

} // namespace zobu

#include "progress/forms/SmartEnglishLesson.h"

#include "practice/core/LessonKind.h"
#include "practice/core/Random.h"
#include "practice/core/TextSource.h"
#include "progress/core/ErrorMaps.h"
#include "progress/core/KeyUnlock.h"
#include "progress/forms/PracticeRecording.h"

#include <QPainter>


namespace zobu {
namespace {

// More text than this of one file adds no word worth having.
constexpr std::size_t kMostTextBytes = 2 << 20;
constexpr TLessonKind kWordSources[] = {TLessonKind::EnglishBeginner, TLessonKind::EnglishMiddle,
                                        TLessonKind::EnglishAdvanced};

KeyFigure FigureOf(char key, const std::vector<KeyFigure>& figures)
{
    for (const KeyFigure& f : figures)
        if (f.key == key)
            return f;
    return {key};
}

// A key typed too seldom to tell still shows how near it is: its speed and accuracy so
// far, in the share of the presses it needs. Green only once the key meets its targets.
double ShownConfidence(const KeyFigure& figure)
{
    const KeyTargets targets;
    KeyTargets soFar;
    soFar.leastTyped = 1;
    return KeyConfidence(figure, soFar) * std::min(1.0, double(figure.typed) / targets.leastTyped);
}

} // namespace

SmartEnglishLesson::SmartEnglishLesson(std::function<PracticeRecording&()> recording,
                                       std::function<std::filesystem::path(const std::string&)> textOf)
    : recording_(std::move(recording)), textOf_(std::move(textOf))
{
}

void SmartEnglishLesson::Begin()
{
    std::string text;
    for (TLessonKind kind : kWordSources)
        text += ReadTextStart(textOf_(LessonOf(kind).lessonFile()), kMostTextBytes) + ' ';
    words_ = EnglishWords::FromText(text);
    open_ = 0;
}

std::vector<std::string> SmartEnglishLesson::NextPage(std::size_t lines, std::size_t lineBytes)
{
    ProgressRecord* record = recording_().Record();
    std::optional<std::int64_t> stored;
    try {
        if (record) {
            figures_ = record->Keys();
            stored = record->LessonState(kOpenKeysState);
        }
    } catch (const std::exception&) {
        // A record that cannot be read: the keys open so far in this run stay open.
    }
    const int before = open_ ? open_ : static_cast<int>(stored.value_or(kFirstOpenKeys));
    open_ = OpenKeysAfter(before, figures_);
    try {
        if (record && stored != open_)
            record->SetLessonState(kOpenKeysState, open_);
    } catch (const std::exception&) {
        // Kept for this run; the next page tries again.
    }
    focus_ = WeakestKey(open_, figures_);
    if (!words_)
        words_.emplace(std::vector<std::string>());
    return WordLines(SmartPage(*words_, OpenKeys(open_), focus_, NextRandom()), lines, lineBytes);
}

void SmartEnglishLesson::DressKeyboard(QImage& picture, const std::function<QRect(char)>& keyArea)
{
    const std::string_view open = OpenKeys(open_);
    QPainter p(&picture);
    for (char key : kKeyOpenOrder) {
        const QRect r = keyArea(key).adjusted(1, 1, -1, -1).intersected(picture.rect());
        if (r.isEmpty())
            continue;
        if (open.find(key) == std::string_view::npos) {
            // Not open yet: washed out grey.
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.fillRect(r, QColor(150, 150, 150, 190));
            continue;
        }
        const KeyFigure figure = FigureOf(key, figures_);
        if (figure.typed == 0)
            continue;
        // Multiplied in like the key map's tints, so the key's caption stays dark.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.fillRect(r, ErrorColour((1.0 - ShownConfidence(figure)) * kWorstShownRate));
    }
}

} // namespace zobu

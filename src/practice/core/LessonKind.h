#pragma once
// The lesson catalogue: every lesson button's Tag is one TLessonKind, and each kind
// names its practice text, where reading starts, its captions and the page it opens.
#include <span>
#include <string>
#include <string_view>

namespace zobu {

enum class TLessonKind {
    EnglishBeginner = 1,
    EnglishMiddle = 2,
    EnglishAdvanced = 3,
    EnglishSymbols = 4,
    FrequentChars = 5,
    SecondLevelCodes = 6,
    TwoCharWords = 7,
    ThreeCharWords = 8,
    FourCharWords = 9,
    LongWords = 10,
    LastStrokeCodes = 11,
    RootChars = 12,
    RandomArticle = 13,
    SequentialArticle = 14,
    ThirdLevelCodes = 15,
    OwnText = 20, // "载文": a text of the learner's own, for this run
    // Lessons that make their text from the learner's record as they go.
    SmartEnglish = 21, // "智能练习"
    WeakChars = 22,    // "薄弱汉字"
    AllRootsDrill = 41,
    MnemonicDrill = 42,
    StrokeDrill = 43,
    KeyNameDrill = 44,
};

// Where a lesson starts reading its practice text; root drills read none, and the
// lessons of the learner's record make their own (Made).
enum class TextStart { None, Beginning, Random, Made };

// Texts are UTF-8 for the labels; the file name, page and label are object names
// or file names. Root drills have no lesson caption, file or caption label.
struct LessonInfo {
    TLessonKind kind;
    std::string_view buttonCaption;
    std::string_view lessonCaption;
    std::string_view file;         // e.g. "ZOBU.OV1", empty for root drills
    TextStart start;
    std::string_view page;         // "TabSheet1", "TabSheet3", "TabSheet2", ...
    std::string_view captionLabel; // "EnglishLabel", "ChLabel" or empty

    bool readsText() const { return start == TextStart::Beginning || start == TextStart::Random; }
    bool makesText() const { return start == TextStart::Made; }
    bool randomStart() const { return start == TextStart::Random; }
    // The lesson file relative to the installation folder, with its leading separator.
    std::string lessonFile() const { return file.empty() ? std::string() : "/" + std::string(file); }
};

// All kinds in order of value.
std::span<const LessonInfo> LessonTable();

// The entry of a kind, or nullptr for a Tag that is no lesson kind.
const LessonInfo* FindLesson(int tag);
const LessonInfo& LessonOf(TLessonKind kind);

} // namespace zobu

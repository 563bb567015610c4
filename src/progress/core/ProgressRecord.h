#pragma once
// The learner's record: every practice, root drill and test, per login, in one
// SQLite file. Figures are collected in memory while typing (PageTally) and written
// in one transaction at the end of each page, so a keystroke costs no disk work and
// a kill loses at most the page being typed.
#include "progress/core/CharReviews.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace zobu {

// The lesson groups the record and its charts tell apart.
enum class PracticeGroup { English = 1, Chinese = 2, Roots = 3, Test = 4 };
QString GroupName(PracticeGroup group); // "英文", "汉字", "字根", "测试"

// One practice as the report showed it (characters; a Chinese character is one).
struct PracticeRecord {
    std::int64_t id = 0;
    QDateTime started;        // local time of the start
    int kind = 0;             // the lesson kind (TLessonKind value), 0 for the test
    PracticeGroup group = PracticeGroup::English;
    int seconds = 0;          // time used
    int typed = 0;
    int right = 0;
    int wrong = 0;
    double speed = 0;         // characters per minute, as the report's speed
    double accuracy = 0;      // right rate in percent, as the report's rate
    // Keys: those pressed (with the input method's, where it showed its composition),
    // the fewest the text typed needs with the code table, and the corrections.
    // keysCounted is false where the keys could not be counted.
    int keysUsed = 0;
    int fewestKeys = 0;
    int corrections = 0;
    bool keysCounted = false;
};

// An English key, by the character expected: times typed, times wrong, mean time
// from the key before it to this one.
struct KeyFigure {
    char key = 0;
    int typed = 0;
    int wrong = 0;
    double meanMs = 0;
    double ErrorRate() const { return typed ? double(wrong) / typed : 0.0; }
};

// A Wubi root by its RootCode (the four digits naming its glyph in the root font):
// answers of the root drills, and roots of Chinese characters typed right or wrong.
struct RootFigure {
    std::string rootCode;
    int right = 0;
    int wrong = 0;
    int Total() const { return right + wrong; }
    double ErrorRate() const { return Total() ? double(wrong) / Total() : 0.0; }
};

// A Chinese character typed wrong, with how often.
struct CharFigure {
    QString character;
    int wrong = 0;
};

// A character or word of a Chinese practice: times typed, the keys used for it in all,
// and the fewest keys it needs with the code table, in all.
struct CharKeyFigure {
    QString item;
    int typed = 0;
    int keysUsed = 0;
    int fewestKeys = 0;
};

// What one page collects while the learner types; cheap to add to, cleared after
// each write.
class PageTally {
public:
    void Key(char expected, bool right, int msSincePrevious);
    void Character(const QString& expected, bool right);
    // Roots are added by the writer of Chinese characters (from the decomposition
    // table) and by the root drills (one per answer).
    void RootAnswer(const std::string& rootCode, bool right);
    // A character or word typed with keysUsed keys where fewestKeys would do.
    void CharacterKeys(const QString& item, int keysUsed, int fewestKeys);
    // The schedule of an item of "薄弱汉字" after this page's answers (the last one wins).
    void Review(const CharReview& review);
    bool Empty() const;
    void Clear();

    struct KeySum { int typed = 0; int wrong = 0; std::int64_t totalMs = 0; };
    std::map<char, KeySum> keys;
    std::map<QString, std::pair<int, int>> characters; // right, wrong
    std::map<std::string, std::pair<int, int>> roots;  // right, wrong
    struct CharKeySum { int typed = 0; int keysUsed = 0; int fewestKeys = 0; };
    std::map<QString, CharKeySum> charKeys;
    std::map<QString, CharReview> reviews;
};

class ProgressRecord {
public:
    // $XDG_DATA_HOME/zobu2005/progress.sqlite (~/.local/share when unset).
    static std::filesystem::path DefaultFile();

    // Opens the record, creating it and its folder when missing (WAL mode). A file
    // that is not a usable record is moved aside and a fresh one started;
    // MovedAside() then names where it went, for the one message the learner sees.
    // Throws std::runtime_error when no record can be opened at all.
    explicit ProgressRecord(std::filesystem::path file);
    ~ProgressRecord();
    ProgressRecord(const ProgressRecord&) = delete;
    ProgressRecord& operator=(const ProgressRecord&) = delete;

    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }

    // A new practice row with zero figures; its id for the page writes.
    std::int64_t BeginPractice(int kind, PracticeGroup group, const QDateTime& started);
    // One transaction: the practice's figures so far, and the page's tally added to
    // the key, character and root sums.
    void WritePage(const PracticeRecord& figures, const PageTally& tally);
    // The first page of a practice: its row and the page in one transaction, so a
    // kill never leaves a practice without figures. Returns the new row's id.
    std::int64_t WriteFirstPage(int kind, PracticeGroup group, const QDateTime& started, PracticeRecord figures,
                                const PageTally& tally);

    // Reading, for the record window. since: only practices started at or after it
    // (an invalid QDateTime: all), oldest first. Their start times are in UTC, so
    // reading years of practice costs no local time look-up per practice.
    std::vector<PracticeRecord> Practices(const QDateTime& since = {}) const;
    // The same practices one by one, without keeping them.
    void ForEachPractice(const QDateTime& since, const std::function<void(const PracticeRecord&)>& visit) const;
    // When the first practice at or after since started; invalid when there is none.
    QDateTime FirstPracticeSince(const QDateTime& since) const;
    std::vector<KeyFigure> Keys() const;
    std::vector<RootFigure> Roots() const;          // every root seen, any order
    std::vector<CharFigure> Characters() const;     // worst first
    // Items typed with more keys than needed first (most extra keys first).
    std::vector<CharKeyFigure> CharKeys() const;
    // The schedule of "薄弱汉字", every item not yet learned and the learned ones.
    std::vector<CharReview> CharReviews() const;
    // A small named state of a lesson that must outlive the program (the keys open in
    // "智能练习"); nullopt when never set.
    std::optional<std::int64_t> LessonState(const std::string& name) const;
    void SetLessonState(const std::string& name, std::int64_t value);

    // The whole record as CSV, UTF-8 with a BOM. Throws std::runtime_error naming
    // the file when it cannot be written.
    void ExportCsv(const std::filesystem::path& file) const;

private:
    void WriteFigures(const PracticeRecord& figures, const PageTally& tally);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::optional<std::filesystem::path> movedAside_;
};

} // namespace zobu

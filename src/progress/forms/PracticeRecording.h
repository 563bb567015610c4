#pragma once
// The learner's record for one run of the program: opened once, at the first practice
// (or the first reader); it collects what each page of a practice adds and writes it
// when the page ends. When no record can be opened, or writing it fails, the learner
// is told once and practice goes on unrecorded.
#include "platform/core/ReadOnlyFile.h"
#include "practice/core/LxStat.h"
#include "practice/core/PracticeSession.h"
#include "progress/core/KeystrokeTally.h"
#include "progress/core/ProgressRecord.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

class QWidget;

namespace zobu {

// A lesson that answers for what is typed on its pages (the schedule of "薄弱汉字"):
// it hears every change of a line and adds its answers to each Chinese page's tally
// before the page is written.
class PageGrader {
public:
    virtual ~PageGrader() = default;
    virtual void LineChanged(const PracticeSession& session, int tag) = 0;
    virtual void GradePage(const PracticeSession& session, PageTally& tally) = 0;
};

class PracticeRecording : public QObject, public SessionListener {
    Q_OBJECT
public:
    // window: parent of the messages; file: where the record lives.
    PracticeRecording(QWidget* window, std::filesystem::path file);
    ~PracticeRecording() override;

    // The record, opened on the first call of the run; nullptr when it cannot be
    // opened or has failed (the learner was told).
    ProgressRecord* Record();
    // Closes the record for the rest of the run (before its files are deleted).
    void Release();

    // A lesson of kind starts; the decomposition table of installDir gives the roots
    // of Chinese characters.
    void Begin(int kind, const std::filesystem::path& installDir);
    // The running practice is kept under another kind (the weak-root drill).
    void RecordAs(int kind) { kind_ = kind; }
    bool Recording() const { return kind_ != 0 && record_ != nullptr; }
    // The grader of the running practice's pages, until the next Begin.
    void SetGrader(PageGrader* grader) { grader_ = grader; }

    // While typing.
    void EnglishLineChanged(int tag, const QString& text, std::string_view target);
    // A typed Chinese line at the end of its page (code page 936 bytes).
    void ChineseLine(std::string_view typed, std::string_view target);
    void RootAnswer(const std::string& rootCode, bool right);
    // An answer of a drill that asks for keys rather than one root (mnemonics, strokes,
    // key names): counted, with no root of its own.
    void Answer(bool right);

    // A page of a practice ended: its figures are the running statistics at seconds
    // (in bytes on the Chinese page before the end action turns them into characters).
    // keys: those of a Chinese practice, nullptr for the others.
    void PageEnded(const TLxStat& stat, std::uint32_t seconds, bool countsBytes, const PracticeKeys* keys = nullptr);
    // A page of a root drill ended: figures from the answers so far.
    void RootPageEnded();
    // The end action: the last page (stat: the report's figures; nullptr for a root
    // drill) and the practice is over.
    void PracticeEnded(const TLxStat* stat, std::uint32_t seconds, const PracticeKeys* keys = nullptr);
    // The session of a practice: English keys as they are typed, the Chinese lines
    // of every page at its end, the figures of every page and of the end.
    void LineChanged(const PracticeSession& session, int tag, const QString& text) override;
    void PageEnded(const PracticeSession& session) override;
    void PracticeEnded(const PracticeSession& session) override;

    // A finished test, with the report's figures and its keys.
    void TestEnded(const TLxStat& result, std::uint32_t seconds, const QDateTime& started,
                   const PracticeKeys* keys = nullptr);

private:
    void ChineseLines(const PracticeSession& session);
    void Write(PracticeRecord figures, const PracticeKeys* keys = nullptr);
    void Failed(const std::exception& error);

    QWidget* window_;
    std::filesystem::path file_;
    bool opened_ = false;
    std::unique_ptr<ProgressRecord> record_;

    int kind_ = 0;
    QDateTime started_;
    QElapsedTimer clock_;
    std::int64_t id_ = 0;
    PageTally tally_;
    std::size_t keyItems_ = 0; // the items of the practice's keys already in a tally
    KeystrokeTally keys_;
    std::optional<ReadOnlyFile> decomposition_;
    int rootRight_ = 0;
    int rootWrong_ = 0;
    PageGrader* grader_ = nullptr;
};

} // namespace zobu

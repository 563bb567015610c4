/*
 * Gathers what a practice adds page by page and writes it to the learner's record. Begin resets
 * the state, the typing methods fill tally_, and the end of a page passes the running figures and
 * the tally to Write. kind_ is the switch: at 0 nothing is collected or written, which is how a
 * failed record stays silent. Finished tests go their own way through TestEnded.
 */
#include "progress/forms/PracticeRecording.h"

#include "platform/core/Cp936.h"
#include "platform/forms/MessageBoxes.h"
#include "progress/core/PageFigures.h"

#include <QWidget>

namespace zobu {

namespace {

QString PathOf(const std::filesystem::path& file)
{
    return QString::fromStdString(file.string());
}

const PracticeKeys* KeysOf(const PracticeSession& session)
{
    return session.Counts() == SessionCounts::Characters ? &session.Keys() : nullptr;
}

} // namespace

PracticeRecording::PracticeRecording(QWidget* window, std::filesystem::path file)
    : QObject(window), window_(window), file_(std::move(file))
{
}

PracticeRecording::~PracticeRecording() = default;

ProgressRecord* PracticeRecording::Record()
{
    if (opened_)
        return record_.get();
    // Set before the attempt, so a failed opening is neither tried nor reported again; later calls
    // return the null record_.
    opened_ = true;
    try {
        record_ = std::make_unique<ProgressRecord>(file_);
    } catch (const std::exception& e) {
        ShowMessage(window_, MsgKind::Warning,
                    QStringLiteral("无法打开学习记录“%1”：%2\n本次运行的练习将不作记录。")
                        .arg(PathOf(file_), QString::fromStdString(e.what())));
        return nullptr;
    }
    if (const auto& aside = record_->MovedAside()) {
        ShowMessage(window_, MsgKind::Warning,
                    QStringLiteral("学习记录文件已损坏，已改名保存为“%1”，并新建了学习记录。").arg(PathOf(*aside)));
    }
    return record_.get();
}

void PracticeRecording::Release()
{
    // Marked as opened even if it never was, or the next Record() would create the file again.
    opened_ = true;
    record_.reset();
    kind_ = 0;
}

void PracticeRecording::Begin(int kind, const std::filesystem::path& installDir)
{
    kind_ = Record() ? kind : 0;
    grader_ = nullptr;
    started_ = QDateTime::currentDateTime();
    clock_.start();
    // 0 means that no row exists yet; Write stores the row's id here with the first page.
    id_ = 0;
    tally_.Clear();
    keyItems_ = 0;
    keys_.PageShown(0);
    rootRight_ = rootWrong_ = 0;
    decomposition_.reset();
    if (kind_ == 0 || GroupOfKind(kind_) != PracticeGroup::Chinese)
        return;
    try {
        decomposition_.emplace(installDir / "ZOBU.CFT");
    } catch (const std::exception&) {
        // Without the table the characters are still recorded, their roots not.
    }
}

void PracticeRecording::EnglishLineChanged(int tag, const QString& text, std::string_view target)
{
    if (kind_ != 0)
        keys_.LineChanged(tag, text, target, clock_.elapsed(), tally_);
}

void PracticeRecording::ChineseLine(std::string_view typed, std::string_view target)
{
    if (kind_ == 0)
        return;
    try {
        // If the table fails, later lines are still tallied, with a null table.
        TallyChineseLine(typed, target, decomposition_ ? &*decomposition_ : nullptr, tally_);
    } catch (const std::exception&) {
        // A table that fails to read mid-practice gives no roots from now on.
        decomposition_.reset();
    }
}

void PracticeRecording::RootAnswer(const std::string& rootCode, bool right)
{
    if (kind_ == 0)
        return;
    tally_.RootAnswer(rootCode, right);
    Answer(right);
}

void PracticeRecording::Answer(bool right)
{
    if (kind_ == 0)
        return;
    ++(right ? rootRight_ : rootWrong_);
}

void PracticeRecording::PageEnded(const TLxStat& stat, std::uint32_t seconds, bool countsBytes,
                                  const PracticeKeys* keys)
{
    if (kind_ == 0)
        return;
    Write(FiguresOf(stat, seconds, countsBytes), keys);
    keys_.PageShown(clock_.elapsed());
}

void PracticeRecording::RootPageEnded()
{
    if (kind_ == 0)
        return;
    // Clock and answer counts both run from Begin, so these are totals of the practice so far, not
    // of the page. Part seconds are dropped: 59900 ms count as 59.
    const auto seconds = static_cast<std::uint32_t>(clock_.elapsed() / 1000);
    TLxStat stat;
    AddLxStat(rootRight_ + rootWrong_, rootRight_, rootWrong_, seconds, stat);
    Write(FiguresOf(stat, seconds, false));
}

void PracticeRecording::PracticeEnded(const TLxStat* stat, std::uint32_t seconds, const PracticeKeys* keys)
{
    if (stat)
        PageEnded(*stat, seconds, false, keys);
    else
        RootPageEnded();
    // Only after the last page is written, since Write needs the kind for a first row.
    kind_ = 0;
    grader_ = nullptr;
    decomposition_.reset();
}

void PracticeRecording::LineChanged(const PracticeSession& session, int tag, const QString& text)
{
    if (session.Counts() == SessionCounts::Lines)
        EnglishLineChanged(tag, text, session.Target(tag));
    if (grader_ && kind_ != 0)
        grader_->LineChanged(session, tag);
}

void PracticeRecording::ChineseLines(const PracticeSession& session)
{
    if (session.Counts() != SessionCounts::Characters)
        return;
    for (int tag = 4; tag <= 9; ++tag)
        ChineseLine(session.Typed(tag), session.Target(tag));
    // The grader adds to the same tally, so it has to run before Write stores and clears it.
    if (grader_ && kind_ != 0)
        grader_->GradePage(session, tally_);
}

void PracticeRecording::PageEnded(const PracticeSession& session)
{
    // The lines must be in the tally before the figures are written; the other order would carry
    // them over to the next page.
    ChineseLines(session);
    PageEnded(session.Stat(), session.Elapsed(), session.Counts() == SessionCounts::Characters, KeysOf(session));
}

void PracticeRecording::PracticeEnded(const PracticeSession& session)
{
    ChineseLines(session);
    PracticeEnded(session.Counts() == SessionCounts::Answers ? nullptr : &session.Stat(), session.Seconds(),
                  KeysOf(session));
}

void PracticeRecording::TestEnded(const TLxStat& result, std::uint32_t seconds, const QDateTime& started,
                                  const PracticeKeys* keys)
{
    if (!Record())
        return;
    PracticeRecord figures = FiguresOf(result, seconds, false);
    // A tally of its own, and key items counted from 0, keep a test apart from the state of a
    // practice.
    PageTally tally;
    if (keys)
        AddKeyFigures(*keys, 0, figures, tally);
    try {
        record_->WriteFirstPage(0, PracticeGroup::Test, started, figures, tally);
    } catch (const std::exception& e) {
        Failed(e);
    }
}

void PracticeRecording::Write(PracticeRecord figures, const PracticeKeys* keys)
{
    // Continues behind the items already counted: with 30 of them in earlier tallies, only those
    // from the 31st on are added.
    if (keys)
        keyItems_ = AddKeyFigures(*keys, keyItems_, figures, tally_);
    // A practice ended before anything was typed leaves no row.
    if (id_ == 0 && figures.typed == 0 && tally_.Empty())
        return;
    try {
        // The first page creates the row and later ones update it by id. The figures are running
        // totals but the tally holds only what is new, so it is cleared after each successful
        // write to avoid counting twice.
        if (id_ == 0) {
            id_ = record_->WriteFirstPage(kind_, GroupOfKind(kind_), started_, figures, tally_);
        } else {
            figures.id = id_;
            record_->WritePage(figures, tally_);
        }
        tally_.Clear();
    } catch (const std::exception& e) {
        Failed(e);
    }
}

void PracticeRecording::Failed(const std::exception& error)
{
    // Recording is off before the message appears, so calls arriving from then on do nothing.
    // opened_ stays true, which keeps Record() at nullptr for the rest of the run.
    kind_ = 0;
    record_.reset();
    ShowMessage(window_, MsgKind::Warning,
                QStringLiteral("学习记录无法写入：%1\n本次运行以后的练习将不作记录。").arg(QString::fromStdString(error.what())));
}

} // namespace zobu

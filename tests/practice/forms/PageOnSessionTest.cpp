// The practice pages made from a session and a host alone, with no main window.
#include "PageFixture.h"

#include "admin/core/SysSetting.h"
#include "platform/core/Cp936.h"
#include "practice/core/PracticeSession.h"
#include "practice/forms/ChinesePage.h"
#include "practice/forms/EnglishPage.h"
#include "practice/forms/KeyCounting.h"
#include "practice/forms/PracticeEdit.h"
#include "practice/forms/PracticeHost.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>

using namespace zobu;
using namespace zobu::test;

namespace {

// Stands in for the main window: it hands the page its settings and folder by reference and
// records what the page asks for, as counters and a list of end tags. The session pointer must be
// set before a page calls PumpEvents or StartCountdown, since both dereference it.
struct FakeHost : PracticeHost {
    std::filesystem::path dir;
    TSysSetting settings;
    QWidget window;
    PracticeSession* session = nullptr;
    int keySounds = 0;
    int locks = 0;
    std::vector<int> ends;

    const TSysSetting& Settings() const override { return settings; }
    const std::filesystem::path& Install() const override { return dir; }
    QWidget* MessageParent() override { return &window; }
    // Runs no event loop, so nothing queued can slip in during a page's start; the answer is
    // simply whether the session is on.
    bool PumpEvents() override { return session->On(); }
    void PracticeKeySound() override { ++keySounds; }
    void LockLessonColumn() override { ++locks; }
    void StartCountdown(ShadowLabel*) override { session->StartCountdown(600); }
    // Only notes the tag and leaves the session running, so a test can look at it after the end
    // button.
    void EndPractice(int endTag) override { ends.push_back(endTag); }
};

// Members are destroyed in reverse order: the host goes before the session, and its window takes
// the sheet and the edits on it along while the session is still alive.
class PageOnSession : public testing::Test {
public:
    TempDir install;
    PracticeSession session;
    FakeHost host;
    QWidget* sheet = nullptr;

    void SetUp() override
    {
        WritePageTexts(install.path());
        host.dir = install.path();
        host.session = &session;
        host.settings.AutoHelp = true;
        host.settings.EnglishHelp = true;
        sheet = new QWidget(&host.window);
        sheet->resize(640, 400);
        host.window.show();
    }
    // Comes before PageShow in each test, because the page takes its text from the session. The
    // lesson file is a name with a leading slash, the code table a full path in the temporary
    // folder.
    void Begin(SessionCounts counts, const char* file)
    {
        session.Begin(counts);
        session.LessonFile = file;
        session.CodeTablePath = install / "ZOBU.FSW";
    }
    PracticeEdit* Edit(const char* name) const { return sheet->findChild<PracticeEdit*>(name); }
};

TEST_F(PageOnSession, ChinesePageTypesIntoItsSessionAndConvertsALineOncePerChange)
{
    ChinesePage page(sheet, session, host);
    Begin(SessionCounts::Characters, "/ZOBU.OV5");
    page.PageShow();
    EXPECT_EQ(host.locks, 1);
    EXPECT_EQ(session.Total(), 600u);
    EXPECT_EQ(session.Target(4), Utf8ToCp936(ChineseLine(0)));
    PracticeEdit* line1 = Edit("Edit4");
    ASSERT_NE(line1, nullptr);
    line1->setFocus();

    // Each commit changes the line once: one conversion, whatever the page then draws,
    // hints or figures.
    const QString typed = QString::fromUtf8("中文人民大");
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // The encoding counter is read before and after the event, so conversions made earlier,
        // such as those of the page's start, don't count.
        const std::uint64_t before = Cp936Encodings();
        QInputMethodEvent commit;
        commit.setCommitString(typed.mid(i, 1));
        QApplication::sendEvent(line1, &commit);
        EXPECT_EQ(Cp936Encodings() - before, 1u) << i;
    }
    EXPECT_EQ(session.Typed(4), Utf8ToCp936("中文人民大"));
    // Five characters of two CP936 bytes each: 10 bytes, all matching the target, none wrong.
    EXPECT_EQ(session.CountsOf(4), (LineCounts{10, 10, 0}));
    EXPECT_EQ(host.keySounds, 5);

    // A full line moves the caret on; the end button asks the host.
    line1->setText(FromCp936(session.Target(4)) + QString::fromUtf8("二"));
    EXPECT_EQ(Edit("Edit5")->text(), QString::fromUtf8("二"));
    page.BitBtn18->click();
    EXPECT_EQ(host.ends, std::vector<int>{8888});
}

TEST_F(PageOnSession, EnglishPageTurnsItsSessionsPage)
{
    EnglishPage page(sheet, session, host);
    Begin(SessionCounts::Lines, "/ZOBU.OV1");
    page.PageShow();
    EXPECT_EQ(session.Target(1), EnglishLine(0));
    EXPECT_EQ(session.HintChar, 'a');
    Edit("Edit1")->setFocus();
    QTest::keyClicks(Edit("Edit1"), "aA");
    // The line begins "aA: ", so with two keys typed the hint stands on the third character.
    EXPECT_EQ(session.HintChar, ':');
    for (const char* name : {"Edit1", "Edit2", "Edit3"}) {
        // The tag of an edit is also the index of its line in the session. Each target is read
        // just before its line is filled, as the third line completes the page and replaces the
        // targets.
        PracticeEdit* edit = Edit(name);
        edit->setText(FromCp936(session.Target(edit->Tag())));
    }
    EXPECT_EQ(session.Stat().Sum, 180);
    EXPECT_EQ(session.Target(1), EnglishLine(3));
    EXPECT_TRUE(Edit("Edit1")->text().isEmpty());
}

} // namespace

namespace {

// A window destroys its session before its edits, and an input method may still commit
// into an edit on the way out: the edit's key count must not reach whatever now lives
// where the session was.
TEST(KeyCounting, AnEditOutlivingItsSessionCountsNothing)
{
    // Raw storage lets the second session be built at the very address of the first, so a key
    // count sent through a stale pointer would show up in it.
    alignas(PracticeSession) unsigned char place[sizeof(PracticeSession)];
    auto* gone = new (place) PracticeSession;
    gone->Begin(SessionCounts::Characters);
    PracticeEdit edit(nullptr, "Edit4", 4, QRect(0, 0, 486, 18), true);
    CountKeysOf(&edit, *gone);
    gone->~PracticeSession();
    auto* next = new (place) PracticeSession;
    next->Begin(SessionCounts::Characters);
    // A composition that commits nothing yet, the way an input method shows a code key being
    // typed.
    QInputMethodEvent code(QStringLiteral("k"), {});
    QApplication::sendEvent(&edit, &code);
    EXPECT_EQ(next->Keys().Keys(), 0);
    // Objects built by placement new in a raw array are not destroyed on leaving the scope, so the
    // test does it by hand.
    next->~PracticeSession();
}

} // namespace

// The learner's record as the program writes it: practices ended by the end action
// or a page turn, root drills, the weak-root drill, and the one message of a record
// that cannot be used.
#include "progress/forms/PracticeRecording.h"

#include "DrillFixture.h"
#include "PageFixture.h"
#include "common/FileBytes.h"
#include "platform/core/Cp936.h"
#include "platform/forms/MessageBoxes.h"
#include "practice/core/ImeKeyCount.h"
#include "practice/core/Random.h"
#include "progress/core/PageFigures.h"
#include "wubi/core/RootTable.h"
#include "platform/forms/ShadowLabel.h"
#include "wubi/forms/RootDrillPage.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// Gives the main window a record of the test's own in the installation folder.
ProgressRecord& OwnRecord(TMainWForm& main, const TempDir& dir)
{
    // The caller gets a reference into this recording, so it stays usable only while the recording
    // lives. Call it before a practice starts, or the first answers go elsewhere.
    main.Recording = new PracticeRecording(&main, dir / "progress.sqlite");
    main.Session.SetListener(main.Recording);
    return *main.Recording->Record();
}

class RecordingPages : public test::PageTest {};
class RecordingDrills : public test::DrillTest {
public:
    // The page is looked up again on each call. The cast gives null when the tab holds another
    // kind of page, and the tests use the result unchecked, so call it only after StartDrill.
    RootDrillPage* Page() { return dynamic_cast<RootDrillPage*>(main->PageOf(main->TabSheet2)); }
};

} // namespace

// Runs one English and one Chinese practice and compares the rows read back with the labels of
// their reports. It then checks what the mistakes left in the key, character and root figures.
TEST_F(RecordingPages, EnglishAndChinesePracticesAreRecordedWithTheReportsFigures)
{
    ProgressRecord& record = OwnRecord(*main, install);
    // 中 and 文 split into roots; the others are not in the table.
    WriteFileBytes(install / "ZOBU.CFT",
                   EncodeRootTable({{Utf8ToCp936("中"), {RootRef{2, 1, 1}, RootRef{1, 1, 2}, RootRef{}, RootRef{}}},
                                    {Utf8ToCp936("文"), {RootRef{4, 1, 1}, RootRef{}, RootRef{}, RootRef{}}}}));

    Start(1); // line 1 is "aA: xxx..."
    // Five characters against "aA: x": the B typed for A is the one mistake.
    TypeKeys("aB: x");
    // A page turn writes the practice so far: a kill now loses nothing typed.
    QTest::mouseClick(Find<QPushButton>("BitBtn13"), Qt::LeftButton);
    ASSERT_EQ(record.Practices().size(), 1u);
    EXPECT_EQ(record.Practices()[0].typed, 5);
    // These two keys follow the page turn and bring the count from 5 to 7. The end action has to
    // update the row already written: a second row for the same practice would break the count of
    // two below.
    TypeKeys("bb");
    const auto english = RunToReport([&] { QTest::mouseClick(Find<QPushButton>("BitBtn14"), Qt::LeftButton); });

    Start(5); // line 1 is "中文人民大会堂前面一..."
    // The second character is wrong, 闻 for 文. The mistake is booked on the character asked for, so
    // 文 and not 闻 appears in the figures below.
    Commit("中闻人民");
    const auto chinese = RunToReport([&] { QTest::mouseClick(Find<QPushButton>("BitBtn18"), Qt::LeftButton); });

    const auto practices = record.Practices();
    ASSERT_EQ(practices.size(), 2u);
    // The pointers refer to elements of practices, which is const and outlives this table.
    const std::pair<const PracticeRecord*, const std::map<std::string, QString>*> shown[] = {
        {&practices[0], &english}, {&practices[1], &chinese}};
    for (const auto& [p, report] : shown) {
        SCOPED_TRACE(p->kind);
        EXPECT_EQ(QString::number(p->typed), report->at("SumLabel"));
        EXPECT_EQ(QString::number(p->right), report->at("RnoLabel"));
        EXPECT_EQ(QString::number(p->wrong), report->at("WnoLabel"));
        EXPECT_EQ(FormatHundredths(static_cast<float>(p->accuracy)), report->at("RLiLabel"));
        EXPECT_EQ(FormatHundredths(static_cast<float>(p->speed)), report->at("AvgNoLabel"));
    }
    EXPECT_EQ(practices[0].group, PracticeGroup::English);
    EXPECT_EQ(practices[0].typed, 7);
    EXPECT_EQ(practices[1].group, PracticeGroup::Chinese);
    EXPECT_EQ(practices[1].kind, 5);
    EXPECT_EQ(practices[1].wrong, 1);

    // Upper and lower case are separate keys here. A key missing from the record reads as {0, 0}
    // through operator[], so it fails the comparison instead of stopping the test.
    std::map<char, std::pair<int, int>> keys; // typed, wrong
    for (const KeyFigure& k : record.Keys())
        keys[k.key] = {k.typed, k.wrong};
    EXPECT_EQ(keys['A'], std::make_pair(1, 1)); // 'B' typed for 'A'
    EXPECT_EQ(keys['a'], std::make_pair(1, 0));

    const auto characters = record.Characters();
    // The characters typed right, 中, 人 and 民, are not listed.
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters[0].character, QStringLiteral("文"));
    std::map<std::string, std::pair<int, int>> roots; // right, wrong
    for (const RootFigure& r : record.Roots())
        roots[r.rootCode] = {r.right, r.wrong};
    // A root code is the three numbers of a RootRef with the last as two digits: {2, 1, 1} gives
    // "2101". 中 was typed right, so both its roots get a right answer; 文 was typed wrong, so its
    // root gets a wrong one. 人 and 民 are not in the small table written above and add nothing.
    const std::map<std::string, std::pair<int, int>> expected = {
        {"2101", {1, 0}}, {"1102", {1, 0}}, {"4101", {0, 1}}};
    EXPECT_EQ(roots, expected);
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecordingPages, APracticeEndedBeforeAnyKeyLeavesNoRow)
{
    ProgressRecord& record = OwnRecord(*main, install);
    Start(1);
    // The report still comes up for a practice with nothing typed; it is only the record that
    // takes no row.
    RunToReport([&] { QTest::mouseClick(Find<QPushButton>("BitBtn14"), Qt::LeftButton); });
    EXPECT_TRUE(record.Practices().empty());
}

namespace {

// An input method event as fcitx5 sends it: the code typed so far, or a commit.
void Preedit(const char* code)
{
    // The event goes straight to the widget with the focus and is handled before sendEvent
    // returns. A practice must therefore be started first.
    QInputMethodEvent event(QString::fromUtf8(code), {});
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}
void CommitAfterCode(const char* text)
{
    // The event carries no composition text, so the commit also ends the composition shown before
    // it.
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(text));
    QApplication::sendEvent(QApplication::focusWidget(), &event);
    // The next key comes later than the one that committed.
    QTest::qWait(2 * ImeKeyCount::kSameKeyMs);
}

} // namespace

// The keys of a Chinese practice counted from the input method's composition: the
// report shows 击键, 回改, 码长 against the fewest keys of the text typed and the word
// typed with more keys than its code needs; the record keeps them. Text committed
// with no composition shown leaves the keys uncounted, and the report says so.
TEST_F(RecordingPages, KeysOfAChinesePracticeAreReportedAndRecorded)
{
    ProgressRecord& record = OwnRecord(*main, install);
    const struct {
        const char* name;
        // The fixture comes in as a parameter because the lambdas in the table capture nothing.
        std::function<void(RecordingPages&)> type;
        const char* report;
        int keys, fewest, corrections;
        bool counted;
        std::vector<std::pair<std::string, std::pair<int, int>>> items; // used, fewest
    } cases[] = {
        {"composed",
         [](RecordingPages& t) {
             // One key shown in the composition and one that commits it: 2 keys.
             Preedit("k");
             CommitAfterCode("中"); // and a space
             // Each round takes 4 keys, three shown and the one that commits. The first 文 is
             // deleted with one Backspace and typed again, so the case has 2 + 4 + 1 + 4 = 11 keys
             // and one correction. Over 10 seconds that is 1.10 keys a second, and over the two
             // characters left it is 5.50 keys each. The word itself is listed with 6 keys, 2 + 4,
             // because the deleted attempt and the Backspace do not count against it; its code
             // khyy needs 4.
             for (int round = 0; round < 2; ++round) {
                 Preedit("y");
                 Preedit("yy");
                 Preedit("yyg");
                 CommitAfterCode("文"); // by its fourth key
                 if (round == 0)
                     QTest::keyClick(t.Focused(), Qt::Key_Backspace);
             }
         },
         "速度 12.00 字/分　击键 1.10 键/秒　回改 1　错字 0\n码长 5.50　理论码长 2.00\n可用更短编码的字词：中文 khyy",
         11, 4, 1, true, {{"中文", {6, 4}}}},
        {"committed without composition", [](RecordingPages& t) { t.Commit("中文"); },
         "速度 12.00 字/分　击键：无法统计　回改 0　错字 0\n码长：无法统计（输入法未显示编码过程）　理论码长 2.00", 0, 4, 0,
         false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases write into the same record, so the new row is found by its growth.
        const std::size_t before = record.Practices().size();
        Start(5); // line 1 is "中文人民大会堂前面一..."
        // Stopping the timer comes first, so that no tick can move the time set on the next line.
        // With exactly 10 seconds used, two characters give the 12.00 a minute in both reports.
        main->LxTimer1->stop(); // 10 seconds in, and the clock held there
        main->Session.SetRemain(main->Session.Total() - 10);
        c.type(*this);
        // The figures expected below hold only for this final text, after the Backspace has taken
        // effect.
        ASSERT_EQ(Find<QLineEdit>("Edit4")->text(), QString::fromUtf8("中文"));
        const auto report = RunToReport([&] { QTest::mouseClick(Find<QPushButton>("BitBtn18"), Qt::LeftButton); });
        EXPECT_EQ(report.at("KeyFiguresLabel"), QString::fromUtf8(c.report));

        const auto practices = record.Practices();
        ASSERT_EQ(practices.size(), before + 1);
        EXPECT_EQ(practices.back().keysUsed, c.keys);
        EXPECT_EQ(practices.back().fewestKeys, c.fewest);
        EXPECT_EQ(practices.back().corrections, c.corrections);
        EXPECT_EQ(practices.back().keysCounted, c.counted);
    }
    std::vector<std::pair<std::string, std::pair<int, int>>> items;
    // Read after both cases: the one without composition must add no item, since its keys were not
    // counted.
    for (const CharKeyFigure& f : record.CharKeys())
        items.push_back({f.item.toStdString(), {f.keysUsed, f.fewestKeys}});
    EXPECT_EQ(items, cases[0].items);
}

TEST_F(RecordingDrills, RootAnswersAreRecordedAndTheWeakDrillBringsWrongRootsBack)
{
    ProgressRecord& record = OwnRecord(*main, install);
    StartDrill("BitBtn20");
    // Copies, because the page's contents change as the drill goes on.
    const std::string first = Page()->Page().code[0], second = Page()->Page().code[1];
    // Any letter but the right one will do: B when the answer is A, otherwise A.
    const char wrongKey = Page()->Page().keyLetter[0] == 'A' ? 'B' : 'A';
    Type("ZgEdit", std::string(1, static_cast<char>(std::tolower(wrongKey))));
    // A wrong answer does not hold the drill back: the next key already answers the second root.
    Type("ZgEdit", std::string(1, static_cast<char>(std::tolower(Page()->Page().keyLetter[1]))));
    EndDrill("BitBtn16");
    ASSERT_TRUE(Idle());

    auto practices = record.Practices();
    ASSERT_EQ(practices.size(), 1u);
    EXPECT_EQ(practices[0].kind, 41);
    EXPECT_EQ(practices[0].group, PracticeGroup::Roots);
    EXPECT_EQ(practices[0].typed, 2);
    EXPECT_EQ(practices[0].wrong, 1);
    std::map<std::string, std::pair<int, int>> roots;
    for (const RootFigure& r : record.Roots())
        roots[r.rootCode] = {r.right, r.wrong};
    EXPECT_EQ(roots[first], std::make_pair(0, 1));
    EXPECT_EQ(roots[second], std::make_pair(1, 0));

    // The root answered wrong leads the weak-root drill's pages; the button sits
    // under the four of its group.
    PageTally often;
    // Thirty wrong answers give this root a weight that no other root in the record comes near.
    for (int i = 0; i < 30; ++i)
        often.RootAnswer(first, false);
    // This writes a practice row of its own. It is the second of the three rows counted after the
    // weak-root drill.
    record.WriteFirstPage(41, PracticeGroup::Roots, QDateTime::currentDateTime(), PracticeRecord(), often);
    // A fixed seed makes the drawn pages the same on every run.
    SeedRandom(15);
    QTest::mouseClick(Find<QWidget>("SpeedButton2"), Qt::LeftButton);
    auto* weak = Find<QPushButton>("WeakRootBtn");
    EXPECT_TRUE(weak->isVisible());
    EXPECT_EQ(weak->text(), QStringLiteral("薄弱字根"));
    EXPECT_EQ(weak->x(), Find<QWidget>("BitBtn23")->x());
    EXPECT_EQ(weak->y(), Find<QWidget>("BitBtn23")->y() + 30);
    EXPECT_EQ(weak->size(), Find<QWidget>("BitBtn23")->size());
    StartDrill("WeakRootBtn");
    ASSERT_TRUE(Page()->WeakRoots());
    EXPECT_EQ(Page()->Title->text(), QStringLiteral("薄弱字根练习"));
    int pagesWithIt = 0;
    // Each round looks for the root on the page, answers the first root right and turns the page.
    for (int p = 0; p < 5; ++p) {
        const auto& codes = Page()->Page().code;
        // The codes are counted before the answer and the page turn, which may change what the
        // reference shows.
        pagesWithIt += std::count(codes.begin(), codes.end(), first);
        Type("ZgEdit", std::string(1, static_cast<char>(std::tolower(Page()->Page().keyLetter[0]))));
        QTest::mouseClick(Find<QAbstractButton>("BitBtn15"), Qt::LeftButton);
    }
    EXPECT_GE(pagesWithIt, 4);
    EndDrill("BitBtn16");
    practices = record.Practices();
    ASSERT_EQ(practices.size(), 3u);
    EXPECT_EQ(practices[2].kind, kWeakRootsKind);
    // One answer on each of five pages; the roots left unanswered do not count as typed.
    EXPECT_EQ(practices[2].typed, 5);

    // The plain drill stays plain.
    StartDrill("BitBtn20");
    // The weak-root setting of the drill before must not carry over.
    EXPECT_FALSE(Page()->WeakRoots());
    EXPECT_EQ(Page()->Title->text(), QStringLiteral("综合字根练习"));
    EndDrill("BitBtn16");
}

// The drills that ask for keys are recorded by their answers: a right and a wrong one.
TEST_F(RecordingDrills, KeyDrillsAreRecordedByTheirAnswers)
{
    ProgressRecord& record = OwnRecord(*main, install);
    // The unit is the answer, not the key: "gZ" is two answers of one key, "ggggFFFD" two answers
    // of four keys, and both drills must record 2 typed.
    const struct {
        const char* button;
        const char* edit;
        const char* answers;
        const char* end;
    } drills[] = {{"BitBtn21", "Edit13", "gZ", "BitBtn25"}, {"BitBtn23", "Edit22", "ggggFFFD", "BitBtn31"}};
    for (const auto& d : drills) {
        SCOPED_TRACE(d.button);
        const std::size_t before = record.Practices().size();
        StartDrill(d.button);
        Type(d.edit, d.answers);
        EndDrill(d.end);
        ASSERT_TRUE(Idle());
        const auto practices = record.Practices();
        ASSERT_EQ(practices.size(), before + 1);
        EXPECT_EQ(practices.back().group, PracticeGroup::Roots);
        EXPECT_EQ(practices.back().typed, 2);
        EXPECT_EQ(practices.back().right, 1);
        EXPECT_EQ(practices.back().wrong, 1);
    }
}

// Runs two practices on a file that cannot serve as a record and expects one message in all. Where
// a record can still be had after the message, the practices and a test must be stored in it.
TEST(RecordingHolder, ARecordThatCannotBeUsedIsToldOnceAndPracticeGoesOn)
{
    std::vector<QString> messages;
    SetMessageHook([&](MsgKind, const QString& text, const QString&, MsgButtons) {
        messages.push_back(text);
        return true;
    });
    const struct {
        const char* name;
        std::function<fs::path(const TempDir&)> file;
        bool records;
        const char* told;
    } cases[] = {
        {"no folder can be made", [](const TempDir& d) {
             // A plain file stands where the folder would have to be, so the folder cannot be
             // created.
             WriteBytes(d / "plain", "x");
             return d / "plain/progress.sqlite";
         }, false, "无法打开学习记录"},
        {"damaged file", [](const TempDir& d) {
             // The bytes lack the header of an SQLite database. Recording is still expected to
             // work after the message.
             WriteBytes(d / "progress.sqlite", std::string(4096, 'x'));
             return d / "progress.sqlite";
         }, true, "学习记录文件已损坏"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Declared before the recording, so the recording is destroyed first and its folder
        // outlives it.
        TempDir dir;
        QWidget window;
        PracticeRecording recording(&window, c.file(dir));
        // The second round shows that the message is not repeated. Without a record the same calls
        // must pass quietly.
        for (int i = 0; i < 2; ++i) {
            recording.Begin(1, dir.path());
            EXPECT_EQ(recording.Recording(), c.records);
            recording.EnglishLineChanged(1, QStringLiteral("a"), "a");
            TLxStat stat;
            AddLxStat(1, 1, 0, 5, stat);
            recording.PracticeEnded(&stat, 5);
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(c.told))) << messages[0].toStdString();
        if (c.records) {
            TLxStat test;
            // The figures are in bytes here: 40 typed, 38 right and 2 wrong. BytesToCharacters
            // halves them, hence the 20 typed below.
            AddLxStat(40, 38, 2, 60, test);
            BytesToCharacters(test);
            recording.TestEnded(test, 60, QDateTime::currentDateTime());
            const auto practices = recording.Record()->Practices();
            // Two practices from the loop and the test.
            ASSERT_EQ(practices.size(), 3u);
            EXPECT_EQ(practices[2].group, PracticeGroup::Test);
            EXPECT_EQ(practices[2].typed, 20);
        }
    }
    // The hook refers to the local messages, so it must not stay set after this function.
    SetMessageHook(nullptr);
}

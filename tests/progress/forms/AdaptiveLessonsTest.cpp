// The lessons made from the learner's record, as a learner starts them from the lesson
// panel: "智能练习" opens English keys as the record meets the targets and keeps the
// count in the record; "薄弱汉字" brings back the characters typed wrong elsewhere and
// answers them on its own pages.
#include "PageFixture.h"
#include "common/FileBytes.h"
#include "platform/core/Cp936.h"
#include "practice/core/KeyboardMap.h"
#include "practice/core/LessonKind.h"
#include "progress/core/KeyUnlock.h"
#include "practice/forms/ChinesePage.h"
#include "progress/core/PageFigures.h"
#include "progress/forms/PracticeRecording.h"
#include "progress/forms/SmartEnglishLesson.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

constexpr int kSmart = static_cast<int>(TLessonKind::SmartEnglish);
constexpr int kWeak = static_cast<int>(TLessonKind::WeakChars);

class AdaptiveLessons : public test::PageTest {
public:
    fs::path RecordFile() const { return install / "progress.sqlite"; }
    // The window keeps its record in the test's folder.
    ProgressRecord& OwnRecord()
    {
        main->Recording = new PracticeRecording(main.get(), RecordFile());
        main->Session.SetListener(main->Recording);
        return *main->Recording->Record();
    }
    // Presses a mode button and then one of its lesson buttons (without sounds, which
    // the fixture's files cannot play).
    void Choose(const char* mode, const char* lesson)
    {
        main->SysSetting.LxKeyMusic = main->SysSetting.LxBackMusic = false;
        QTest::mouseClick(Find<QWidget>(mode), Qt::LeftButton);
        auto* button = Find<QPushButton>(lesson);
        ASSERT_TRUE(button->isVisible()) << lesson;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::setActiveWindow(main.get());
    }
    std::string PageText(int firstTag, int lastTag) const
    {
        std::string text;
        for (int tag = firstTag; tag <= lastTag; ++tag)
            text += main->Session.Target(tag);
        return text;
    }
    QImage Keyboard() const { return Find<QLabel>("Image2")->pixmap().toImage(); }
    static QPoint KeyCentre(char key)
    {
        const KeyRect r = test::FixtureKeyRect(LookupKey(std::string(1, key)).key);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
};

std::string Letters(const std::string& text)
{
    std::string seen;
    for (char c : text)
        if (c != ' ' && seen.find(c) == std::string::npos)
            seen += c;
    std::sort(seen.begin(), seen.end());
    return seen;
}

// Every home key typed often, quickly and right: each meets the targets.
PageTally HomeKeysMastered()
{
    PageTally tally;
    for (char key : std::string_view("fjdksla"))
        for (int i = 0; i < 50; ++i)
            tally.Key(key, true, 200);
    return tally;
}

TEST_F(AdaptiveLessons, SmartPracticeOpensAKeyWhenTheOpenOnesMeetTheTargetsAndRemembersIt)
{
    ProgressRecord& record = OwnRecord();

    // A new learner: the home keys only.
    Choose("SpeedButton1", "SmartBtn");
    EXPECT_EQ(Find<QWidget>("SmartBtn")->y(), Find<QWidget>("BitBtn4")->y() + 30);
    ASSERT_TRUE(main->Session.On());
    EXPECT_EQ(Find<QLabel>("EnglishLabel")->text(), QStringLiteral("智能练习"));
    std::string page = PageText(1, 3);
    EXPECT_GT(page.size(), 150u);
    EXPECT_EQ(Letters(page), Letters("fjdksla"));
    EXPECT_EQ(record.LessonState(SmartEnglishLesson::kOpenKeysState), kFirstOpenKeys);
    TypeKeys(main->Session.Target(1).substr(0, 5));
    RunToReport([&] { QTest::mouseClick(Find<QPushButton>("BitBtn14"), Qt::LeftButton); });
    const QImage plain = Keyboard();
    ASSERT_EQ(record.Practices().size(), 1u);
    EXPECT_EQ(record.Practices()[0].kind, kSmart);
    EXPECT_EQ(record.Practices()[0].group, PracticeGroup::English);
    EXPECT_EQ(record.Practices()[0].typed, 5);
    record.ExportCsv(install / "record.csv");
    EXPECT_NE(ReadBytes(install / "record.csv").find("英文,智能练习,"), std::string::npos);

    // Every home key meets the targets: the next page opens e, the focus of the page.
    record.WriteFirstPage(1, PracticeGroup::English, QDateTime::currentDateTime(), PracticeRecord(),
                          HomeKeysMastered());
    Choose("SpeedButton1", "SmartBtn");
    page = PageText(1, 3);
    EXPECT_EQ(Letters(page), Letters("fjdkslae"));
    EXPECT_EQ(record.LessonState(SmartEnglishLesson::kOpenKeysState), kFirstOpenKeys + 1);

    // The keyboard: a mastered key green, the new key as it was, a closed key greyed.
    const QImage shown = Keyboard();
    const QColor f = shown.pixelColor(KeyCentre('f')), fPlain = plain.pixelColor(KeyCentre('f'));
    EXPECT_GT(f.green(), f.red() + 40) << f.name().toStdString();
    EXPECT_EQ(shown.pixelColor(KeyCentre('e')), plain.pixelColor(KeyCentre('e')));
    const QColor q = shown.pixelColor(KeyCentre('q'));
    EXPECT_NE(q, plain.pixelColor(KeyCentre('q')));
    EXPECT_LE(std::abs(q.red() - q.green()) + std::abs(q.green() - q.blue()), 12) << q.name().toStdString();
    EXPECT_NE(f, fPlain);
    RunToReport([&] { QTest::mouseClick(Find<QPushButton>("BitBtn14"), Qt::LeftButton); });
    EXPECT_EQ(Keyboard(), plain); // the other lessons show the plain picture

    // The count lives in the record: a new run goes on with e open, not further.
    main.reset();
    SetUp();
    ProgressRecord& reopened = OwnRecord();
    EXPECT_EQ(reopened.LessonState(SmartEnglishLesson::kOpenKeysState), kFirstOpenKeys + 1);
    Choose("SpeedButton1", "SmartBtn");
    EXPECT_EQ(Letters(PageText(1, 3)), Letters("fjdkslae"));
    RunToReport([&] { QTest::mouseClick(Find<QPushButton>("BitBtn14"), Qt::LeftButton); });
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].toStdString());
}

TEST_F(AdaptiveLessons, ACharacterTypedWrongComesBackInTheWeakCharacterDrillUntilTypedRight)
{
    ProgressRecord& record = OwnRecord();
    const std::string wen = Utf8ToCp936("文");

    // Nothing recorded yet: a note, and 高频字 instead.
    Choose("SpeedButton3", "WeakCharBtn");
    EXPECT_EQ(Find<QWidget>("WeakCharBtn")->y(), Find<QWidget>("BitBtn12")->y() + 30);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("高频字"))) << messages[0].toStdString();
    EXPECT_EQ(Find<QLabel>("ChLabel")->text(), QStringLiteral("高频字"));
    // 文 typed wrong in it.
    Commit("中闻人民");
    RunToReport([&] { QTest::mouseClick(Find<QPushButton>("BitBtn18"), Qt::LeftButton); });

    // The drill's first page holds 文, with its code in the hints as on every Chinese page.
    Choose("SpeedButton3", "WeakCharBtn");
    ASSERT_EQ(messages.size(), 1u) << messages.back().toStdString();
    EXPECT_EQ(Find<QLabel>("ChLabel")->text(), QStringLiteral("薄弱汉字"));
    EXPECT_EQ(main->Session.Target(4).substr(0, 2), wen);
    EXPECT_TRUE(dynamic_cast<ChinesePage*>(main->PageOf(main->TabSheet3))->HintSlot(1).contains("yygy"));
    // Missed again, then the page turns: a miss on its schedule, due at once.
    Commit("闻");
    QTest::mouseClick(Find<QPushButton>("BitBtn17"), Qt::LeftButton);
    std::vector<CharReview> reviews = record.CharReviews();
    ASSERT_EQ(reviews.size(), 1u);
    EXPECT_EQ(reviews[0].text, QStringLiteral("文"));
    EXPECT_EQ(reviews[0].step, 0);
    EXPECT_EQ(reviews[0].misses, 2); // the miss in 高频字 and this one
    // Typed right on the next page: a step on when the practice ends.
    EXPECT_EQ(main->Session.Target(4).substr(0, 2), wen);
    Commit("文");
    RunToReport([&] { QTest::mouseClick(Find<QPushButton>("BitBtn18"), Qt::LeftButton); });
    reviews = record.CharReviews();
    ASSERT_EQ(reviews.size(), 1u);
    EXPECT_EQ(reviews[0].step, 1);
    EXPECT_GT(reviews[0].dueMs, QDateTime::currentMSecsSinceEpoch());
    const auto practices = record.Practices();
    ASSERT_EQ(practices.size(), 2u);
    EXPECT_EQ(practices[1].kind, kWeak);
    EXPECT_EQ(practices[1].group, PracticeGroup::Chinese);
    EXPECT_EQ(practices[1].typed, 2);
    EXPECT_EQ(practices[1].wrong, 1);
    // The export names the lesson as its button does.
    record.ExportCsv(install / "record.csv");
    EXPECT_NE(ReadBytes(install / "record.csv").find("汉字,薄弱汉字,"), std::string::npos);
}

} // namespace

/*
 * Drives PracticeSession without any window: the countdown, line changes, page ends and the final
 * result. Begin clears the session, ChangeLine scores what was typed, EndPage adds the page to the
 * running total, and End or Finish adds the last counts and closes the sums. Text sessions count
 * in bytes until that close, so a sum read earlier is twice the later scale.
 */
#include "practice/core/PracticeSession.h"

#include "exam/core/TestRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zobu;

namespace {

// A session of one page of lines 4 and 5 with 60-byte targets of "a".
PracticeSession TwoLinePage(std::uint32_t secs)
{
    // Begin has to come before StartCountdown, because it sets the total time back to zero.
    PracticeSession s;
    s.Begin(SessionCounts::Characters);
    s.StartCountdown(secs);
    s.SetPage(4, 5);
    s.SetTarget(4, std::string(60, 'a'));
    s.SetTarget(5, std::string(60, 'a'));
    return s;
}

// Records the order of calls together with the sum at that moment, so the events also show whether
// bytes had already become characters.
struct Heard : SessionListener {
    std::vector<std::string> events;
    void LineChanged(const PracticeSession&, int tag, const QString&) override { events.push_back("line" + std::to_string(tag)); }
    void PageEnded(const PracticeSession& s) override { events.push_back("page" + std::to_string(s.Stat().Sum)); }
    void PracticeEnded(const PracticeSession& s) override { events.push_back("end" + std::to_string(s.Stat().Sum)); }
};

TEST(PracticeSession, CountsDownOnceToTheEndAndKeepsTheFullTime)
{
    PracticeSession run;
    run.Begin(SessionCounts::Characters);
    run.StartCountdown(TestSeconds(3));
    EXPECT_FALSE(run.Tick());
    EXPECT_FALSE(run.Tick());
    EXPECT_TRUE(run.Tick());
    EXPECT_FALSE(run.Tick()); // no second end, no wrap-around
    EXPECT_EQ(run.Remain(), 0u);
    EXPECT_EQ(run.Elapsed(), 3u);

    PracticeSession unset;
    // A test time of 0 falls back to 60 seconds.
    unset.StartCountdown(TestSeconds(0));
    EXPECT_EQ(unset.Total(), 60u);
    // Running out counts the whole time as elapsed although no tick was made.
    unset.RunOut();
    EXPECT_EQ(unset.Elapsed(), 60u);
}

TEST(PracticeSession, EndTurnsBytesIntoCharactersOnce)
{
    PracticeSession run = TwoLinePage(120);
    for (int i = 0; i < 60; ++i)
        run.Tick();
    // The page gives 120 bytes, 114 right and 6 wrong. The 7 right bytes passed to End make that
    // 127, 121 and 6; halved, 60 right and 3 wrong add up to 63.
    run.ChangeLine(4, QString(60, 'a'));
    run.ChangeLine(5, QString(54, 'a') + QString(6, 'b'));
    run.EndPage();
    EXPECT_EQ(run.Stat().Sum, 120);
    for (int i = 0; i < 60; ++i)
        run.Tick();
    EXPECT_TRUE(run.End({{7, 7, 0}}));
    const TLxStat& r = run.Stat();
    EXPECT_EQ(r.Sum, 63);  // 127 bytes, halved downward
    EXPECT_EQ(r.Rno, 60);  // 121
    EXPECT_EQ(r.Wno, 3);   // 6
    EXPECT_NEAR(r.RLi, 121.0 / 127 * 100, 1e-3);
    // The speed comes from the 121 right bytes over two minutes, not from the halved 60, so the
    // odd byte still counts.
    EXPECT_FLOAT_EQ(r.AvgNo, 121.0f / 2 * 0.5f);

    // A second End is refused and its 60 bytes are not added.
    EXPECT_FALSE(run.End({{60, 60, 0}}));
    EXPECT_EQ(run.Stat().Sum, 63);
}

TEST(PracticeSession, AFullLineMovesOnAndTheLastTurnsThePage)
{
    struct Case {
        const char* what;
        int tag;
        QString text;
        bool paused;
        bool stopped;
        PracticeSession::Next next;
    };
    using N = PracticeSession::Next;
    // Fullness goes by length alone: 60 wrong letters turn the page just as right ones would. A
    // paused or stopped session stays on the line.
    const Case cases[] = {
        {"short line stays", 4, QString(59, 'a'), false, false, N::Stay},
        {"full line passes on", 4, QString(60, 'a'), false, false, N::PassSurplus},
        {"surplus passes on", 4, QString(62, 'a'), false, false, N::PassSurplus},
        {"last line turns", 5, QString(60, 'b'), false, false, N::TurnPage},
        {"not while laid out", 5, QString(60, 'a'), true, false, N::Stay},
        {"not after the end", 4, QString(60, 'a'), false, true, N::Stay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PracticeSession s = TwoLinePage(60);
        s.SetPaused(c.paused);
        if (c.stopped)
            s.Stop();
        EXPECT_EQ(s.ChangeLine(c.tag, c.text), c.next);
        // The text is stored and scored even when the session is paused or stopped; only the move
        // to another line is held back.
        EXPECT_EQ(s.Typed(c.tag), c.text.toStdString());
        EXPECT_EQ(s.CountsOf(c.tag).typed, c.text.size());
    }
}

TEST(PracticeSession, ScoresEachChangeOnceAndTellsItsListener)
{
    PracticeSession s = TwoLinePage(100);
    Heard heard;
    s.SetListener(&heard);
    s.ChangeLine(4, QString::fromUtf8("aab"));
    EXPECT_EQ(s.CountsOf(4), (LineCounts{3, 2, 1}));
    EXPECT_EQ(s.ScoreOf(4).byteRight, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(s.PageCounts(), (std::vector<LineCounts>{{3, 2, 1}, {0, 0, 0}}));
    // EndPage must come before SetTarget, which empties the line; the 3 bytes would be lost
    // otherwise.
    s.EndPage();
    s.SetTarget(4, "ab"); // a new page: the line starts empty
    EXPECT_EQ(s.CountsOf(4), LineCounts{});
    EXPECT_TRUE(s.Stop());
    EXPECT_FALSE(s.Stop());
    // Finish still counts after Stop: 6 right and 1 wrong byte halve to 3 and 0. Without these 4
    // bytes the sum would be 1.
    s.Finish({{4, 4, 0}});
    s.Finish({{4, 4, 0}}); // counted once
    EXPECT_EQ(heard.events, (std::vector<std::string>{"line4", "page3", "end3"})); // 7 bytes: 3 characters
    EXPECT_TRUE(s.Ended());
    EXPECT_FALSE(s.On());
}

TEST(PracticeSession, ADrillEndsOnItsOwnClockAndBeginClearsAll)
{
    PracticeSession s;
    s.Begin(SessionCounts::Answers);
    s.StartCountdown(60);
    s.Tick();
    s.HintChar = 'G';
    // The drill's own 90 seconds replace the single second ticked so far, and may exceed the
    // countdown of 60.
    s.SetSeconds(90);
    s.AddCounts({40, 30, 10}, 90);
    EXPECT_TRUE(s.End({}));
    EXPECT_EQ(s.Seconds(), 90u);
    EXPECT_EQ(s.Stat().Sum, 40); // answers are not halved
    // The serial goes up by one with Begin, which lets a caller tell a new session from the one
    // before.
    const unsigned serial = s.Serial();
    s.Begin(SessionCounts::Lines);
    EXPECT_EQ(s.Serial(), serial + 1);
    EXPECT_TRUE(s.On());
    EXPECT_FALSE(s.Ended());
    EXPECT_EQ(s.HintChar, 0);
    EXPECT_EQ(s.Stat().Sum, 0);
    EXPECT_EQ(s.Total(), 0u);
    s.End({});
    EXPECT_EQ(s.Seconds(), 0u); // the elapsed time again, not the drill's
}

} // namespace

// The main window's part in a practice: lesson buttons, StartLesson, the countdown
// and the end action with its report.
#include "app/forms/TMainWForm.h"

#include "app/core/MainLayout.h"
#include "app/forms/OwnTextLesson.h"
#include "media/forms/SoundControls.h"
#include "platform/core/MediaPlayer.h"
#include "platform/forms/ImeService.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScreenInfo.h"
#include "platform/forms/ShadowLabel.h"
#include "practice/core/LessonKind.h"
#include "practice/forms/PracticePage.h"
#include "practice/forms/ShowTimeText.h"
#include "practice/forms/TChJBGForm.h"
#include "progress/core/KeyReport.h"
#include "progress/forms/PracticeRecording.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>

namespace zobu {

namespace {
// BitBtn14Click learns from one of these tags which kind of practice ended; the tag selects the
// page it reads and the form of the report.
constexpr int kEnglishEndTag = 7777;
constexpr int kRootDrillEndTag = 0;
constexpr int kChineseEndTag = 8888;
} // namespace

void TMainWForm::SetPracticePage(QWidget* tabSheet, PracticePage* page)
{
    pages_[tabSheet] = page;
}

PracticePage* TMainWForm::PageOf(QWidget* tabSheet) const
{
    const auto it = pages_.find(tabSheet);
    // find() looks without adding an entry; a sheet that was never registered gives null, which
    // callers have to check.
    return it == pages_.end() ? nullptr : it->second;
}

void TMainWForm::SetMadeText(int kind, MadeText* text)
{
    madeTexts_[kind] = text;
}

void TMainWForm::BitBtn1Click(QWidget* sender)
{
    const int kind = sender->property("Tag").toInt();
    FPanel->hide();
    if (PrepareLessonSounds)
        PrepareLessonSounds();
    // Lets the hidden panel be repainted before the lesson is set up. The kind was read
    // beforehand, so events handled here cannot change which lesson starts.
    QApplication::processEvents();
    StartLesson(kind);
}

std::filesystem::path TMainWForm::LessonText(const std::string& lessonFile) const
{
    // "载文" reads the text of this run, never a file of the installation.
    if (lessonFile == LessonOf(TLessonKind::OwnText).lessonFile())
        return OwnTexts ? OwnTexts->File() : std::filesystem::path();
    // The login's replaced text before the shipped one.
    return Places.TextFile(std::filesystem::path(lessonFile).relative_path().string());
}

// Handles waiting events and tells whether the same practice is still running afterwards. A
// handler may have ended it, or ended it and begun another; On() alone would accept the second
// case, so the serial is compared too. The caller must stop its work on false.
bool TMainWForm::PumpEvents()
{
    const unsigned serial = Session.Serial();
    QApplication::processEvents();
    return Session.On() && serial == Session.Serial();
}

// Needs the setting, the panel's toggle and a player together, whereas DrillKeySound asks only for
// a player.
void TMainWForm::PracticeKeySound()
{
    if (SysSetting.LxKeyMusic && KeySoundOn && PlayKeySound)
        PlayKeySound();
}

void TMainWForm::DrillKeySound()
{
    if (PlayKeySound)
        PlayKeySound();
}

void TMainWForm::DrillErrorSound()
{
    Sounds->PlayErrorSound();
}

void TMainWForm::StartDrillSounds()
{
    // Both flags are switched off again by BitBtn14Click and AbandonLesson, the two ways out of a
    // practice.
    MusicOn = true;
    KeySoundOn = true;
    Sounds->OpenErrorSound();
    if (SysSetting.LxBackMusic)
        Sounds->MusicMediaPlayer->Play();
}

void TMainWForm::LockLessonColumn()
{
    // BitBtn14Click and AbandonLesson enable the column again; another way out of a practice would
    // have to do so too.
    MPanel->setEnabled(false);
}

void TMainWForm::ClearPracticeState()
{
    LxTimer1->stop();
    Session.Clear();
}

// Takes back a lesson whose page failed to open. It releases the same things as BitBtn14Click, but
// neither calls Session.Finish nor shows a report, as there is nothing to count.
void TMainWForm::AbandonLesson()
{
    Session.Stop();
    ImeService::GiveBackDesktopEngine();
    if (StopLessonSounds)
        StopLessonSounds();
    KeySoundOn = false;
    MusicOn = false;
    // Goes through every registered page, since the failed one may have opened files before it
    // threw.
    for (auto& [sheet, page] : pages_)
        page->ReleaseFiles();
    ClearPracticeState();
    PageControl1->setActivePage(nullptr);
    PageControl1->hide();
    ShowSoundPanel(false);
    MPanel->setEnabled(true);
    SetBusy(false);
}

void TMainWForm::ShowSoundPanel(bool on)
{
    KPanel->setVisible(on);
    if (on) {
        PlaceSoundPanel();
        KPanel->raise();
    }
    // A page laid over the left column (small screens) hides the column's author label
    // and system button, which would show cut in half beside and below the page.
    const bool covered = on && IsSmallScreen(ScreenSize());
    // Asked relative to MPanel, so the answer is the button's own setting from FormShow even while
    // the column itself is hidden.
    const bool tall = SmallButtons.front()->isVisibleTo(MPanel);
    AuthorLabel->setVisible(!covered);
    SystemBtn->setVisible(!covered && !tall);
    RecordBtn->setVisible(!on && tall);
}

void TMainWForm::PlaceSoundPanel()
{
    if (!IsSmallScreen(ScreenSize()))
        return;
    // The page covers the left column: the two toggles stand one above the other
    // over the page's left margin, a picture strip with no controls beside them.
    constexpr int kMarginRight = 39; // in the page
    // The panel's right edge sits 39 pixels into the page, and its width shrinks where the
    // window's left edge leaves less than 31. A page at x = 0 gives width 31 at left 8; a page at
    // x = -20 gives width 19 at left 0.
    const int width = std::min(PageControl1->x() + kMarginRight, 31);
    KPanel->setGeometry(std::max(0, PageControl1->x() + kMarginRight - width), 300, width, 64);
    const int inner = width - 2;
    int top = 1;
    for (QToolButton* toggle : {Sounds->MusicBtn, Sounds->KeyMBtn}) {
        // Two toggles of 31 pixels from top 1 end at 63, which leaves one pixel at the bottom of
        // the 64-pixel panel.
        toggle->setGeometry(1, top, inner, 31);
        toggle->setIconSize(QSize(inner - 5, inner - 5));
        top += 31;
    }
}

// Sets up the session, places the page control and then shows the lesson's page, whose PageShow
// opens the text. An unknown kind changes nothing. The session fields must be filled before
// PageShow, and the window stays busy until BitBtn14Click or AbandonLesson resets it.
void TMainWForm::StartLesson(int kind)
{
    const LessonInfo* lesson = FindLesson(kind);
    if (!lesson)
        return;
    Recording->Begin(kind, InstallDir);
    SetBusy(true);
    // A countdown left from an earlier practice must not tick into the new session.
    LxTimer1->stop();
    const std::string_view pageName = lesson->page;
    Session.Begin(pageName == "TabSheet1"   ? SessionCounts::Lines
                  : pageName == "TabSheet3" ? SessionCounts::Characters
                                            : SessionCounts::Answers);
    // The page control is centred in the space right of the lesson column: a window 580 high puts
    // it at top 90. A small screen then shifts it 58 pixels left and 5 up.
    PageControl1->resize(PageControl1->width(), 400);
    const int top = (height() - 400) / 2;
    const int left = (width() - PageControl1->width() - MPanel->width()) / 2 + MPanel->width();
    PageControl1->move(left, top);
    if (IsSmallScreen(ScreenSize()))
        PageControl1->move(PageControl1->x() - 58, PageControl1->y() - 5);
    ShowSoundPanel(true);
    Session.CodeTablePath = InstallDir / "ZOBU.FSW";
    // If the practice was ended or replaced while events ran, going on would open a page for a
    // session that is gone.
    if (!PumpEvents())
        return;

    QWidget* page = findChild<QWidget*>(QString::fromLatin1(lesson->page.data(), lesson->page.size()));
    const auto made = madeTexts_.find(kind);
    // Set to null for a lesson that makes no text, so the maker of an earlier lesson is not used
    // again.
    runningMadeText_ = lesson->makesText() && made != madeTexts_.end() ? made->second : nullptr;
    if (lesson->readsText() || runningMadeText_) {
        Session.LessonFile = lesson->lessonFile();
        Session.RandomStart = lesson->randomStart();
        if (PracticePage* p = PageOf(page))
            p->SetLessonCaption(QString::fromUtf8(lesson->lessonCaption.data(), lesson->lessonCaption.size()));
    }
    PageControl1->setActivePage(page);
    PageControl1->show();
    PageControl1->raise();
    // The page control was just raised and can overlap the sound panel, so the panel has to be
    // raised after it.
    KPanel->raise();
    if (PracticePage* p = PageOf(page)) {
        try {
            p->PageShow();
        } catch (...) {
            // The page could not be set up (its text is missing or empty): refuse
            // the lesson and report why.
            AbandonLesson();
            throw;
        }
    }
    PumpEvents();
}

void TMainWForm::StartCountdown(ShadowLabel* labels)
{
    // A setting below 1 falls back to 60. The first time is shown at once, as the timer's first
    // tick comes only after its interval.
    Session.StartCountdown(SysSetting.LxTime >= 1 ? static_cast<uint32_t>(SysSetting.LxTime) : 60);
    CountdownLabels = labels;
    ShowTimeText(Session.Remain(), CountdownLabels);
    LxTimer1->start();
}

void TMainWForm::LxTimer1Timer()
{
    if (!Session.On()) {
        LxTimer1->stop();
        return;
    }
    if (Session.Tick()) {
        LxTimer1->stop();
        // The time is up, and the active page decides the end tag. It is read before
        // BitBtn14Click, which clears the active page.
        QWidget* active = PageControl1->activePage();
        if (active == TabSheet1)
            BitBtn14Click(kEnglishEndTag);
        else if (active == TabSheet2)
            BitBtn14Click(kRootDrillEndTag);
        else if (active == TabSheet3)
            BitBtn14Click(kChineseEndTag);
    }
    if (CountdownLabels)
        ShowTimeText(Session.Remain(), CountdownLabels);
}

// Ends a practice from a button or the countdown: it silences the sounds, gathers the counts,
// closes the session and shows the report. The order matters, because the counts come from the
// page before its files are released and the report reads the session before it is cleared.
void TMainWForm::BitBtn14Click(int senderTag)
{
    // The first call ends the practice; a click or tick queued meanwhile, or one
    // that runs during this handler's own event pumps, finds it ended.
    if (!Session.Stop())
        return;
    LxTimer1->stop();
    ImeService::GiveBackDesktopEngine();
    if (StopLessonSounds)
        StopLessonSounds();
    KeySoundOn = false;
    MusicOn = false;
    QApplication::processEvents();

    QString lessonCaption;
    const bool rootDrill = senderTag == kRootDrillEndTag;
    if (rootDrill && ReleaseRootDrill)
        ReleaseRootDrill();
    PracticePage* page = PageOf(senderTag == kEnglishEndTag ? TabSheet1 : senderTag == kChineseEndTag ? TabSheet3 : nullptr);
    // Looked up before setActivePage(nullptr) below, after which the drill could no longer be
    // found.
    PracticePage* drill = rootDrill ? PageOf(PageControl1->activePage()) : nullptr;
    PageControl1->setActivePage(nullptr);
    PageControl1->hide();
    ShowSoundPanel(false);
    QApplication::processEvents();

    // A drill without answers yields nullopt, and the session then keeps its own time and counts.
    if (const std::optional<DrillAnswers> answers = drill ? drill->Answers() : std::nullopt) {
        // The drills go on after the countdown: their report runs on their own time.
        lessonCaption = drill->LessonCaption();
        Session.SetSeconds(answers->seconds);
        Session.AddCounts(answers->counts, answers->seconds);
    }
    std::vector<LineCounts> lastPage;
    if (page) {
        lessonCaption = page->LessonCaption();
        // The marks are taken before ReleaseFiles and handed to Finish, so the lines of the page
        // still on screen count as well.
        lastPage = page->MarkAllLines();
        page->ReleaseFiles();
    }
    Session.Finish(lastPage); // the learner's record hears of it
    const uint32_t elapsed = Session.Seconds();
    QApplication::processEvents();

    Session.CloseText();
    {
        // The block destroys the report before the session state it was filled from is cleared.
        TChJBGForm report(this);
        report.LoadPictures(InstallDir);
        report.Fill(Session.Stat(), elapsed, lessonCaption);
        if (rootDrill)
            report.ShowAnswerCaptions();
        report.setWindowIcon(windowIcon());
        report.ShowRecordButton(OpenRecordWindow);
        if (senderTag == kChineseEndTag)
            report.ShowKeyFigures(KeyReportLines(Session.Keys(), Session.Stat(), elapsed));
        QApplication::processEvents();
        report.exec();
    }
    // Only after the report is closed do the column and the window become usable, so no new lesson
    // starts from there behind it.
    ClearPracticeState();
    MPanel->setEnabled(true);
    SetBusy(false);
}

} // namespace zobu

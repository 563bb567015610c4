/*
 * Runs a typing page of three lines above a keyboard picture that points out the key to press
 * next. TabSheet1Show opens the practice text and the key rectangle file, lays out the first page
 * and starts the countdown. Each change in an edit goes to the LineFlow, which reports where the
 * caret now is, and the character due there is highlighted. The highlight is held in two
 * KeyOverlay values and reaches the screen through ShowOverlays. The LineFlow and the next-page
 * button both turn the page through BitBtn13Click.
 */
#include "practice/forms/EnglishPage.h"

#include "admin/core/SysSetting.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/ImeService.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ShadowLabel.h"
#include "practice/core/KeyRect.h"
#include "practice/core/KeyboardMap.h"
#include "practice/core/LessonKind.h"
#include "practice/core/MadeText.h"
#include "practice/core/PracticeSession.h"
#include "practice/core/TextSource.h"
#include "practice/forms/Edit1KeyDown.h"
#include "practice/forms/LinePicture.h"
#include "practice/forms/PageFigures.h"
#include "practice/forms/PageSupport.h"
#include "practice/forms/PracticeEdit.h"
#include "practice/forms/PracticeHost.h"
#include "practice/forms/ShowTimeText.h"
#include "progress/forms/LiveFiguresLabel.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace zobu {
namespace {

constexpr int kLineBytes = 60;
constexpr int kLines = 3;
constexpr int kEditTops[kLines] = {57, 96, 134};
constexpr QSize kKeyboardSize{581, 204};

// The intermediate and advanced lessons are running prose: a random start begins a
// sentence there (the symbols lesson begins a word).
bool ReadsProse(const std::string& lessonFile)
{
    return lessonFile == LessonOf(TLessonKind::EnglishMiddle).lessonFile()
        || lessonFile == LessonOf(TLessonKind::EnglishAdvanced).lessonFile();
}

// Starts hidden and without a place or picture; ShowOverlays supplies all three later.
QLabel* MakeOverlay(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->hide();
    return l;
}

ShadowLabel* PageCaption(QWidget* parent, const char* front, const char* shadow, const char* text, QPoint at)
{
    return new ShadowLabel(parent, front, shadow, QString::fromUtf8(text), SongFont(14), Qt::black, Qt::white, at);
}

} // namespace

EnglishPage::EnglishPage(QWidget* sheet, PracticeSession& session, PracticeHost& host)
    : QObject(sheet), session_(session), host_(host)
{
    QWidget* page = sheet;
    Image3 = new QLabel(page);
    Image3->setObjectName("Image3");
    Image3->setGeometry(QRect(QPoint(0, 0), kPageStripSize));
    Image3->setPixmap(PageStrip(Image3->size()));

    Panel1 = new QFrame(page);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(44, 0, 509, 181);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label2 = PageCaption(Panel1, "Label2", "Label27", "剩余练习时间：", QPoint(10, 8));
    Label3 = PageCaption(Panel1, "Label3", "Label333", "", QPoint(110, 8));
    EnglishLabel = PageCaption(Panel1, "EnglishLabel", "EnglishLabel2", "", QPoint(230, 8));
    LxELabel = PageCaption(Panel1, "LxELabel", "LxELabel2", "", QPoint(400, 8));
    for (int i = 0; i < kLines; ++i) {
        const std::string n = std::to_string(i + 1);
        EnglishImages[i] = new LinePicture(Panel1, ("EnglishImage" + n).c_str());
        // ReadTextLine leaves the space after the last word in the line, and that space has to be
        // typed. At the end of a picture it could not be seen without a mark.
        EnglishImages[i]->SetEndSpaceMark(true);
        PracticeEdit* edit = new PracticeEdit(Panel1, ("Edit" + n).c_str(), i + 1, QRect(10, kEditTops[i], 486, 18), false);
        Edits[i] = edit;
        PracticeEdit* above = i > 0 ? Edits[i - 1] : nullptr;
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { Edit1Change(edit); });
        edit->OnEnter = [this, edit] { Edit1Enter(edit); };
        // The handler gets ShowDiagram as it is when the key is pressed, so it may be assigned
        // after construction.
        edit->OnKeyDown = [this, above, edit](QKeyEvent* e) { return Edit1KeyDown(host_, above, edit, e, ShowDiagram); };
    }
    flow_ = std::make_unique<LineFlow>(session_, Edits, EnglishImages, 2);
    flow_->TurnPage = [this] { BitBtn13Click(); };

    ImagePanel = new QFrame(page);
    ImagePanel->setObjectName("ImagePanel");
    ImagePanel->setGeometry(44, 182, 585, 208);
    ImagePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image2 = new QLabel(ImagePanel);
    Image2->setObjectName("Image2");
    Image2->setGeometry(QRect(QPoint(kPictureInset, kPictureInset), kKeyboardSize));
    // keyboard_ is the picture on display and may be dressed for a lesson. plainKeyboard_ stays
    // untouched, so that each dressing can start from it.
    plainKeyboard_ = keyboard_ = LoadInstallPicture(host.Install(), "EnglishKeyboard.bmp", kKeyboardSize);
    Image2->setPixmap(QPixmap::fromImage(keyboard_));
    EnglishImage = MakeOverlay(ImagePanel, "EnglishImage");
    ShiftImage = MakeOverlay(ImagePanel, "ShiftImage");

    BitBtn13 = MakePageButton(page, "BitBtn13", "下一页", QRect(558, 60, 78, 30), NextPageGlyph());
    BitBtn14 = MakePageButton(page, "BitBtn14", "结束练习", QRect(558, 110, 78, 30), EndPracticeGlyph());
    BitBtn14->setProperty("Tag", EndTag());
    connect(BitBtn13, &QPushButton::clicked, this, &EnglishPage::BitBtn13Click);
    connect(BitBtn14, &QPushButton::clicked, this, [this] { host_.EndPractice(EndTag()); });
    new LiveFiguresLabel(page, "EnglishFigures", QRect(556, 144, 82, 36), [this] { return PageFigures(session_, false); });
}

void EnglishPage::TabSheet1Show()
{
    host_.LockLessonColumn();
    for (int i = 0; i < kLines; ++i)
        EnglishImages[i]->PlaceOver(Edits[i]);
    if (!host_.PumpEvents())
        return;
    if (MadeText* made = host_.LessonMadeText()) {
        made->Begin();
    } else {
        TextSource& text = session_.OpenText(LessonPath(host_, session_), session_.RandomStart);
        // A random offset can fall in the middle of a word, so the source is moved on before the
        // first line is read. A start at the beginning of the file needs no such step.
        if (session_.RandomStart)
            SeekWordStart(text, ReadsProse(session_.LessonFile));
    }
    // Opened before the layout, because both dressing the keyboard and highlighting a key look up
    // rectangles in it and do nothing without it.
    kpf_.emplace(host_.Install() / "ZOBU.KPF");
    SetUpEnglishPage();
    RefuseEmptyText(host_, session_, 1);
    if (!host_.PumpEvents())
        return;
    // Started once the lines are laid out, so that preparing the page comes before the countdown.
    host_.StartCountdown(Label3);
    ShowTimeText(session_.Total(), LxELabel);
    host_.PumpEvents();
}

// Lays out the three lines in one go: a key typed meanwhile waits in the queue and
// reaches line 1 of the new page afterwards.
void EnglishPage::SetUpEnglishPage()
{
    TextSource* text = session_.Text();
    MadeText* made = host_.LessonMadeText();
    if (made) {
        const std::vector<std::string> lines = made->NextPage(kLines, kLineBytes);
        flow_->LayOut([&lines](int tag) {
            // Tag 1 takes lines[0]. A tag beyond the lines that NextPage returned gets an empty
            // string.
            const auto i = static_cast<std::size_t>(tag - 1);
            return i < lines.size() ? lines[i] : std::string();
        });
    } else if (text) {
        // A word that does not fit in the 60 bytes is left in the source and begins the next line,
        // so the lines must be read one after another from the same source.
        flow_->LayOut([text](int) { return ReadTextLine(*text, kLineBytes); });
    } else { // the practice text could not be opened
        return;
    }
    // Comes before any highlight, because the overlay images are cut from keyboard_.
    DressKeyboard(made);
    // Clears the highlight of the previous page, which also leaves the keyboard bare when
    // EnglishHelp is off.
    keyOverlay_.visible = false;
    shiftOverlay_.visible = false;
    ShowOverlays();
    if (host_.Settings().EnglishHelp) {
        HighlightKey(" ");
        const std::string& first = session_.Target(1);
        session_.HintChar = first.empty() ? 0 : first.front();
        if (session_.HintChar)
            HighlightKey(std::string(1, session_.HintChar));
        // The flag was cleared above, and a second ShowOverlays is needed to carry it to the
        // label.
        keyOverlay_.visible = true;
        ShowOverlays();
    }
    Edits[0]->setFocus();
}

void EnglishPage::Edit1Change(PracticeEdit* edit)
{
    const LineFlow::Result moved = flow_->Change(edit);
    // The caret's edit is used rather than the one that changed, since the LineFlow may have moved
    // on to another line.
    if (host_.Settings().EnglishHelp)
        ShowNextKey(moved.caret);
}

void EnglishPage::ShowNextKey(const PracticeEdit* edit)
{
    const std::string& line = session_.Target(edit->Tag());
    const std::size_t typed = session_.Typed(edit->Tag()).size();
    // With 3 bytes typed of "abcde", line[3] gives 'd'. At the end of the line HintChar becomes 0
    // and the last highlight is left as it is.
    session_.HintChar = typed < line.size() ? line[typed] : 0;
    if (session_.HintChar)
        HighlightKey(std::string(1, session_.HintChar));
}

void EnglishPage::Edit1Enter(PracticeEdit* edit)
{
    // A Chinese input method switched on for the whole desktop would still turn
    // letters into characters here.
    ImeService::LeaveChineseMode();
    flow_->Enter(edit);
}

void EnglishPage::BitBtn13Click()
{
    // Keeps a click or a LineFlow request from turning the page when no session is running.
    if (!session_.On())
        return;
    session_.EndPage(); // the new page redraws every picture
    SetUpEnglishPage();
    Edits[0]->setFocus();
}

std::vector<LineCounts> EnglishPage::MarkAllLines()
{
    return flow_->MarkAll();
}

void EnglishPage::SetLessonCaption(const QString& caption)
{
    EnglishLabel->setText(caption);
}

QString EnglishPage::LessonCaption() const
{
    return EnglishLabel->text();
}

void EnglishPage::ReleaseFiles()
{
    // With the file closed, HighlightKey does nothing until TabSheet1Show opens it again. Passing
    // nullptr next puts the plain keyboard back.
    kpf_.reset();
    DressKeyboard(nullptr);
}

void EnglishPage::DressKeyboard(MadeText* made)
{
    // Starts from the plain picture each time, so that one page's dressing is not drawn over
    // another's. QImage shares its pixels until written to, so plainKeyboard_ is unaffected.
    QImage dressed = plainKeyboard_;
    if (made && kpf_) {
        made->DressKeyboard(dressed, [this](char c) {
            // The view covers the single character c and is valid only during this call.
            const CharKey key = LookupKey(std::string_view(&c, 1));
            // A character without a key yields an empty rectangle.
            if (key.key < 0)
                return QRect();
            // The callback ignores its message, so a failed read shows no message box here, unlike
            // in HighlightKey.
            const KeyRect r = ReadKeyRect(*kpf_, key.key, [](std::string_view) {});
            return QRect(r.Left, r.Top, r.Width(), r.Height());
        });
    }
    // Compares the pictures' contents: when the dressing is unchanged, as between two pages of a
    // plain lesson, the pixmap is not built again.
    if (dressed == keyboard_)
        return;
    keyboard_ = dressed;
    Image2->setPixmap(QPixmap::fromImage(keyboard_));
}

void EnglishPage::HighlightKey(const std::string& text)
{
    if (!kpf_)
        return;
    // The message is UTF-8 and a string_view need not end in a zero, so its length is passed
    // along.
    const auto onFailure = [this](std::string_view message) {
        ShowMessage(host_.MessageParent(), MsgKind::Error, QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    };
    // Qualified because the member of the same name would otherwise be found. It works on
    // keyboard_, the picture on display, and records the result in the two overlays.
    zobu::HighlightKey(*kpf_, keyboard_, keyOverlay_, shiftOverlay_, text, onFailure);
    ShowOverlays();
}

void EnglishPage::ShowOverlays()
{
    // The overlays lie above the keyboard picture, made after it. An overlay's image is
    // the part of that picture under it, so one that stays in place keeps its pixmap
    // and nothing is repainted.
    const auto apply = [](QLabel* label, const KeyOverlay& overlay) {
        // Comparing whether the images are null covers an overlay that gains or loses its image
        // without changing place.
        if (label->geometry() != overlay.geometry || label->pixmap().isNull() != overlay.image.isNull()) {
            label->setGeometry(overlay.geometry);
            label->setPixmap(QPixmap::fromImage(overlay.image));
        }
        // Set on each call, so an overlay can be shown or hidden while its pixmap is kept.
        label->setVisible(overlay.visible);
    };
    apply(EnglishImage, keyOverlay_);
    apply(ShiftImage, shiftOverlay_);
}

} // namespace zobu

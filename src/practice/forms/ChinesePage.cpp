/*
 * Runs a typing page of six lines with a panel of code hints. TabSheet3Show opens the practice
 * text and the code table, lays out the first page and starts the countdown. From then on each
 * change in an edit goes through Edit4Change to the LineFlow, and the hints are refreshed from the
 * session's target and typed bytes. When the LineFlow asks for a new page or the next-page button
 * is clicked, BitBtn17Click ends the page in the session and lays out another. The edits, the
 * pictures and the session's lines share the tags 4 to 9.
 */
#include "practice/forms/ChinesePage.h"

#include "admin/core/SysSetting.h"
#include "platform/core/Cp936.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/ImeService.h"
#include "platform/forms/ShadowLabel.h"
#include "practice/core/CodeHints.h"
#include "practice/core/MadeText.h"
#include "practice/core/PracticeSession.h"
#include "practice/forms/Edit1KeyDown.h"
#include "practice/forms/KeyCounting.h"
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
#include <QMouseEvent>
#include <QPushButton>

namespace zobu {
namespace {

constexpr int kLineBytes = 60;
// An edit's tag less kFirstTag is its index in Edits, so tag 4 is Edits[0] and tag 9 is Edits[5].
// EditOfTag in the class relies on the same first tag.
constexpr int kFirstTag = 4;
constexpr int kLastTag = 9;
constexpr int kEditTops[6] = {93, 136, 180, 223, 267, 311};
constexpr QPoint kSlotPlaces[5] = {{6, 4}, {6, 24}, {6, 44}, {170, 4}, {170, 24}};

const char* const kLinkText = "显示汉字拆分图【F1键】";
const char* const kLinkHint = "点击左键或按【F1】键调出汉字拆分图。\n\n　　所有字根拆分图示已经开发完成。\n"
                              "　　如有错误，请发E-mail到\n　　zobu2005@users.noreply.example\n通知我，以便更改！";

// White text with a copy one pixel right and down on top of it.
ShadowLabel* PageCaption(QWidget* parent, const char* white, const char* copy, const char* text, QPoint at,
                         QColor colour = Qt::black)
{
    // The front label goes to at + (1, 1) and the offset of -1, -1 brings the white one back to
    // at: for (64, 14) the copy lies at (65, 15).
    return new ShadowLabel(parent, copy, white, QString::fromUtf8(text), SongFont(14), colour, Qt::white,
                           at + QPoint(1, 1), -1, -1);
}

QFrame* Rule(QWidget* parent, const char* name, QRect geometry, QFrame::Shape shape)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameStyle(shape | QFrame::Sunken);
    f->setGeometry(geometry);
    return f;
}

// Runs click on a left press of the label.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> click) : QObject(parent), click_(std::move(click)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type is tested before the cast, because only a mouse event may be read as a
        // QMouseEvent.
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            click_();
        // Returning false lets the label handle the press as usual after click has run.
        return false;
    }

private:
    std::function<void()> click_;
};

// Runs enter and leave when the mouse enters or leaves the widget.
class HoverFilter : public QObject {
public:
    HoverFilter(QObject* parent, std::function<void()> enter, std::function<void()> leave)
        : QObject(parent), enter_(std::move(enter)), leave_(std::move(leave))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Enter)
            enter_();
        else if (event->type() == QEvent::Leave)
            leave_();
        return false;
    }

private:
    std::function<void()> enter_, leave_;
};

} // namespace

ChinesePage::ChinesePage(QWidget* sheet, PracticeSession& session, PracticeHost& host)
    : QObject(sheet), session_(session), host_(host)
{
    QWidget* page = sheet;
    Image7 = new QLabel(page);
    Image7->setObjectName("Image7");
    Image7->setGeometry(QRect(QPoint(0, 0), kPageStripSize));

    Label7 = PageCaption(page, "Label7", "Label25", "剩余练习时间：", QPoint(64, 14));
    Label8 = PageCaption(page, "Label8", "Label888", "", QPoint(160, 14));
    ChLabel = PageCaption(page, "ChLabel", "ChLabel2", "", QPoint(64, 39), QColor(0, 0, 128));
    LxCLabel = PageCaption(page, "LxCLabel", "LxCLabel2", "", QPoint(160, 39));
    PageCaption(page, "Label10", "Label20", "标点符号全角/半角转换用", QPoint(64, 352));
    PageCaption(page, "Label4", "Label22", "Ctrl  + .", QPoint(240, 352), QColor(128, 0, 0));
    PageCaption(page, "Label11", "Label21", "数字字母全角/半角转换用 ", QPoint(64, 372));
    PageCaption(page, "Label9", "Label23", "Shift + 空格", QPoint(240, 372), QColor(128, 0, 0));
    Bevel2 = Rule(page, "Bevel2", QRect(60, 66, 530, 2), QFrame::HLine);
    Bevel3 = Rule(page, "Bevel3", QRect(60, 336, 530, 2), QFrame::HLine);

    for (int i = 0; i < 6; ++i) {
        const int tag = kFirstTag + i;
        ChinaImages[i] = new LinePicture(page, ("ChinaImage" + std::to_string(i + 1)).c_str());
        auto* edit = new PracticeEdit(page, ("Edit" + std::to_string(tag)).c_str(), tag,
                                      QRect(90, kEditTops[i], 486, 18), true);
        Edits[i] = edit;
        PracticeEdit* above = i > 0 ? Edits[i - 1] : nullptr;
        // textChanged is also emitted when the program sets the text, so the Backspace handler's
        // edit of the line above passes through Edit4Change like typing.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { Edit4Change(edit); });
        edit->OnEnter = [this, edit] { Edit4Enter(edit); };
        edit->OnImeKey = [this] { host_.PracticeKeySound(); };
        CountKeysOf(edit, session_);
        // BmLabel7Click is read through this when the key is pressed, so it may be assigned after
        // the page is built.
        edit->OnKeyDown = [this, above, edit](QKeyEvent* e) {
            return Edit1KeyDown(host_, above, edit, e, BmLabel7Click);
        };
    }
    // Made after the loop, once both arrays hold their six pointers.
    flow_ = std::make_unique<LineFlow>(session_, Edits, ChinaImages, 10);
    flow_->TurnPage = [this] { BitBtn17Click(); };

    BitBtn17 = MakePageButton(page, "BitBtn17", "下一页", QRect(440, 350, 90, 30), QIcon());
    BitBtn18 = MakePageButton(page, "BitBtn18", "结束练习", QRect(540, 350, 90, 30), QIcon());
    BitBtn18->setProperty("Tag", EndTag());
    connect(BitBtn17, &QPushButton::clicked, this, &ChinesePage::BitBtn17Click);
    connect(BitBtn18, &QPushButton::clicked, this, [this] { host_.EndPractice(EndTag()); });
    new LiveFiguresLabel(page, "ChineseFigures", QRect(342, 340, 96, 58), [this] { return PageFigures(session_, true); });

    HelpPanel = new QFrame(page);
    HelpPanel->setObjectName("HelpPanel");
    HelpPanel->setGeometry(292, 0, 333, 62);
    HelpPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    for (int k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k + 1);
        BmLabels[k] = new ShadowLabel(HelpPanel, QString::fromStdString("BmLabel" + n + n),
                                      QString::fromStdString("BmLabel" + n), QString(), SongFont(14), Qt::black,
                                      Qt::white, kSlotPlaces[k] - QPoint(1, 1));
    }
    BmLabel7 = new ShadowLabel(HelpPanel, "BmLabel7", "BmLabel6", QString::fromUtf8(kLinkText), SongFont(14),
                               Qt::black, Qt::white, QPoint(169, 43));
    BmLabel7->setCursor(Qt::PointingHandCursor);
    // The filters are children of the page object, which keeps them alive as long as the page
    // whose methods they call.
    BmLabel7->installEventFilter(
        new HoverFilter(this, [this] { BmLabel7MouseEnter(); }, [this] { BmLabel7MouseLeave(); }));
    BmLabel7->front()->installEventFilter(new ClickFilter(this, [this] {
        if (BmLabel7Click)
            BmLabel7Click();
    }));
    Rule(HelpPanel, "Bevel8", QRect(4, 21, 325, 2), QFrame::HLine);
    Rule(HelpPanel, "Bevel25", QRect(4, 41, 325, 2), QFrame::HLine);
    Rule(HelpPanel, "Bevel9", QRect(164, 2, 2, 58), QFrame::VLine);
}

// The order matters: the text and the code table are opened before the layout, and the countdown
// starts after it. When PumpEvents returns false, the method stops there and leaves the remaining
// steps undone.
void ChinesePage::TabSheet3Show()
{
    host_.LockLessonColumn();
    BitBtn17->setIcon(NextPageGlyph());
    BitBtn18->setIcon(EndPracticeGlyph());
    Image7->setPixmap(PageStrip(kPageStripSize));
    if (!host_.PumpEvents())
        return;
    for (int i = 0; i < 6; ++i)
        ChinaImages[i]->PlaceOver(Edits[i]);
    if (!host_.PumpEvents())
        return;
    for (ShadowLabel* slot : BmLabels)
        slot->setText(QString());
    BmLabel7->setVisible(host_.Settings().AutoHelp);

    // A lesson with a MadeText supplies its own lines, so no practice file is opened for it.
    if (MadeText* made = host_.LessonMadeText())
        made->Begin();
    else
        session_.OpenText(LessonPath(host_, session_), session_.RandomStart);
    // Has to be open before SetUpChinesePage, which shows the first hints; without a table
    // ShowCodeHints returns at once and the slots stay blank.
    codeTable_.emplace(session_.CodeTablePath);
    session_.Keys().Begin(session_.CodeTablePath);
    SetUpChinesePage();
    RefuseEmptyText(host_, session_, kFirstTag);
    if (!host_.PumpEvents())
        return;

    host_.StartCountdown(Label8);
    ShowTimeText(session_.Total(), LxCLabel);
    // Captions differ in width, so the total time is placed 20 pixels after this one: a caption at
    // x = 64 that is 100 wide puts it at 184.
    LxCLabel->move(ChLabel->x() + ChLabel->width() + 20, LxCLabel->y());
    if (!host_.PumpEvents())
        return;
    Edits[0]->setFocus();
    // Both labels of the pair get the hint, since the mouse may rest on either.
    BmLabel7->front()->setToolTip(QString::fromUtf8(kLinkHint));
    BmLabel7->shadow()->setToolTip(QString::fromUtf8(kLinkHint));
}

void ChinesePage::BmLabel7MouseEnter()
{
    BmLabel7->setColours(QColor(0, 0, 255), QColor(128, 128, 128));
    BmLabel7->setBold(true);
}

// Restores the black on white and the plain weight that the link had before the mouse entered.
void ChinesePage::BmLabel7MouseLeave()
{
    BmLabel7->setColours(Qt::black, Qt::white);
    BmLabel7->setBold(false);
}

// Lays out the six lines in one go: a key typed meanwhile waits in the queue and
// reaches line 1 of the new page afterwards.
void ChinesePage::SetUpChinesePage()
{
    TextSource* text = session_.Text();
    // A MadeText takes precedence over an open practice text.
    if (MadeText* made = host_.LessonMadeText()) {
        const std::vector<std::string> lines = made->NextPage(Edits.size(), kLineBytes);
        flow_->LayOut([&lines](int tag) {
            // Tag 4 takes lines[0] and tag 9 takes lines[5]. If NextPage returns fewer than six
            // lines, the tags left over get an empty string.
            const auto i = static_cast<std::size_t>(tag - kFirstTag);
            return i < lines.size() ? lines[i] : std::string();
        });
    } else if (text) {
        // Each call reads on from where the previous one stopped, so the order in which LayOut
        // asks for the tags is the order of the text on the page.
        flow_->LayOut([text](int) { return ReadTextChars(*text, kLineBytes); });
    } else { // the practice text could not be opened
        return;
    }
    // Nothing has been typed on the new page yet, so the hints for its beginning are asked for
    // here.
    if (host_.Settings().AutoHelp)
        ShowCodeHints(Edits[0]);
}

void ChinesePage::Edit4Change(PracticeEdit* edit)
{
    const LineFlow::Result moved = flow_->Change(edit);
    if (!host_.Settings().AutoHelp)
        return;
    PracticeEdit* interest = moved.turned ? Edits[0] : edit;
    ShowCodeHints(interest);
    const int it = interest->Tag();
    // A full line hands the panel to the line below: with 60 of 60 bytes typed in tag 4, the hints
    // come from tag 5. Tag 9 has no line below it and keeps its own.
    if (it < kLastTag && session_.Typed(it).size() >= session_.Target(it).size())
        ShowCodeHints(EditOfTag(it + 1));
}

void ChinesePage::Edit4Enter(PracticeEdit* edit)
{
    // MyImeName is kept in code page 936 bytes and has to be converted to a QString first. The
    // switch is made on each entry into an edit, so a change of input method made elsewhere does
    // not persist here.
    ImeService::SwitchTo(FromCp936(host_.Settings().MyImeName));
    flow_->Enter(edit);
}

void ChinesePage::BitBtn17Click()
{
    // The button and the LineFlow's TurnPage both arrive here; outside a running session neither
    // may turn the page.
    if (!session_.On())
        return;
    // Comes before the layout, so that the session closes the old page before new lines take its
    // place.
    session_.EndPage(); // the new page redraws every picture
    SetUpChinesePage();
    Edits[0]->setFocus();
}

std::string ChinesePage::HintText(const PracticeEdit* edit) const
{
    const int t = edit->Tag();
    // A view into the session's own string, used only within this call. The last line has no
    // successor and passes an empty view.
    const std::string_view next = t < kLastTag ? std::string_view(session_.Target(t + 1)) : std::string_view();
    // The qualifier is needed: inside the class the plain name finds this member instead of the
    // free function.
    return zobu::HintText(session_.Target(t), next, session_.Typed(t).size());
}

void ChinesePage::ShowCodeHints(const PracticeEdit* edit)
{
    // There is no table before the page is first shown or after ReleaseFiles.
    if (!codeTable_)
        return;
    const auto hints = CodeHints(*codeTable_, HintText(edit));
    // k indexes BmLabels directly, so CodeHints must return no more than five entries.
    for (std::size_t k = 0; k < hints.size(); ++k)
        BmLabels[k]->setText(FromCp936(hints[k]));
}

QString ChinesePage::HintSlot(int slot) const
{
    // Slots count from 1, so slot 1 reads BmLabels[0]. The index is not checked: slot must lie
    // between 1 and 5.
    return BmLabels[static_cast<std::size_t>(slot - 1)]->text();
}

std::vector<LineCounts> ChinesePage::MarkAllLines()
{
    return flow_->MarkAll();
}

void ChinesePage::SetLessonCaption(const QString& caption)
{
    // LxCLabel is placed from this caption's width in TabSheet3Show, so a caption set after that
    // does not move it.
    ChLabel->setText(caption);
}

QString ChinesePage::LessonCaption() const
{
    return ChLabel->text();
}

void ChinesePage::ReleaseFiles()
{
    // Lets go of the code table. Hints then stop changing until TabSheet3Show opens it again.
    codeTable_.reset();
}

} // namespace zobu

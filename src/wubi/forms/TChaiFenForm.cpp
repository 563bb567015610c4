/*
 * Shows how a character and up to four words are split into roots, as rows of glyphs drawn into
 * pictures. ShowChaiFenForm fills Records and InstallFolder and runs the window modally; the first
 * show event then calls FormShow. That cuts the records into entries, opens the root table and the
 * glyph font, and sends entry 0 to DrawCharacter and the others to DrawRow. Rows are drawn into
 * the images after these have been cleared, so a row without data stays blank.
 */
#include "wubi/forms/TChaiFenForm.h"

#include "platform/core/Cp936.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/ShadowLabel.h"
#include "wubi/core/GlyphDraw.h"
#include "wubi/core/GlyphFont.h"
#include "platform/forms/DevicePicture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <memory>

namespace zobu {
namespace {

const char* const kCaption = "汉字拆分图示";
const QColor kScrollBar{200, 200, 200};
constexpr QSize kRowSize{158, 18};
constexpr int kWordTops[4] = {28, 65, 102, 140};

// One paragraph of the explanation box. It becomes two labels with the same text, so it carries
// two object names and two colours.
struct Explanation {
    const char* front;
    const char* copy;
    const char* text;
    QColor colour;
    QColor copyColour;
    int top;
};

const Explanation kExplanations[] = {
    {"Label4", "Label11",
     "　　⒈拆分图中的末笔识码比较形象地表示了汉字的三种结构（左右、上下、杂合）及所处的五种笔画类型。",
     QColor(0, 0, 255), Qt::black, 24},
    {"Label5", "Label12", "　　⒉拆分图中的五种笔画是在末尾直接输出“L”字母。", QColor(0, 128, 0), Qt::black, 112},
    {"Label6", "Label13",
     "　　⒊与平时练习的200个综合字根紧密结合，故拆分图中的有些字根仅采用相近的字根（如:折类中只能用“乙”代替的比较多）。",
     QColor(255, 255, 255), QColor(255, 0, 0), 172},
};

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const char* title, QRect geometry)
{
    auto* g = new QGroupBox(QString::fromUtf8(title), parent);
    g->setObjectName(name);
    g->setGeometry(geometry);
    return g;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, QColor colour, Qt::Alignment align)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setFont(SongFont(14));
    l->setAlignment(align | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

// A wrapped paragraph in colour over a copy one pixel to the lower right.
void MakeExplanation(QWidget* parent, const Explanation& e)
{
    // The copy is made first, because a sibling widget created later lies on top.
    for (const bool front : {false, true}) {
        auto* l = MakeLabel(parent, front ? e.front : e.copy, QRect(front ? 10 : 11, front ? e.top : e.top + 1, 208, 80),
                            front ? e.colour : e.copyColour, Qt::AlignLeft);
        // MakeLabel centres its text vertically, which would move a short paragraph down, so the
        // alignment is set again to the top.
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(true);
        l->setText(QString::fromUtf8(e.text));
        l->setAttribute(Qt::WA_TranslucentBackground);
    }
}

void DrawRow(DevicePicture* image, const ReadOnlyFile& font, const std::vector<GlyphSlot>& row)
{
    // One buffer serves the whole row. The span passed on ends at the size ReadGlyph returned, so
    // bytes left from a longer glyph before it are not drawn.
    std::array<std::uint8_t, kTwoLayerBytes> glyph{};
    for (const GlyphSlot& g : row) {
        const int size = ReadGlyph(font, g.rootCode, glyph);
        DrawGlyph(image->Image(), DiagramSlotX(g.slot), kDiagramSlotY,
                  std::span<const std::uint8_t>(glyph.data(), static_cast<std::size_t>(size)), Qt::black, true,
                  Qt::white);
    }
    image->update();
}

// The box over the stroke slots, with letters in red when given.
void DrawStrokeBox(DevicePicture* image, int right, const char* letters)
{
    QPainter p(&image->Image());
    // A QRect made of two points includes both, hence right - 1. The lower edge 17 is the last
    // line of a row picture, which is 18 pixels high.
    p.fillRect(QRect(QPoint(DiagramSlotX(2), kDiagramSlotY), QPoint(right - 1, 17)), kScrollBar);
    if (letters) {
        p.setFont(SongFont(19));
        p.setPen(Qt::red);
        // TextDontClip lets the letters run over this rectangle where the font is larger than it.
        p.drawText(QRect(DiagramSlotX(2), kDiagramSlotY, right - DiagramSlotX(2), 17),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::fromUtf8(letters));
    }
    image->update();
}

void Clear(DevicePicture* image)
{
    image->Image().fill(kButtonFace);
    image->update();
}

} // namespace

TChaiFenForm::TChaiFenForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("ChaiFenForm");
    setWindowTitle(QString::fromUtf8(kCaption));
    // CustomizeWindowHint switches off the default title bar buttons, so those wanted are named
    // one by one.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(642, 373);
    setFont(SongFont(12));
    // The glyph rows are filled with the face colour: the window shares it so they blend in.
    QPalette face = palette();
    face.setColor(QPalette::Window, kButtonFace);
    setPalette(face);

    GroupBox1 = MakeGroupBox(this, "GroupBox1", " 单字 ", QRect(10, 18, 391, 95));
    OneLabel1 = new ShadowLabel(GroupBox1, "OneLabel1", "OneLabel11", QString(), SongFont(56), QColor(0, 255, 255),
                                Qt::black, QPoint(13, 23));
    Label2 = new ShadowLabel(GroupBox1, "Label2", "Label9", QString::fromUtf8("简码："), SongFont(14), Qt::black,
                             Qt::white, QPoint(96, 25));
    JmLabel1 = MakeLabel(GroupBox1, "JmLabel1", QRect(152, 25, 60, 18), QColor(0, 0, 255), Qt::AlignLeft);
    // The picture reaches 216 + 158 = 374, inside the 391 pixels of the group box.
    JmImage = new DevicePicture(GroupBox1, "JmImage", QRect(QPoint(216, 25), kRowSize), kButtonFace);
    Label3 = new ShadowLabel(GroupBox1, "Label3", "Label10", QString::fromUtf8("全码："), SongFont(14), Qt::black,
                             Qt::white, QPoint(96, 57));
    QmLabel1 = MakeLabel(GroupBox1, "QmLabel1", QRect(152, 57, 60, 18), QColor(0, 0, 255), Qt::AlignLeft);
    QmImage = new DevicePicture(GroupBox1, "QmImage", QRect(QPoint(216, 57), kRowSize), kButtonFace);

    GroupBox2 = MakeGroupBox(this, "GroupBox2", " 词组 ", QRect(10, 129, 391, 169));
    static const char* const kWordCaptions[] = {"词组一", "词组二", "词组三", "词组四"};
    // Row k takes names ending in k + 1: for k = 1 that is ZzLabel2, BmLabel2 and ZzImage2, with
    // labels at 65 and the picture one pixel higher at 64. The captions set here stand until
    // FormShow puts the words in.
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        const int top = kWordTops[k];
        ZzLabels[k] = MakeLabel(GroupBox2, ("ZzLabel" + n).c_str(), QRect(8, top, 134, 18), Qt::black, Qt::AlignRight);
        ZzLabels[k]->setText(QString::fromUtf8(kWordCaptions[k]));
        BmLabels[k] = MakeLabel(GroupBox2, ("BmLabel" + n).c_str(), QRect(150, top, 60, 18), QColor(0, 0, 255),
                                Qt::AlignHCenter);
        ZzImages[k] = new DevicePicture(GroupBox2, ("ZzImage" + n).c_str(), QRect(QPoint(216, top - 1), kRowSize),
                                     kButtonFace);
    }

    GroupBox3 = MakeGroupBox(this, "GroupBox3", " 图示说明 ", QRect(413, 18, 228, 280));
    for (const Explanation& e : kExplanations)
        MakeExplanation(GroupBox3, e);

    BitBtn1 = new QPushButton(QString::fromUtf8("［&R］返　回"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(496, 322, 105, 30);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TChaiFenForm::BitBtn1Click);
}

void TChaiFenForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get more than one show event; exchange returns the old value, so the diagram is
    // built on the first and skipped on later ones.
    if (!std::exchange(shown_, true)) {
        BitBtn1->setFocus();
        FormShow();
    }
}

void TChaiFenForm::FormShow()
{
    // Entry 0 is the character and entries 1 to 4 are the words, so word row k reads entry k + 1.
    const auto entries = CutRecords(Records);
    OneLabel1->setText(FromCp936(entries[0].word));
    JmLabel1->setText(FromCp936(entries[0].code));
    for (std::size_t k = 0; k < 4; ++k) {
        ZzLabels[k]->setText(FromCp936(entries[k + 1].word));
        BmLabels[k]->setText(FromCp936(entries[k + 1].code));
    }

    // Both files are opened once for all rows and last until this function returns.
    const ReadOnlyFile roots(InstallFolder / "ZOBU.CFT");
    const ReadOnlyFile font(InstallFolder / "ZOBU.ZGF");
    DrawCharacter(roots, font, entries[0]);
    bool ended = false;
    for (std::size_t k = 0; k < 4; ++k) {
        Clear(ZzImages[k]);
        // The flag stays set once a word is empty. If the second word is empty, rows 2 to 4 stay
        // blank even if a later entry has text, yet their pictures are still cleared.
        ended = ended || entries[k + 1].word.empty();
        if (!ended)
            DrawRow(ZzImages[k], font, DiagramOfWord(roots, entries[k + 1].word));
    }
}

void TChaiFenForm::DrawCharacter(const ReadOnlyFile& roots, const ReadOnlyFile& font, const DiagramEntry& entry)
{
    // Clearing comes before the lookup, so a character that is not found leaves two blank rows.
    Clear(JmImage);
    Clear(QmImage);
    const CharacterDiagram d = DiagramOfCharacter(roots, entry);
    if (!d.found)
        return;
    DrawRow(JmImage, font, d.shortRow);
    DrawRow(QmImage, font, d.fullRow);
    QmLabel1->setText(QString::fromLatin1(d.fullLetters));
    if (d.basicStroke) {
        // The boxes cover glyph slots, so they must be drawn after the rows. In the short row the
        // box is 17 pixels wide and gets its letter when strokeLetter is set; in the full row it
        // ends at pixel 122 and has both letters.
        DrawStrokeBox(JmImage, DiagramSlotX(2) + 17, d.strokeLetter ? "L" : nullptr);
        DrawStrokeBox(QmImage, 123, "ＬＬ");
    }
}

void TChaiFenForm::BitBtn1Click()
{
    close();
}

void ShowChaiFenForm(QWidget* owner, QPoint at, const std::array<std::string, kDiagramRecords>& records,
                     const std::filesystem::path& installDir)
{
    // The pointer deletes the form on return. Qt takes a deleted child off its parent's list, so
    // the owner does not delete it a second time.
    auto form = std::make_unique<TChaiFenForm>(owner);
    form->Records = records;
    form->InstallFolder = installDir;
    form->move(at);
    // exec shows the window, which runs FormShow, so the records and the folder must be set by
    // now.
    form->exec();
}

} // namespace zobu

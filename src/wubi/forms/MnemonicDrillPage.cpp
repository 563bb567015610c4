/*
 * Shows the five mnemonic lines of a zone and checks one typed letter against the key of the line
 * at row_.index. The edit serves only to catch keys: its handler swallows each character, and the
 * labels show the marks. An answer goes to the sounds, the page's own count, the learner's record
 * and then the row, which says when the zone is finished. ShowMnemonicZone is the common way into
 * a zone and resets the row.
 */
#include "wubi/forms/MnemonicDrillPage.h"

#include "practice/core/PracticeSession.h"
#include "progress/forms/PracticeRecording.h"
#include "wubi/forms/DrillHost.h"
#include "media/forms/SoundControls.h"
#include "platform/forms/Fonts.h"
#include "progress/forms/PracticeRecording.h"
#include "wubi/core/MnemonicLines.h"
#include "wubi/forms/DrillEdit.h"

#include <QLabel>
#include <QPushButton>

namespace zobu {
namespace {

const ShortDrillNames kNames = {
    {"Image11", {"Label47", "Label45"}, {"Label46", "Label462"}, {"Label55", "Label56"}, "字根口决",
     {"ZgLxZTimerLabel3", "ZgLxZTimerLabel4"}, "Edit13", {"Edit12", "Edit14"}, "KjKeyPanel", "Image62", "ZgKeyImage2",
     "BitBtn26", "BitBtn25"},
    {"HelpLabel", "HelpLabel2"},
    {"QLabel", "QLabel2"},
    "Bevel12",
};

QLabel* RowLabel(QWidget* parent, const std::string& name, QPoint at, QColor colour, int pixels)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromStdString(name));
    l->setFont(SongFont(pixels));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setGeometry(at.x(), at.y(), 400, 24);
    return l;
}

QString MarkText(AnswerMark mark)
{
    switch (mark) {
    case AnswerMark::Pointer: return QString::fromUtf8("→");
    case AnswerMark::Right: return QString::fromUtf8("√");
    case AnswerMark::Wrong: return QString::fromUtf8("×");
    case AnswerMark::Empty: break;
    }
    // An empty mark gives an empty string, which wipes the label's earlier sign.
    return {};
}

} // namespace

MnemonicDrillPage::MnemonicDrillPage(QWidget* sheet, PracticeSession& session, DrillHost& host, const RootKeyboardPicture& keyboard)
    : ShortDrillPage(host, session, sheet, kNames, keyboard)
{
    for (int i = 0; i < kRowItems; ++i) {
        // The rows start at 24, 56, 88, 120 and 152.
        const int top = 24 + 32 * i;
        AnswerLabels[static_cast<std::size_t>(i)] =
            RowLabel(sheet, "Label" + std::to_string(71 + i), QPoint(44, top), Qt::red, 16);
        // RowLabel makes labels 400 wide; cut to 24, the mark ends at 44 + 24 = 68, just left of
        // the line's text at 70.
        AnswerLabels[static_cast<std::size_t>(i)]->resize(24, 24);
        MnemonicLabels[static_cast<std::size_t>(i)] =
            RowLabel(sheet, "Label" + std::to_string(66 + i), QPoint(70, top + 2), QColor(0, 128, 128), 14);
    }
    Input->OnKeyPress = [this](QChar key) {
        Edit13KeyPress(key);
        return true;
    };
    // Edit13Change: whatever reaches the edit is emptied at once.
    connect(Input, &QLineEdit::textChanged, Input, [this] {
        // A paste with Ctrl+V bypasses OnKeyPress and ends up here. The test keeps the change
        // signal caused by clear() from clearing again.
        if (!Input->text().isEmpty())
            Input->clear();
    });
    connect(NextButton, &QPushButton::clicked, this, &MnemonicDrillPage::BitBtn26Click);
}

void MnemonicDrillPage::KjTabSheetShow()
{
    // When the page could not be opened, neither the row nor the times are touched.
    if (!OpenShortDrill())
        return;
    zone_ = 0;
    ShowMnemonicZone(zone_);
    Input->clear();
    StartTimes();
}

void MnemonicDrillPage::ShowMnemonicZone(int zone)
{
    zone_ = zone;
    for (int i = 0; i < kRowItems; ++i)
        MnemonicLabels[static_cast<std::size_t>(i)]->setText(Utf8(MnemonicLines[static_cast<std::size_t>(5 * zone + i)]));
    // Reset before the marks and the hint are drawn, as both read row_; the hint also needs the
    // new zone_.
    row_.Reset();
    ShowMarks();
    HideKeyFrame();
    RefreshHint(true);
}

// Backspace steps back in the row but leaves the counted answers as they are. Characters other
// than ASCII letters are ignored without a sound.
void MnemonicDrillPage::Edit13KeyPress(QChar key)
{
    const char16_t k = key.unicode();
    if (k == u'\b') {
        host_.DrillKeySound();
        row_.Back();
    } else if (k < 128 && key.isLetter()) {
        const char letter = static_cast<char>(key.toUpper().unicode());
        const bool right = letter == MnemonicKey(MnemonicLines[static_cast<std::size_t>(5 * zone_ + row_.index)]);
        if (right)
            host_.DrillKeySound();
        else
            host_.DrillErrorSound();
        CountAnswer(right);
        host_.Recorder().Answer(right);
        if (row_.Answer(right)) {
            host_.Recorder().RootPageEnded();
            zone_ = NextZone(zone_);
            ShowMnemonicZone(zone_);
            // ShowMnemonicZone has already drawn the marks and the hint of the new zone.
            return;
        }
    } else {
        return;
    }
    ShowMarks();
    RefreshHint(false);
}

// Unlike a finished row, a skipped one is not reported to the recorder as an ended page.
void MnemonicDrillPage::BitBtn26Click()
{
    zone_ = NextZone(zone_);
    ShowMnemonicZone(zone_);
    Input->setFocus();
}

void MnemonicDrillPage::ShowMarks()
{
    for (std::size_t i = 0; i < AnswerLabels.size(); ++i)
        AnswerLabels[i]->setText(MarkText(row_.marks[i]));
}

void MnemonicDrillPage::RefreshHint(bool force)
{
    const std::string_view line = MnemonicLines[static_cast<std::size_t>(5 * zone_ + row_.index)];
    ShortDrillPage::UpdateHint(MnemonicKey(line), Utf8(ZoneNames[static_cast<std::size_t>(zone_)]), force);
}

} // namespace zobu

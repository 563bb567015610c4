/*
 * Runs the code drill over one zone at a time, taking names, codes and mnemonic lines from tables
 * with five entries a zone. Opening the page, finishing a row and pressing the next button all
 * lead to ShowKeyNameZone, which fills the row and restarts the answers. The virtual methods
 * supply code, caption and row end from zone_.
 */
#include "wubi/forms/KeyNameDrillPage.h"

#include "practice/core/PracticeSession.h"
#include "progress/forms/PracticeRecording.h"
#include "wubi/forms/DrillHost.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/ShadowLabel.h"
#include "wubi/core/MnemonicLines.h"
#include "wubi/forms/DrillEdit.h"

#include <QPushButton>

namespace zobu {
namespace {

const char* const kKjDesignText = "连续敲字根所在键四下；";

// Filled by position, so the order must follow the fields of the structs: in each pair the front
// name precedes the shadow name, and the next button comes before the end button.
const CodeDrillNames kNames = {
    {{"Image19", {"Label62", "Label60"}, {"Label61", "Label612"}, {"Label64", "Label65"}, "键名字根",
      {"ZgLxZTimerLabel7", "ZgLxZTimerLabel8"}, "Edit22", {"Edit21", "Edit23"}, "JmKeyPanel", "Image64", "ZgKeyImage4",
      "BitBtn32", "BitBtn31"},
     {"HelpLabel5", "HelpLabel6"},
     {"QLabel5", "QLabel6"},
     "Bevel16"},
    {{"Label102", "Label58"}, {"Label103", "Label59"}, {"Label110", "Label92"}, {"Label111", "Label93"},
     {"Label112", "Label94"}},
    {{"Label129", "Label95"}, {"Label128", "Label96"}, {"Label127", "Label97"}, {"Label126", "Label98"},
     {"Label113", "Label99"}},
    {"Label123", "Label124"},
    "Label125",
    {{"Label106", "Label107"}, {"Label104", "Label108"}, {"Label105", "Label109"}},
    {"键名字的输入方法:", "连续敲字根所在键四下；", "键名字就是字根口决中的第一个字根（如:王是'G'键的键名字）"},
};

// Zone 2, item 3 is entry 5 * 2 + 3 = 13.
std::size_t Entry(int zone, int i) { return static_cast<std::size_t>(5 * zone + i); }

} // namespace

KeyNameDrillPage::KeyNameDrillPage(QWidget* sheet, PracticeSession& session, DrillHost& host, const RootKeyboardPicture& keyboard)
    : CodeDrillPage(host, session, sheet, kNames, keyboard)
{
    KjLabel = new ShadowLabel(sheet, "KjLabel", "KjLabel2", QString::fromUtf8(kKjDesignText), SongFont(14),
                              QColor(128, 128, 0), Qt::white, QPoint(60, 174));
    connect(NextButton, &QPushButton::clicked, this, &KeyNameDrillPage::BitBtn32Click);
}

// An index outside the row gives an empty code, not an entry of a neighbouring zone.
std::string_view KeyNameDrillPage::ItemCode(int i) const
{
    return i >= 0 && i < kRowItems ? KeyNameTable[Entry(zone_, i)].code : std::string_view();
}

QString KeyNameDrillPage::ItemCaption(int) const
{
    return Utf8(ZoneNames[static_cast<std::size_t>(zone_)]);
}

void KeyNameDrillPage::JmTabSheetShow()
{
    if (!OpenShortDrill())
        return;
    zone_ = 0;
    ShowKeyNameZone(zone_);
    Input->clear();
    StartTimes();
}

void KeyNameDrillPage::ShowKeyNameZone(int zone)
{
    zone_ = zone;
    for (int i = 0; i < kRowItems; ++i)
        ItemLabels[static_cast<std::size_t>(i)]->setText(Utf8(KeyNameTable[Entry(zone, i)].name));
    // The pointer goes back to item 0 before the hint is redrawn, because the hint's code and
    // mnemonic line depend on it.
    ResetAnswers();
    HideKeyFrame();
    RefreshHint(true);
}

void KeyNameDrillPage::RowDone()
{
    zone_ = NextZone(zone_);
    ShowKeyNameZone(zone_);
}

void KeyNameDrillPage::BitBtn32Click()
{
    // Letters of an unfinished code are dropped while zone_ still names the row they were typed
    // for.
    Input->clear();
    zone_ = NextZone(zone_);
    ShowKeyNameZone(zone_);
    Input->setFocus();
}

void KeyNameDrillPage::HintShown()
{
    KjLabel->setText(Utf8(MnemonicLines[Entry(zone_, row_.index)]));
}

} // namespace zobu

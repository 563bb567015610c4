#pragma once
// The mnemonic drill, page KjTabSheet: the five mnemonic lines of a zone, and for each
// in turn the learner types the key letter of the line.
#include "wubi/core/AnswerRow.h"
#include "wubi/forms/ShortDrillPage.h"

#include <array>

class QLabel;

namespace zobu {

class MnemonicDrillPage : public ShortDrillPage {
    Q_OBJECT
public:
    MnemonicDrillPage(QWidget* sheet, PracticeSession& session, DrillHost& host, const RootKeyboardPicture& keyboard);

    void PageShow() override { KjTabSheetShow(); }

    void KjTabSheetShow();
    void ShowMnemonicZone(int zone);
    void Edit13KeyPress(QChar key);
    void BitBtn26Click();

    int Zone() const { return zone_; }
    const AnswerRow& Row() const { return row_; }

    std::array<QLabel*, 5> MnemonicLabels{};  // Label66..70
    std::array<QLabel*, 5> AnswerLabels{};    // Label71..75

private:
    void ShowMarks();
    void RefreshHint(bool force);

    int zone_ = 0;
    AnswerRow row_;
};

} // namespace zobu

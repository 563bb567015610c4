#pragma once
// What the stroke and key-name drills share: a row of five items above a row of
// answers, and for each item in turn the learner types its four-letter code. A code is
// judged as soon as it has four letters.
#include "wubi/core/AnswerRow.h"
#include "wubi/forms/ShortDrillPage.h"

#include <array>
#include <string_view>

class QLabel;

namespace zobu {

struct CodeDrillNames {
    ShortDrillNames page;
    const char* items[5][2];    // the row of items, front (aqua) over shadow (black)
    const char* answers[5][2];  // the answer row, the same way
    const char* keysCaption[2]; // "当前按键"
    const char* keysTyped;      // the keys typed so far
    const char* howTo[3][2];    // the three lines of instructions
    const char* howToText[3];
};

class CodeDrillPage : public ShortDrillPage {
    Q_OBJECT
public:
    CodeDrillPage(DrillHost& host, PracticeSession& session, QWidget* page, const CodeDrillNames& names,
                  const RootKeyboardPicture& keyboard);

    // The key-press and change handlers of the input edit (Edit16KeyPress / Edit22KeyPress,
    // Edit16Change / Edit22Change). The key handler returns true when it swallows the key.
    bool CodeEditKeyPress(QChar key);
    void CodeEditChange();

    const AnswerRow& Row() const { return row_; }

    std::array<ShadowLabel*, 5> ItemLabels{};
    std::array<ShadowLabel*, 5> AnswerLabels{};
    ShadowLabel* KeysCaption = nullptr;
    QLabel* KeysTyped = nullptr;
    std::array<ShadowLabel*, 3> HowTo{};

protected:
    // The code (four upper-case letters) and the caption of the hint of item i of the row.
    virtual std::string_view ItemCode(int i) const = 0;
    virtual QString ItemCaption(int i) const = 0;
    // The last item of the row has been answered.
    virtual void RowDone() = 0;
    // Runs with every hint drawn.
    virtual void HintShown() {}

    // The answer row emptied and the pointer on item 0.
    void ResetAnswers();
    void ShowAnswers();
    void RefreshHint(bool force);

    AnswerRow row_;
};

} // namespace zobu

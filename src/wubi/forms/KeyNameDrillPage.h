#pragma once
// The key-name drill, page JmTabSheet: the five key-name roots of a zone and their
// codes, the key letter four times.
#include "wubi/forms/CodeDrillPage.h"

namespace zobu {

class KeyNameDrillPage : public CodeDrillPage {
    Q_OBJECT
public:
    KeyNameDrillPage(QWidget* sheet, PracticeSession& session, DrillHost& host, const RootKeyboardPicture& keyboard);

    void PageShow() override { JmTabSheetShow(); }

    void JmTabSheetShow();
    void ShowKeyNameZone(int zone);
    void BitBtn32Click();

    int Zone() const { return zone_; }

    ShadowLabel* KjLabel = nullptr;  // KjLabel (olive) over KjLabel2 (white)

protected:
    std::string_view ItemCode(int i) const override;
    QString ItemCaption(int i) const override;
    void RowDone() override;
    void HintShown() override;

private:
    int zone_ = 0;
};

} // namespace zobu
